#pragma once
// A scene for the guards, patrols and doors: real physics, tweens and particles on a manual
// clock, and builders for a player that can fart, guards with their cones, walls and areas.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "framework/movement/AnimatorController.h"
#include "game/people/Watcher.h"
#include "game/player/CharacterMover.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/IFood.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

namespace guard_test {

constexpr int kPlayerLayer = 8;
constexpr uint32_t kPlayerMask = 1u << kPlayerLayer;

class Snack : public Brindle::Puffgrove::IFood {
public:
    explicit Snack(int value) : value_(value) {}
    int Value() const override { return value_; }
    void Eat() override {}

private:
    int value_;
};

// An animated figure's animator controller, on the object itself.
inline Brindle::AnimatorController& Animate(engine::SceneObject& o) {
    auto& controller = o.AddComponent<Brindle::AnimatorController>();
    controller.animator = &o.AddComponent<engine::Animator>();
    return controller;
}

inline bool Playing(const Brindle::AnimatorController& c, const std::string& state) {
    return c.animator->IsPlaying(state);
}

// The player as the level has it: a character collider with the mover and its animation, on
// the player layer, holding `gas` units.
inline Brindle::Puffgrove::Player& SpawnPlayer(engine::Scene& scene, engine::Vec3 position, int gas = 5) {
    engine::SceneObject& o = scene.CreateObject("Player");
    o.SetLayer(kPlayerLayer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::CharacterController>();
    auto& mover = o.AddComponent<Brindle::Puffgrove::CharacterMover>();
    mover.animatorController = &Animate(o);
    auto& player = o.AddComponent<Brindle::Puffgrove::Player>();
    Snack snack(gas);
    player.Eat(snack);
    engine::Physics::SyncTransforms();
    return player;
}

class GuardScene {
public:
    GuardScene() {
        testing_support::Log().Clear();
        world.runtime.AddSystem(&physics);
        world.runtime.AddSystem(&tweens);
        world.runtime.AddSystem(&particles);
    }

    engine::SceneObject& Create(const std::string& name) { return world.Create(name); }

    Brindle::Puffgrove::Player& MakePlayer(engine::Vec3 position, int gas = 5) {
        return SpawnPlayer(world.GetScene(), position, gas);
    }

    // A guard at `position` facing `yaw` degrees from +z, its cone `coneHeight` above its feet.
    Brindle::Puffgrove::Watcher& MakeGuard(engine::Vec3 position, float yaw = 0, float range = 8, float angle = 90,
                                           float angleTarget = 60, float coneHeight = 0.5f) {
        engine::SceneObject& guard = Create("Guard");
        guard.GetTransform().SetPosition(position);
        guard.GetTransform().SetEulerAngles({0, yaw, 0});
        Animate(guard);

        engine::SceneObject& eyes = Create("Eyes");
        eyes.GetTransform().SetParent(&guard.GetTransform(), false);
        eyes.GetTransform().SetLocalPosition({0, coneHeight, 0});

        // Inactive while it is put together, so the arc does not build before the guard sets it.
        engine::SceneObject& cone = Create("Cone");
        cone.SetActive(false);
        cone.AddComponent<engine::MeshFilter>();
        cone.AddComponent<engine::MeshRenderer>();
        auto& arc = cone.AddComponent<Brindle::Puffgrove::DinamicArcMesh>();
        arc.autoInit = false;
        cone.SetActive(true);

        auto& watcher = guard.AddComponent<Brindle::Puffgrove::Watcher>();
        watcher.range = range;
        watcher.angle = angle;
        watcher.angleTarget = angleTarget;
        watcher.layerMask = kPlayerMask;
        watcher.dinamicArcMesh = &arc;
        watcher.arcFollowTransform = &eyes.GetTransform();
        return watcher;
    }

    engine::BoxCollider& Wall(engine::Vec3 position, engine::Vec3 size, int layer = 0) {
        engine::SceneObject& o = Create("Wall");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        engine::Physics::SyncTransforms();
        return box;
    }

    void Frame(double seconds = 1.0 / 60.0) { world.Frame(seconds); }
    void RunFrames(int n, double seconds = 1.0 / 60.0) { world.RunFrames(n, seconds); }
    void RunSeconds(double seconds) { world.RunSeconds(seconds); }
    // Runs frames until the last one run had an odd frame count: the next frame searches.
    void RunToOddFrame() {
        do Frame();
        while (engine::Time::FrameCount() % 2 == 0);
    }

    // Systems outlive the runtime, which tells them when the scene unloads.
    engine::PhysicsSystem physics;
    engine::TweenSystem tweens;
    engine::ParticleSystemsSystem particles;
    testing_support::TestWorld world;
};

}  // namespace guard_test
