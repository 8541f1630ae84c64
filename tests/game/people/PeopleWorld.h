#pragma once
// A small level on a manual clock with physics and tweens: a player, box detection areas,
// people standing on capsule colliders, and a hand-made level-created announcement. Events of
// interest land in the recording log as short lines ("detected Area", "infected Bob").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/FartAreasController.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "game/player/IFood.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A level that is not a stealth level: no star shares.
class PlainLevel : public Brindle::ILevel {
public:
    explicit PlainLevel(engine::SceneObject* root) : root_(root) {}
    engine::SceneObject* LevelGameObject() const override { return root_; }

private:
    engine::SceneObject* root_;
};

class PeopleWorld : public ::testing::Test {
protected:
    using Vec3 = engine::Vec3;
    using FartDetectionArea = Brindle::Puffgrove::FartDetectionArea;
    using Person = Brindle::Puffgrove::Person;
    using Player = Brindle::Puffgrove::Player;

    struct Food : Brindle::Puffgrove::IFood {
        int value;
        explicit Food(int v) : value(v) {}
        int Value() const override { return value; }
        void Eat() override {}
    };

    void SetUp() override {
        Log().Clear();
        engine::Time::SetTimeScale(1);
        world.runtime.AddSystem(&physics);
        world.runtime.AddSystem(&tweens);
        FartDetectionArea::OnFartDetected.Add(this, [](FartDetectionArea* a) { Log().Add("detected " + a->Name()); });
        FartDetectionArea::OnInfectionDetected.Add(
            this, [](FartDetectionArea* a, FartDetectionArea::FartDetectionAreaInfectionData d) {
                Log().Add("counted " + a->Name() + " " + std::to_string(d.infecteds));
            });
        Person::OnInfected.Add(this, [](Person* p) { Log().Add("infected " + p->Name()); });
        Brindle::Puffgrove::FartAreasController::OnFartInAllAreas.Add(this, [] { Log().Add("all areas"); });
    }
    void TearDown() override {
        FartDetectionArea::OnFartDetected.RemoveAll(this);
        FartDetectionArea::OnInfectionDetected.RemoveAll(this);
        Person::OnInfected.RemoveAll(this);
        Brindle::Puffgrove::FartAreasController::OnFartInAllAreas.RemoveAll(this);
    }

    engine::SceneObject& At(const std::string& name, Vec3 position, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.Create(name, parent ? &parent->GetTransform() : nullptr);
        o.GetTransform().SetPosition(position);
        return o;
    }

    // A full charge of 5 units holding a minute of fart, so that no drain runs out in a test.
    Player& SpawnPlayer(Vec3 position) {
        player = &At("Player", position).AddComponent<Player>();
        player->fartTime = 60;
        Food food(5);
        player->Eat(food);
        return *player;
    }

    FartDetectionArea& SpawnArea(const std::string& name, Vec3 center, Vec3 size, engine::SceneObject* parent = nullptr,
                                 float yaw = 0) {
        engine::SceneObject& o = At(name, center, parent);
        o.GetTransform().SetRotation(engine::Quat::Euler(0, yaw, 0));
        o.AddComponent<engine::BoxCollider>().size = size;
        engine::Physics::SyncTransforms();
        return o.AddComponent<FartDetectionArea>();
    }

    Person& SpawnPerson(const std::string& name, Vec3 position, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = At(name, position, parent);
        o.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
        engine::Physics::SyncTransforms();
        return o.AddComponent<Person>();
    }

    // Starts a fart, holds it for a frame, releases it and waits out the stop notice.
    void FartAndRelease() {
        player->StartFart();
        world.Frame();
        player->StopFart();
        while (player->stopFartDelayTween.IsActive()) world.Frame();
    }

    // Announces `root` as the level just built, with the given star shares.
    Brindle::Puffgrove::LevelDataPayload& AnnounceLevel(engine::SceneObject& root, float one = 0.3f, float two = 0.6f,
                                                        float three = 0.9f) {
        levels.push_back(std::make_unique<Brindle::Puffgrove::LevelDataPayload>(one, two, three, nullptr, &root));
        Brindle::LevelCreator::OnLevelCreated.Raise(nullptr, levels.back().get());
        return *levels.back();
    }

    std::vector<std::string> Entries() const { return Log().Entries(); }

    engine::PhysicsSystem physics;  // the systems outlive the runtime, which tells them of the unload
    engine::TweenSystem tweens;
    engine::ParticleSystemsSystem particles;  // added by the tests that fart
    std::vector<std::unique_ptr<Brindle::Puffgrove::LevelDataPayload>> levels;  // outlive the scene too
    TestWorld world;
    Player* player = nullptr;
};

}  // namespace testing_support
