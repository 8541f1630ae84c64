#include "engine/ui/UiLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The size a rectangle has from its own anchors in a parent of `parentSize`.
Vec2 OwnSize(const RectTransform& rt, Vec2 parentSize) {
    return Mul(rt.anchorMax - rt.anchorMin, parentSize) + rt.sizeDelta;
}

Rect ToScreen(const UiFrame& frame, const Rect& local) {
    Vec2 a = frame.ToScreen({local.x, local.y});
    Vec2 b = frame.ToScreen({local.XMax(), local.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool CatchesPointer(const SceneObject& o) {
    for (auto& c : o.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->CatchesPointerWithoutGraphic()) return true;
    }
    return false;
}

float PressScale(const SceneObject& o) {
    const Selectable* s = o.GetComponent<Selectable>();
    return s ? s->VisualScale() : 1.0f;
}

}  // namespace

void UiLayout::Build(Vec2 screen, bool pressVisuals) {
    ++pass_;
    pressVisuals_ = pressVisuals;
    nodes_.clear();
    roots_.clear();
    for (Canvas* c : Canvas::EnabledCanvases()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (SceneObject* p = c->Object().Parent(); p && !nested; p = p->Parent())
            if (Canvas* outer = p->GetComponent<Canvas>(); outer && outer->Enabled()) nested = true;
        if (!nested) roots_.push_back(c);
    }
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    for (Canvas* canvas : roots_) {
        const float k = canvas->ScaleFor(screen);
        const UiFrame frame{{0, 0}, {k, k}};
        const Rect local{0, 0, screen.x / k, screen.y / k};
        SceneObject& object = canvas->Object();
        RectTransform* rt = object.GetComponent<RectTransform>();
        if (rt) {
            rt->size_ = {local.width, local.height};
            rt->frame_ = rt->parentFrame_ = frame;
            rt->pivotPosition_ = rt->anchorReference_ = Mul(rt->pivot, rt->size_);
            rt->screen_ = {0, 0, screen.x, screen.y};
        }
        Add(object, rt, {0, 0, screen.x, screen.y});
        Visit(object, frame, local);
    }
}

void UiLayout::Add(SceneObject& object, RectTransform* rect, const Rect& screen) {
    nodes_.push_back({&object, rect, screen, CatchesPointer(object)});
}

void UiLayout::ArrangeGroup(SceneObject& parent, const Rect& rect) {
    HorizontalLayoutGroup* group = parent.GetComponent<HorizontalLayoutGroup>();
    if (!group || !group->Enabled()) return;
    static thread_local std::vector<HorizontalLayoutGroup::Item> items;
    static thread_local std::vector<RectTransform*> children;
    items.clear();
    children.clear();
    const Vec2 parentSize{rect.width, rect.height};
    for (Transform* t : parent.GetTransform().Children()) {
        SceneObject& child = t->Object();
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->ignoreLayout) continue;
        HorizontalLayoutGroup::Item it;
        const Vec2 own = OwnSize(*rt, parentSize);
        it.ownWidth = own.x;
        it.ownHeight = own.y;
        it.preferredWidth = own.x;
        it.preferredHeight = own.y;
        if (element && element->Enabled()) {
            auto pick = [](float asked, float fallback) { return asked >= 0 ? asked : fallback; };
            it.minWidth = pick(element->minWidth, 0);
            it.minHeight = pick(element->minHeight, 0);
            it.preferredWidth = pick(element->preferredWidth, own.x);
            it.preferredHeight = pick(element->preferredHeight, own.y);
            it.flexibleWidth = pick(element->flexibleWidth, 0);
            it.flexibleHeight = pick(element->flexibleHeight, 0);
        }
        const Vec3 s = child.GetTransform().LocalScale();
        it.scale = {s.x, s.y};
        it.pivot = rt->pivot;
        items.push_back(it);
        children.push_back(rt);
    }
    group->Arrange(rect, items);
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->drivenPass_ = pass_;
        children[i]->drivenPivotPosition_ = items[i].pivotPosition;
        children[i]->drivenSize_ = items[i].size;
    }
}

void UiLayout::Visit(SceneObject& parent, const UiFrame& frame, const Rect& rect) {
    ArrangeGroup(parent, rect);
    const Vec2 parentMin{rect.x, rect.y};
    const Vec2 parentSize{rect.width, rect.height};
    for (Transform* t : parent.GetTransform().Children()) {
        SceneObject& child = t->Object();
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        Vec2 size, pivotPosition, pivot{0.5f, 0.5f}, anchorReference;
        if (!rt) {
            size = parentSize;
            pivotPosition = anchorReference = parentMin + parentSize * 0.5f;
        } else {
            pivot = rt->pivot;
            const Vec2 anchorLow = parentMin + Mul(rt->anchorMin, parentSize);
            const Vec2 anchorHigh = parentMin + Mul(rt->anchorMax, parentSize);
            anchorReference = anchorLow + Mul(anchorHigh - anchorLow, pivot);
            if (rt->drivenPass_ == pass_) {
                size = rt->drivenSize_;
                pivotPosition = rt->drivenPivotPosition_;
                anchorReference = pivotPosition - rt->anchoredPosition;
            } else {
                size = anchorHigh - anchorLow + rt->sizeDelta;
                pivotPosition = anchorReference + rt->anchoredPosition;
            }
        }
        // The child's units are the parent's, scaled about the child's pivot.
        const Vec3 ls = child.GetTransform().LocalScale();
        const float press = pressVisuals_ ? PressScale(child) : 1.0f;
        const Vec2 s{ls.x * press, ls.y * press};
        const UiFrame childFrame{frame.origin + Mul(frame.scale, pivotPosition - Mul(s, pivotPosition)), Mul(frame.scale, s)};
        const Rect local{pivotPosition.x - size.x * pivot.x, pivotPosition.y - size.y * pivot.y, size.x, size.y};
        const Rect screen = ToScreen(childFrame, local);
        if (rt) {
            rt->size_ = size;
            rt->screen_ = screen;
            rt->frame_ = childFrame;
            rt->parentFrame_ = frame;
            rt->pivotPosition_ = pivotPosition;
            rt->anchorReference_ = anchorReference;
        }
        Add(child, rt, screen);
        Visit(child, childFrame, local);
    }
}

const UiNode* UiLayout::HitTest(Vec2 pixel) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (it->catchesPointer && it->screen.Contains(pixel)) return &*it;
    return nullptr;
}

}  // namespace engine
