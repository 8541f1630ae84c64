#pragma once
// Makes the detection areas of the level answer the player. Every frame, each area's drawn
// parts (the MeshRenderers on the area's object and below it) show one of:
//   - `doneMaterial` once the area is armed (a fart started in it: it counts);
//   - `readyMaterial` while the player stands inside it (the same inside test the area uses at
//     a fart's start) holding at least `minGasCharge` gas, not farting: a fart now would arm it;
//   - `insideMaterial` while the player stands inside it without the gas for a fart;
//   - otherwise the materials they were loaded with.
// `remainingText` (may be absent) shows how many areas are still to fart in: `remainingFormat`
// with {0} for the count and {1} for all areas of the level, or `allDoneText` at none left.
//
// The level is the one of the first level-created event; a missing material leaves that state
// looking like the one before it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
class Text;
}  // namespace engine

namespace Brindle {
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class FartDetectionArea;
class Player;

class FartAreaView : public engine::Behaviour {
public:
    enum class Look { Idle, Inside, Ready, Done };

    // Set in the scene.
    Player* player = nullptr;
    int minGasCharge = 2;
    engine::Material* insideMaterial = nullptr;
    engine::Material* readyMaterial = nullptr;
    engine::Material* doneMaterial = nullptr;
    engine::Text* remainingText = nullptr;
    std::string remainingFormat = "{0}/{1} zones left";
    std::string allDoneText = "All zones done!";

    // How the area looks now, by the rules above (Idle for an area this view does not know).
    Look LookOf(const FartDetectionArea& area) const;
    int Remaining() const;
    int Total() const { return static_cast<int>(areas_.size()); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    struct Part {
        engine::Renderer* renderer;
        engine::Material* loaded;
    };
    struct Area {
        FartDetectionArea* area;
        std::vector<Part> parts;
        Look shown = Look::Idle;
    };

    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    void Show(Area& area, Look look);
    void ShowRemaining();

    std::vector<Area> areas_;
    int shownRemaining_ = -1;
};

}  // namespace Brindle::Puffgrove
