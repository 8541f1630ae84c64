/*
 * Gives player tests a complete character and a log of what it announces. BuildPlayer creates the
 * objects inside one scene batch, lets the caller adjust the player before the batch closes, and
 * returns PlayerParts, a set of pointers into the world's scene. Notices then subscribes to the
 * static events and to the listeners of that one player, and writes both kinds into a single list,
 * so that a test can compare their order as well as their content.
 */
#pragma once
// A player character as the game scene builds it: capsule, mover, joystick steering, fart
// cloud and shit particles, a range cone on its own child, an animated model, and the Player
// created last in one batch so it finds everything. Plus a recorder of the player's notices.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Fart.h"
#include "game/player/FartRangeController.h"
#include "game/player/IFood.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

namespace player_test {

// Borrowed pointers: the scene owns the objects, so the parts are valid only while the world and
// those objects live. The helper methods need the pointers that BuildPlayer fills in.
struct PlayerParts {
    engine::SceneObject* object = nullptr;
    Brindle::Puffgrove::Player* player = nullptr;
    Brindle::Puffgrove::CharacterMover* mover = nullptr;
    Brindle::Puffgrove::CharacterJoystickController* steering = nullptr;
    Brindle::Puffgrove::Fart* fart = nullptr;
    Brindle::Puffgrove::FartRangeController* range = nullptr;
    Brindle::Puffgrove::DinamicArcMesh* cone = nullptr;
    engine::ParticleSystem* cloud = nullptr;
    engine::ParticleSystem* shit = nullptr;
    engine::Animator* animator = nullptr;

    bool Plays(const std::string& state) const { return animator->IsPlaying(state); }
    // Needs both components enabled, so a false result does not tell which of them is off.
    bool Moves() const { return mover->Enabled() && steering->Enabled(); }
    bool RangeShown() const { return cone->Object().ActiveSelf(); }
};

// Speeds by level: a row per charge 1..5, speed = level; ranges: radius = level.
inline PlayerParts BuildPlayer(testing_support::TestWorld& world,
                               const std::function<void(Brindle::Puffgrove::Player&)>& configure = {}) {
    using namespace Brindle::Puffgrove;
    PlayerParts p;
    engine::Scene& scene = world.GetScene();
    // The batch stays open until the player is configured, so no component has to cope with a
    // half-built character.
    scene.BeginBatch();
    engine::SceneObject& o = world.Create("Player");
    o.SetTag("Player");
    o.GetTransform().SetPosition({0, 1, 0});
    p.object = &o;
    o.AddComponent<engine::CharacterController>();
    p.mover = &o.AddComponent<CharacterMover>();
    p.steering = &o.AddComponent<CharacterJoystickController>();

    engine::SceneObject& model = world.Create("Model", &o.GetTransform());
    p.animator = &model.AddComponent<engine::Animator>();
    auto& animatorController = model.AddComponent<Brindle::AnimatorController>();
    animatorController.animator = p.animator;
    p.mover->animatorController = &animatorController;

    auto particles = [&](const char* name) {
        auto& system = world.Create(name, &o.GetTransform()).AddComponent<engine::ParticleSystem>();
        // Turned off within the batch, so that a playing system means the player started it.
        system.playOnAwake = false;
        return &system;
    };
    p.cloud = particles("Cloud");
    p.shit = particles("Shit");
    p.fart = &o.AddComponent<Fart>();
    p.fart->fartParticles = p.cloud;
    p.fart->shitParticles = p.shit;
    for (int level = 1; level <= 5; ++level) {
        auto speed = static_cast<float>(level);
        // The upper speed is half a unit above the level: level 3 gives the row 3, 3 to 3.5. There
        // is no row for level 0.
        p.fart->fartLevels.push_back({level, speed, speed + 0.5f});
    }

    engine::SceneObject& cone = world.Create("Range", &o.GetTransform());
    cone.AddComponent<engine::MeshFilter>();
    cone.AddComponent<engine::MeshRenderer>();
    p.cone = &cone.AddComponent<DinamicArcMesh>();
    p.range = &o.AddComponent<FartRangeController>();
    p.range->dinamicArcMesh = p.cone;
    for (int level = 1; level <= 5; ++level) p.range->ranges.push_back({level, static_cast<float>(level)});

    p.player = &o.AddComponent<Player>();
    // Runs after the other parts are in place and before the batch ends, so the settings are there
    // from the player's first step. The default is an empty function, which is skipped.
    if (configure) configure(*p.player);
    scene.EndBatch();
    return p;
}

// Food handed to Player::Eat directly.
class Snack : public Brindle::Puffgrove::IFood {
public:
    explicit Snack(int value = 1) : value_(value) {}
    int Value() const override { return value_; }
    void Eat() override { ++eaten; }
    // Counts the calls to Eat, so a test can tell food that was eaten from food that was left.
    int eaten = 0;

private:
    int value_;
};

// Everything the player announces, in order: "OnFart 0.4 0.4", "onShit", "OnStopFart 0 5" ...
// Shares are printed with two decimals so rows compare as text.
class Notices {
public:
    using Player = Brindle::Puffgrove::Player;
    using EatEventArgs = Brindle::Puffgrove::EatEventArgs;
    using FartEventArgs = Brindle::Puffgrove::FartEventArgs;

