#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Selectable.h"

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

void UiSystem::ReadInput() {
    // The layout drawn last frame is what the finger sees; without one it is built here.
    if (!drawnSinceInput_ || !(layout_.ScreenSize() == Input::ScreenSize())) layout_.Build(Input::ScreenSize());
    drawnSinceInput_ = false;
    const Vec2 position = Input::PointerPosition();
    const UiNode* hit = layout_.HitTest(position);
    SceneObject* under = hit ? TargetOf(*hit->object) : nullptr;

    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerEnter = under;

    if (pressed_ && pressed_->IsDestroyed()) EndPress();

    if (Input::GetPointerDown()) {
        EndPress();
        pressOnUi_ = under != nullptr;
        data_.pressPosition = position;
        data_.delta = {};
        if (under) {
            pressed_ = under;
            data_.pointerPress = under;
            pressedControl_ = ControlOf(*under);
            if (Accepts(*under)) {
                if (pressedControl_) pressedControl_->pressed_ = true;
                Notify(*under, [this](Component& c) { c.OnPointerDown(data_); });
            }
        }
    } else if (Input::GetPointer()) {
        if (pressedControl_ && pressedControl_->pressed_ && !pressedControl_->IsDestroyed() &&
            pressedControl_->IsInteractable())
            pressedControl_->OnPointerDrag(data_);
    }

    if (Input::GetPointerUp() && pressed_) {
        SceneObject* target = pressed_;
        if (Accepts(*target)) {
            Notify(*target, [this](Component& c) { c.OnPointerUp(data_); });
            if (under == target && Accepts(*target)) Notify(*target, [this](Component& c) { c.OnPointerClick(data_); });
        }
        EndPress();
    }

    pointerOverUi_ = under != nullptr || (pressOnUi_ && (Input::GetPointer() || Input::GetPointerUp()));
    if (!Input::GetPointer() && !Input::GetPointerUp()) pressOnUi_ = false;
}

void UiSystem::EndPress() {
    Selectable* control = pressedControl_;
    pressed_ = nullptr;
    pressedControl_ = nullptr;
    data_.pointerPress = nullptr;
    if (control && !control->IsDestroyed() && control->pressed_) {
        control->pressed_ = false;
        control->OnPressEnded();
    }
}

void UiSystem::SceneUnloaded() {
    // Everything the press pointed at is gone.
    pressed_ = nullptr;
    pressedControl_ = nullptr;
    data_.pointerPress = data_.pointerEnter = nullptr;
    pressOnUi_ = false;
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
