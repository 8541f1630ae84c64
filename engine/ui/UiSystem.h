#pragma once
// Runs the interface. In step 1 of the frame (after the InputSystem) it lays out every canvas
// for Input's screen size and routes the primary pointer: the topmost element under the
// pointer takes a press (see IPointerHandler for which object gets it); that object's enabled
// components get OnPointerDown, then OnPointerUp at the release and OnPointerClick when the
// release is over the same object again, only while its control (if any) is interactable; a
// control that took the press gets OnPointerDrag every frame it is held. Handlers run there,
// outside the behaviours' steps, and may create or destroy anything.
//
// What no element takes is the game's: PointerOverUi() says whether the interface has the
// pointer this frame (it is over an element, or the press being held began on one).
//
// When given the RenderSystem it draws every canvas after the 3D scene, laid out for the
// device's screen size; that layout is the one the next frame's pointer is routed on (what the
// player saw), so the interface is laid out once a frame. Without a drawing since the last
// frame (no render system, the first frame, a new scene, another screen size) the layout is
// built at the start of the frame instead. One interface system at a time.

#include "engine/render/RenderOverlay.h"
#include "engine/scene/System.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class RenderSystem;
class Selectable;

class UiSystem : public System, public RenderOverlay {
public:
    // `render` (may be null: no drawing) must outlive this system.
    explicit UiSystem(RenderSystem* render = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Of the current runtime's interface system; false when it has none.
    static bool PointerOverUi();

    void ReadInput() override;
    void SceneUnloaded() override;
    void DrawOverlay(RenderDevice& device) override;

    const UiLayout& Layout() const { return layout_; }
    // The object holding the current press, or null.
    SceneObject* PressedObject() const { return pressed_; }

private:
    static SceneObject* TargetOf(SceneObject& hit);
    static Selectable* ControlOf(SceneObject& target);
    static bool Accepts(SceneObject& target);
    template <class F>
    static void Notify(SceneObject& target, F&& f);
    void EndPress();

    RenderSystem* render_;
    UiLayout layout_;
    SceneObject* pressed_ = nullptr;
    Selectable* pressedControl_ = nullptr;
    PointerEventData data_;
    bool pointerOverUi_ = false;
    bool pressOnUi_ = false;
    bool drawnSinceInput_ = false;
};

}  // namespace engine
