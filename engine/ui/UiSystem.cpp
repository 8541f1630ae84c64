#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem(RenderSystem* render) : render_(render) {
    if (render_) render_->AddOverlay(this);
}

UiSystem::~UiSystem() {
    if (render_) render_->RemoveOverlay(this);
}

bool UiSystem::PointerOverUi() {
    Runtime* runtime = Runtime::Current();
    UiSystem* ui = runtime ? runtime->Get<UiSystem>() : nullptr;
    return ui && ui->pointerOverUi_;
}

SceneObject* UiSystem::TargetOf(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->Parent())
        for (auto& c : o->Components())
            if (!c->IsDestroyed() && c->Enabled() && dynamic_cast<IPointerHandler*>(c.get())) return o;
    return &hit;
}

Selectable* UiSystem::ControlOf(SceneObject& target) {
    for (auto& c : target.Components())
        if (!c->IsDestroyed() && c->Enabled())
            if (auto* s = dynamic_cast<Selectable*>(c.get())) return s;
    return nullptr;
}

bool UiSystem::Accepts(SceneObject& target) {
    if (target.IsDestroyed() || !target.ActiveInHierarchy()) return false;
    Selectable* control = ControlOf(target);
    return !control || control->IsInteractable();
}

template <class F>
void UiSystem::Notify(SceneObject& target, F&& f) {
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        if (!c->IsDestroyed() && c->Enabled()) f(*c);
        if (target.IsDestroyed()) return;
    }
}

SceneObject* UiSystem::TargetAt(Vec2 position) const {
    const UiNode* hit = layout_.HitTest(position);
    return hit ? TargetOf(*hit->object) : nullptr;
}

SceneObject* UiSystem::PressedObject() const {
    for (const Press& p : presses_)
        if (p.object) return p.object;
    return nullptr;
}

UiSystem::Press* UiSystem::FindPress(PointerId pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void UiSystem::ReadInput() {
    // The layout drawn last frame is what the fingers see; without one it is built here.
    if (!drawnSinceInput_ || !(layout_.ScreenSize() == Input::ScreenSize())) layout_.Build(Input::ScreenSize());
    drawnSinceInput_ = false;

    // Presses whose pointer is gone (input reset) or whose object is, end here.
    for (Press& p : presses_)
        if (!Input::Find(p.pointer) || (p.object && p.object->IsDestroyed())) EndPress(p);
    std::erase_if(presses_, [](const Press& p) { return !Input::Find(p.pointer); });

    // By index and by id: a handler may reload the scene (which forgets every press) or queue
    // input, and a press is looked up again after each notification.
    // A copy, in storage kept from frame to frame (taken out while in use, so a handler that
    // comes back here gets storage of its own).
    std::vector<Input::Pointer> pointers;
    pointers.swap(pointerCopy_);
    pointers.assign(Input::Pointers().begin(), Input::Pointers().end());
    for (const Input::Pointer& pointer : pointers) {
        if (pointer.down) {
            if (SceneObject* under = TargetAt(pointer.pressPosition)) PressDown(pointer, *under);
        } else {
            FollowPress(pointer);
        }
    }
    pointerCopy_.swap(pointers);

    pointerOverUi_ = !presses_.empty() || TargetAt(Input::PointerPosition()) != nullptr;
}

void UiSystem::PressDown(const Input::Pointer& pointer, SceneObject& under) {
    Input::Claim(pointer.id);
    Press press;
    press.pointer = pointer.id;
    press.data.position = pointer.position;
    press.data.pressPosition = pointer.pressPosition;
    press.data.pointerEnter = &under;
    const bool held = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.object == &under; });
    if (!held) {
        press.object = &under;
        press.control = ControlOf(under);
        press.data.pointerPress = &under;
    }
    presses_.push_back(press);
    if (!press.object || !Accepts(under)) return;
    if (press.control) press.control->pressed_ = true;
    const PointerEventData data = press.data;
    Notify(under, [&data](Component& c) { c.OnPointerDown(data); });
}

void UiSystem::FollowPress(const Input::Pointer& pointer) {
    Press* press = FindPress(pointer.id);
    if (!press) return;
    press->data.delta = pointer.position - press->data.position;
    press->data.position = pointer.position;
    Selectable* control = press->control;
    if (pointer.held && control && control->pressed_ && !control->IsDestroyed() && control->IsInteractable()) {
        const PointerEventData data = press->data;
        control->OnPointerDrag(data);
    }
    if (!pointer.up) return;

    press = FindPress(pointer.id);
    if (!press) return;
    SceneObject* target = press->object;
    SceneObject* under = TargetAt(pointer.position);
    press->data.pointerEnter = under;
    const PointerEventData data = press->data;
    if (target && Accepts(*target)) {
        Notify(*target, [&data](Component& c) { c.OnPointerUp(data); });
        if (under == target && Accepts(*target)) Notify(*target, [&data](Component& c) { c.OnPointerClick(data); });
    }
    if ((press = FindPress(pointer.id))) EndPress(*press);
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer.id; });
}

void UiSystem::EndPress(Press& press) {
    Selectable* control = press.control;
    press.object = nullptr;
    press.control = nullptr;
    press.data.pointerPress = nullptr;
    if (control && !control->IsDestroyed() && control->pressed_) {
        control->pressed_ = false;
        control->OnPressEnded();
    }
}

void UiSystem::SceneUnloaded() {
    // Everything the presses pointed at is gone; their pointers stay the interface's until they
    // lift.
    for (Press& p : presses_) {
        p.object = nullptr;
        p.control = nullptr;
        p.data.pointerPress = p.data.pointerEnter = nullptr;
    }
    layout_.Clear();
    drawnSinceInput_ = false;
}

void UiSystem::DrawOverlay(RenderDevice& device) {
    layout_.Build({static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())});
    drawnSinceInput_ = true;
    // Tints first: a control may tint a graphic drawn before it (a child's, or its own).
    for (const UiNode& node : layout_.Nodes())
        for (Graphic* g : layout_.Graphics(node)) g->SetTint(Color::White());
    for (const UiNode& node : layout_.Nodes())
        if (node.control)
            if (Graphic* g = node.control->TargetGraphic()) g->SetTint(node.control->CurrentTint());
    for (const UiNode& node : layout_.Nodes())
        for (Graphic* g : layout_.Graphics(node))
            if (!g->IsDestroyed() && g->Enabled()) g->Draw(device);
}

}  // namespace engine
