/*
 * Applies a skin's data to the model under its object, once, on creation. Named parts are hidden
 * first; then each mesh renderer looks up through its ancestors for a part with a colour and, if
 * one is found, gets a recoloured copy of its material.
 */
#include "game/player/CharacterSkin.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterSkinData.h"

namespace Brindle::Puffgrove {

Brindle::AnimatorController* CharacterSkin::AnimatorController() const {
    return GetComponent<Brindle::AnimatorController>();
}

void CharacterSkin::OnCreate() { Paint(); }

void CharacterSkin::Paint() {
    if (!skinData) return;
    engine::SceneObject& root = Object();
    // A name that matches no child is skipped.
    for (const std::string& part : skinData->hiddenParts)
        if (engine::SceneObject* found = root.FindChild(part)) found->SetActive(false);
    // Data that only hides parts ends here, with all materials untouched.
    if (skinData->partColors.empty()) return;

    // Renderers of one part that shared a material keep sharing its recoloured copy.
    std::map<std::pair<const engine::Material*, std::string>, std::shared_ptr<engine::Material>> painted;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The nearest named part wins, so "Head" can differ from the "Body" it sits in.
        const std::string* part = nullptr;
        engine::Color color;
        // Climbs from the renderer's own object up to and including the root, then stops, so names
        // above the skin never match.
        for (engine::SceneObject* o = &renderer->Object(); o; o = o == &root ? nullptr : o->Parent()) {
            if (auto it = skinData->partColors.find(o->Name()); it != skinData->partColors.end()) {
                part = &it->first;
                color = it->second;
                break;
            }
        }
        if (!part) continue;
        const engine::Material* source = renderer->GetMaterial();
        // The part is in the key because two parts may share one source material yet need
        // different colours. The reference lets the assignment below fill the map's slot.
        auto& copy = painted[{source, *part}];
        if (!copy) {
            // Colouring the source itself would change every other object that uses it.
            copy = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
            copy->SetBaseColor(color);
        }
        renderer->SetMaterial(copy);
    }
}

}  // namespace Brindle::Puffgrove
