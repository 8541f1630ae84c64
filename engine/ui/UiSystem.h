#pragma once
// Runs the interface. In step 1 of the frame (after the InputSystem) it lays out every canvas
// for Input's screen size and routes every pointer on its own: the topmost element under a
// pointer that goes down takes that press (see IPointerHandler for which object gets it) until
// that pointer lifts, whatever other pointers do; that object's enabled components get
// OnPointerDown, then OnPointerUp at the release and OnPointerClick when the release is over
// the same object again, only while its control (if any) is interactable; a control that took
// the press gets OnPointerDrag, with its own pointer's position, every frame it is held. A
// pointer that lands on an object another pointer already holds is the interface's but reaches
// nothing (a third finger on a held joystick changes nothing). Handlers run there, outside the
// behaviours' steps, and may create or destroy anything.
//
// What no element takes is the game's: the presses taken here are claimed (Input::Claim), so
// the primary pointer reads never see them. PointerOverUi() says whether the interface has a
// pointer this frame (one of its presses is held or just lifted, or the primary pointer or the
// mouse is over an element).
//
// When given the RenderSystem it draws every canvas after the 3D scene, laid out for the
// device's screen size; that layout is the one the next frame's pointer is routed on (what the
// player saw), so the interface is laid out once a frame. Without a drawing since the last
// frame (no render system, the first frame, a new scene, another screen size) the layout is
// built at the start of the frame instead. One interface system at a time.

#include <vector>

#include "engine/input/Input.h"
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
    // The object holding the earliest press still held, or null.
    SceneObject* PressedObject() const;

private:
    struct Press {
        PointerId pointer = 0;
        SceneObject* object = nullptr;  // null: the press reaches nothing
        Selectable* control = nullptr;
        PointerEventData data;
    };

    SceneObject* TargetAt(Vec2 position) const;
    static SceneObject* TargetOf(SceneObject& hit);
    static Selectable* ControlOf(SceneObject& target);
    static bool Accepts(SceneObject& target);
    template <class F>
    static void Notify(SceneObject& target, F&& f);
    void PressDown(const Input::Pointer& pointer, SceneObject& under);
    // Follows the press of `pointer` through this frame: drag, release and click.
    void FollowPress(const Input::Pointer& pointer);
    Press* FindPress(PointerId pointer);
    static void EndPress(Press& press);

    RenderSystem* render_;
    UiLayout layout_;
    std::vector<Press> presses_;  // in the order they began
    std::vector<Input::Pointer> pointerCopy_;  // ReadInput's kept storage
    bool pointerOverUi_ = false;
    bool drawnSinceInput_ = false;
};

}  // namespace engine
