/*
 * Chains slice templates into one level in two phases. SliceOf and the other checks first throw on
 * a broken template; then the clones are made, each passing its edge on as the position of the
 * next.
 */
#include "framework/levels/LevelRecipe.h"

#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/scene/Runtime.h"
#include "framework/levels/LevelRecipePayload.h"
#include "framework/levels/LevelSlice.h"
#include "framework/levels/PlayerSpawner.h"

namespace Brindle {

namespace {

// Clones a slice under the root with its local position at `at`; returns the clone's edge.
engine::Vec3 SetSlice(engine::Scene& scene, const engine::Prefab& prefab, engine::SceneObject& root, engine::Vec3 at) {
    // Edge() is a world position but is set as a local one; the two agree because the root sits at
    // the origin. The component is used without a null check, relying on the checks in
    // CreateLevel.
    engine::SceneObject& clone = scene.Instantiate(prefab.Root(), &root.GetTransform(), true);
    clone.GetTransform().SetLocalPosition(at);
    return clone.GetComponent<LevelSlice>()->Edge();
}

}  // namespace

// `field` only names the recipe's member in the error text.
const LevelSlice& LevelRecipe::SliceOf(const engine::Prefab* prefab, const char* field) const {
    if (!prefab) throw engine::ContentError(DisplayName(), 0, 0, std::string(field) + " has no template");
    const LevelSlice* slice = prefab->Root().GetComponent<LevelSlice>();
    if (!slice)
        throw engine::ContentError(DisplayName(), 0, 0,
                                   std::string(field) + " \"" + prefab->AssetPath() + "\" has no LevelSlice on its root");
    return *slice;
}

std::unique_ptr<ILevel> LevelRecipe::CreateLevel() {
    // Called for its exception; the returned slice is not needed here.
    SliceOf(startGround, "startGround");
    if (!startGround->Root().GetComponent<PlayerSpawner>())
        throw engine::ContentError(DisplayName(), 0, 0,
                                   "startGround \"" + startGround->AssetPath() + "\" has no PlayerSpawner on its root");
    SliceOf(endGround, "endGround");
    for (const engine::Prefab* p : requireds) SliceOf(p, "requireds");
    // With random at 0 or below the pool may be empty, since the drawing loop does not run.
    if (random > 0 && randomSlices.empty())
        throw engine::ContentError(DisplayName(), 0, 0, "random is " + std::to_string(random) + " but randomSlices is empty");
    for (const engine::Prefab* p : randomSlices) SliceOf(p, "randomSlices");

    engine::Scene& scene = engine::Runtime::Current()->ActiveScene();
    engine::SceneObject& root = scene.CreateObject("Level");
    engine::SceneObject& start = scene.Instantiate(startGround->Root(), &root.GetTransform(), true);
    engine::Vec3 next = start.GetComponent<LevelSlice>()->Edge();
    // If every slice's edge lies 10 along z from its origin, the start slice at 0 puts the first
    // required slice at 10 and the second at 20.
    for (const engine::Prefab* p : requireds) next = SetSlice(scene, *p, root, next);
    // Each draw is independent, so a slice can appear more than once.
    for (int i = 0; i < random; ++i) next = SetSlice(scene, *randomSlices[PickIndex(randomSlices.size())], root, next);
    SetSlice(scene, *endGround, root, next);
    return std::make_unique<LevelRecipePayload>(start.GetComponent<PlayerSpawner>(), &root);
}

}  // namespace Brindle
