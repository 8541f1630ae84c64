/*
 * Polls the pointer every frame and drives the marker from it; a frame with neither a hold nor a
 * release leaves the marker as it was.
 */
#include "framework/services/UICursor.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Brindle {

using engine::Input;
using engine::Vec3;

void UICursor::OnFrame() {
    // The marker is a separate object that can be destroyed before this component, hence the test
    // on each frame.
    if (!cursor || cursor->IsDestroyed()) return;
    engine::SceneObject& marker = cursor->Object();
    if (Input::GetPointer()) {
        marker.SetActive(true);
        marker.GetTransform().SetLocalScale(Vec3::One() * kHeldScale);
        cursor->SetScreenPosition(Input::PointerPosition());
    } else if (Input::GetPointerUp()) {
        cursor->SetScreenPosition(Input::PointerPosition());
        marker.GetTransform().SetLocalScale(Vec3::One() * kReleasedScale);
        marker.SetActive(false);
    }
}

}  // namespace Brindle
