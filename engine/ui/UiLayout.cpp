/*
 * Turns the canvas trees into a flat list of nodes in draw order and writes each rectangle's
 * results back to its RectTransform. Build picks the root canvases and sorts them, then Visit
 * walks each tree, with Find reading an object's components and Add appending its node. A layout
 * group runs before its children are placed: ArrangeGroup stamps them with the current pass
 * number, and Visit takes a stamped result in place of the child's own anchors. Nodes refer to
 * their graphics by index range, so nodes_ and graphics_ must be filled together and in the same
 * order. HitTest reads the finished list backwards.
 */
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
    // Anchors 0.25 and 0.75 in a parent 400 wide with a sizeDelta of 20 give 0.5 * 400 + 20 = 220;
    // with equal anchors the size is sizeDelta alone.
    return Mul(rt.anchorMax - rt.anchorMin, parentSize) + rt.sizeDelta;
}

// A negative scale swaps the corners, hence the min and fabs: corners that land on x 100 and 80
// give x 80 and width 20.
Rect ToScreen(const UiFrame& frame, const Rect& local) {
    Vec2 a = frame.ToScreen({local.x, local.y});
    Vec2 b = frame.ToScreen({local.XMax(), local.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// What each component type is to the layout, worked out once per type: a frame then looks at
// a component's type instead of trying a dynamic_cast for every part it might be.
enum PartKind : unsigned {
    // Separate bits, because one type may be several of these at once; 0 marks a type the layout
    // passes over.
    kRect = 1, kGraphic = 2, kSelectable = 4, kGroup = 8, kElement = 16, kCanvas = 32,
};

unsigned KindOf(const Component& c) {
    // One table per thread, so it needs no lock. The bits also decide the static_casts in Find, so
    // a type id must stand for exactly one concrete class.
    static thread_local std::vector<std::pair<TypeId, unsigned>> known;
    const TypeId type = c.Type();
    // A type without an id has no key to be stored under and goes through the casts each time.
    if (type)
        for (const auto& [t, kind] : known)
            if (t == type) return kind;
    unsigned kind = 0;
    if (dynamic_cast<const RectTransform*>(&c)) kind |= kRect;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kGraphic;
    if (dynamic_cast<const Selectable*>(&c)) kind |= kSelectable;
    if (dynamic_cast<const HorizontalLayoutGroup*>(&c)) kind |= kGroup;
    if (dynamic_cast<const LayoutElement*>(&c)) kind |= kElement;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kCanvas;
    // Types with kind 0 are stored too, which spares them the casts on the next look.
    if (type) known.emplace_back(type, kind);
    return kind;
}

// The first live enabled canvas on the object, or null.
const Canvas* EnabledCanvasOn(const SceneObject& o) {
    for (auto& c : o.Components())
        if (!c->IsDestroyed() && (KindOf(*c) & kCanvas)) return c->Enabled() ? static_cast<const Canvas*>(c.get()) : nullptr;
    return nullptr;
}

}  // namespace

// The first live component of each kind wins. The rect, group and element are returned even when
// disabled, so callers check Enabled() on the group and element themselves.
UiLayout::Parts UiLayout::Find(const SceneObject& object, bool collectGraphics) {
    Parts p;
    for (auto& owned : object.Components()) {
        Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        const unsigned kind = KindOf(*c);
        if (!kind) continue;
        if ((kind & kRect) && !p.rect) p.rect = static_cast<RectTransform*>(c);
        if ((kind & kGroup) && !p.group) p.group = static_cast<HorizontalLayoutGroup*>(c);
        if ((kind & kElement) && !p.element) p.element = static_cast<LayoutElement*>(c);
        if (kind & kGraphic) {
            auto* g = static_cast<Graphic*>(c);
            // Disabled graphics are collected as well, but only an enabled one can make the object
            // catch the pointer.
            if (collectGraphics) graphics_.push_back(g);
            if (c->Enabled() && g->raycastTarget) p.catchesPointer = true;
        }
        if (kind & kSelectable) {
            auto* s = static_cast<Selectable*>(c);
            if (!p.firstSelectable) p.firstSelectable = s;
            if (c->Enabled()) {
                if (!p.control) p.control = s;
                if (s->CatchesPointerWithoutGraphic()) p.catchesPointer = true;
            }
        }
    }
    return p;
}

void UiLayout::Build(Vec2 screen) {
    // A new number outdates the drivenPass_ stamps of earlier passes without touching them: a
    // child stamped in pass 7 and no longer in a group in pass 8 goes back to its own anchors.
    ++pass_;
    screen_ = screen;
    nodes_.clear();
    graphics_.clear();
    roots_.clear();
    for (Canvas* c : Canvas::EnabledCanvases()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        // A canvas below another enabled one is reached by Visit as part of that tree; as a root
        // too it would be laid out twice.
        bool nested = false;
        for (SceneObject* p = c->Object().Parent(); p && !nested; p = p->Parent())
            if (EnabledCanvasOn(*p)) nested = true;
        if (!nested) roots_.push_back(c);
    }
    // By sorting order, equal ones in the order they were enabled. An insertion sort: stable
    // like std::stable_sort, without the buffer that one allocates every pass (and a scene has
    // only a handful of canvases).
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && roots_[j]->sortingOrder < roots_[j - 1]->sortingOrder; --j)
            std::swap(roots_[j], roots_[j - 1]);

    for (Canvas* canvas : roots_) {
        const float k = canvas->ScaleFor(screen);
        const UiFrame frame{{0, 0}, {k, k}};
        // The canvas's own units are pixels divided by its scale: a 1920x1080 screen at scale 1.5
        // is 1280x720 units.
        const Rect local{0, 0, screen.x / k, screen.y / k};
        SceneObject& object = canvas->Object();
        const unsigned firstGraphic = static_cast<unsigned>(graphics_.size());
        const Parts parts = Find(object, true);
        // A root fills the screen whatever its anchors and sizeDelta say; only its pivot is used.
        if (RectTransform* rt = parts.rect) {
            rt->size_ = {local.width, local.height};
            rt->frame_ = rt->parentFrame_ = frame;
            rt->pivotPosition_ = rt->anchorReference_ = Mul(rt->pivot, rt->size_);
            rt->screen_ = rt->drawnScreen_ = {0, 0, screen.x, screen.y};
            rt->drawnScale_ = frame.scale;
        }
        // Must come before Visit: the children's graphics would otherwise be counted into this
        // node's range, and the parent would be drawn on top of them.
        Add(object, parts, {0, 0, screen.x, screen.y}, firstGraphic);
        Visit(object, {frame, frame}, local, parts.group);
    }
}

void UiLayout::Add(SceneObject& object, const Parts& parts, const Rect& screen, unsigned firstGraphic) {
    UiNode node;
    node.object = &object;
    node.rect = parts.rect;
    node.screen = screen;
    node.catchesPointer = parts.catchesPointer;
    node.control = parts.control;
    node.firstGraphic = firstGraphic;
    // Counts what was appended since firstGraphic was taken, so the caller reads that index just
    // before calling Find.
    node.graphicCount = static_cast<unsigned>(graphics_.size()) - firstGraphic;
    nodes_.push_back(node);
}

void UiLayout::ArrangeGroup(SceneObject& parent, HorizontalLayoutGroup& group, const Rect& rect) {
    // Shared by nested groups: the results are copied to the children before this returns, and the
    // recursion in Visit starts only afterwards.
    static thread_local std::vector<HorizontalLayoutGroup::Item> items;
    static thread_local std::vector<RectTransform*> children;
    items.clear();
    children.clear();
    const Vec2 parentSize{rect.width, rect.height};
    for (Transform* t : parent.GetTransform().Children()) {
        SceneObject& child = t->Object();
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        // Only a look ahead: Visit finds the same child again and collects its graphics then, so
        // collecting here would list them twice.
        const Parts parts = Find(child, false);
        RectTransform* rt = parts.rect;
        if (!rt) continue;
        const LayoutElement* element = parts.element;
        // Left unstamped, so Visit places this child by its own anchors.
        if (element && element->Enabled() && element->ignoreLayout) continue;
        HorizontalLayoutGroup::Item it;
        const Vec2 own = OwnSize(*rt, parentSize);
        it.ownWidth = own.x;
        it.ownHeight = own.y;
        it.preferredWidth = own.x;
        it.preferredHeight = own.y;
        if (element && element->Enabled()) {
            // A negative value means not set: with an own width of 120, an asked -1 gives 120
            // while an asked 0 stays 0.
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
    // Results are read back by index, so items[i] has to describe children[i] still after the
    // call.
    group.Arrange(rect, items);
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->drivenPass_ = pass_;
        children[i]->drivenPivotPosition_ = items[i].pivotPosition;
        children[i]->drivenSize_ = items[i].size;
    }
}

void UiLayout::Visit(SceneObject& parent, const Frames& frames, const Rect& rect, HorizontalLayoutGroup* group) {
    // Has to run before the loop, which reads the stamps it leaves on the children.
    if (group && group->Enabled()) ArrangeGroup(parent, *group, rect);
    const Vec2 parentMin{rect.x, rect.y};
    const Vec2 parentSize{rect.width, rect.height};
    for (Transform* t : parent.GetTransform().Children()) {
        SceneObject& child = t->Object();
        // Skips the whole subtree, so ActiveSelf() is enough further down. The skipped rectangles
        // keep the results of an earlier pass.
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        const unsigned firstGraphic = static_cast<unsigned>(graphics_.size());
        const Parts parts = Find(child, true);
        RectTransform* rt = parts.rect;
        Vec2 size, pivotPosition, pivot{0.5f, 0.5f}, anchorReference;
        if (!rt) {
            size = parentSize;
            pivotPosition = anchorReference = parentMin + parentSize * 0.5f;
        } else {
            pivot = rt->pivot;
            // With a parent from 0 to 400, anchors 0.25 and 0.75 and pivot 0.5, the anchors fall
            // on 100 and 300 and the reference on 200. An anchoredPosition of 10 puts the pivot at
            // 210, and a sizeDelta of 20 makes the size 220, so the left edge is 210 - 110 = 100.
            const Vec2 anchorLow = parentMin + Mul(rt->anchorMin, parentSize);
            const Vec2 anchorHigh = parentMin + Mul(rt->anchorMax, parentSize);
            anchorReference = anchorLow + Mul(anchorHigh - anchorLow, pivot);
            if (rt->drivenPass_ == pass_) {
                size = rt->drivenSize_;
                pivotPosition = rt->drivenPivotPosition_;
                // Worked out backwards, so that reference plus anchoredPosition still gives the
                // pivot position for a child the group placed.
                anchorReference = pivotPosition - rt->anchoredPosition;
            } else {
                size = anchorHigh - anchorLow + rt->sizeDelta;
                pivotPosition = anchorReference + rt->anchoredPosition;
            }
        }
        // The child's units are the parent's, scaled about the child's pivot; a pressed
        // control's drawing shrinks with everything under it.
        const Vec3 ls = child.GetTransform().LocalScale();
        const Vec2 s{ls.x, ls.y};
        const float press = parts.firstSelectable ? parts.firstSelectable->VisualScale() : 1.0f;
        const Vec2 ds{ls.x * press, ls.y * press};
        auto scaled = [&](const UiFrame& frame, Vec2 by) {
            // Moves the origin so the pivot stays put: scaling by 0.5 about 100 shifts the origin
            // by 50, so 100 maps to 50 + 50 = 100 and 120 to 110.
            return UiFrame{frame.origin + Mul(frame.scale, pivotPosition - Mul(by, pivotPosition)), Mul(frame.scale, by)};
        };
        // The two frames go down the tree separately, so a press above changes only the drawn one.
        const Frames childFrames{scaled(frames.hit, s), scaled(frames.drawn, ds)};
        const Rect local{pivotPosition.x - size.x * pivot.x, pivotPosition.y - size.y * pivot.y, size.x, size.y};
        const Rect screen = ToScreen(childFrames.hit, local);
        if (rt) {
            rt->size_ = size;
            rt->screen_ = screen;
            rt->frame_ = childFrames.hit;
            rt->parentFrame_ = frames.hit;
            rt->pivotPosition_ = pivotPosition;
            rt->anchorReference_ = anchorReference;
            rt->drawnScreen_ = ToScreen(childFrames.drawn, local);
            rt->drawnScale_ = childFrames.drawn.scale;
        }
        Add(child, parts, screen, firstGraphic);
        Visit(child, childFrames, local, parts.group);
    }
}

// The last node is drawn on top, hence the reverse order; nodes that do not catch the pointer let
// it through to those below. The result points into nodes_ and is good only until the next Build
// or Clear.
const UiNode* UiLayout::HitTest(Vec2 pixel) const {
    // The layout may be the one last drawn: what went away since takes nothing.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (it->catchesPointer && it->screen.Contains(pixel) && !it->object->IsDestroyed() &&
            it->object->ActiveInHierarchy())
            return &*it;
    return nullptr;
}

}  // namespace engine