    // The static events report every player, and only the OnStartShit handler compares the sender,
    // logging "stranger" for another one. The lower-case notices come from the given player alone.
    // All handlers are registered under this object's address.
    explicit Notices(Player& player) : player_(&player) {
        Player::OnEat.Add(this, [this](Player*, EatEventArgs e) { Eat("OnEat", e); });
        Player::OnFart.Add(this, [this](Player*, FartEventArgs e) {
            Fart("OnFart", e);
            farts.push_back(e);
        });
        Player::OnStartFart.Add(this, [this](Player*, FartEventArgs e) { Fart("OnStartFart", e); });
        Player::OnStopFart.Add(this, [this](Player*, EatEventArgs e) { Eat("OnStopFart", e); });
        Player::OnStartShit.Add(this, [this](Player* sender) { Add(sender == player_ ? "OnStartShit" : "stranger"); });
        player.onEat.AddListener([this] { Add("onEat"); }, this);
        player.onStartFart.AddListener([this] { Add("onStartFart"); }, this);
        player.onStopFart.AddListener([this] { Add("onStopFart"); }, this);
        player.onShit.AddListener([this] { Add("onShit"); }, this);
    }
    // The static events live on after the test, and a handler left in them would write to a
    // destroyed recorder.
    ~Notices() {
        Player::OnEat.RemoveAll(this);
        Player::OnFart.RemoveAll(this);
        Player::OnStartFart.RemoveAll(this);
        Player::OnStopFart.RemoveAll(this);
        Player::OnStartShit.RemoveAll(this);
    }
    // The handlers hold this object's address, so a copy would receive no notices.
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    // Counts entries that begin with the prefix, in matching case: "OnStart" counts both
    // OnStartFart and OnStartShit, but not onStartFart. An empty prefix counts everything.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : entries)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool Has(const std::string& entry) const { return Index(entry) >= 0; }
    // Position of the first entry with exactly this text, or -1. Comparing two positions shows
    // which notice came first, provided both were found.
    int Index(const std::string& entry) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry) return static_cast<int>(i);
        return -1;
    }
    void Clear() {
        entries.clear();
        farts.clear();
    }

    std::vector<std::string> entries;
    // The unrounded arguments of the OnFart notices in order; those of OnStartFart appear only as
    // text.
    std::vector<FartEventArgs> farts;

private:
    void Add(std::string e) { entries.push_back(std::move(e)); }
    void Eat(const char* what, EatEventArgs e) {
        Add(std::string(what) + " " + std::to_string(e.gasCharge) + " " + std::to_string(e.gasCapacity));
    }
    void Fart(const char* what, FartEventArgs e) {
        char text[64];
        // Shares of 0.4 print as "OnFart 0.40 0.40", and an exact lookup has to use that form.
        // Values that differ only past the second decimal give the same text.
        std::snprintf(text, sizeof text, "%s %.2f %.2f", what, e.percentageOfGasRemaining, e.percentageTimeRemaining);
        Add(text);
    }
    Player* player_;
};

}  // namespace player_test
