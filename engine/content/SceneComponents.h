#pragma once
// Registers the scene's own types for content (the registry sits above the scene, so the
// scene's registration lives here): SceneObjectCalls as "SceneObject", for calls bound in
// content such as "SceneObject.SetActive".

namespace engine {

class ComponentRegistry;

void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine
