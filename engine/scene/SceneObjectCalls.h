#pragma once
// The object's own operations, for calls bound in content: "SceneObject.SetActive" with
// args [false] hides the food that was eaten, "SceneObject.Destroy" removes a thing. The
// content loader adds this component to a bound call's target when the call names it; its
// registration is RegisterSceneComponents (engine/content/SceneComponents.h).

#include "engine/scene/Component.h"

namespace engine {

class SceneObjectCalls : public Component {
public:
    void SetActive(bool active);
    void Destroy();
};

}  // namespace engine
