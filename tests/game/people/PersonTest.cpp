/*
 * Checks what makes a person or a vent infected, what is announced then and in which order, and
 * how people start their animation and are counted. Infections arrive either by a direct Infect
 * call or by particles of a cloud that strike a collider. The fixture logs the static OnInfected
 * event and Listened adds the person's own event, so one log shows the order of both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "framework/movement/AnimatorController.h"
#include "game/people/FartParticle.h"
#include "game/people/PeopleController.h"
#include "game/people/Person.h"
#include "game/people/Vent.h"
#include "tests/game/people/PeopleWorld.h"

using testing_support::Log;
using Brindle::Puffgrove::FartParticle;
using Brindle::Puffgrove::Vent;

namespace {

class People : public testing_support::PeopleWorld {
protected:
    Person& Listened(const std::string& name, Vec3 at = {}) {
        Person& p = SpawnPerson(name, at);
        p.onBadSmell.AddListener([name] { Log().Add("bad smell " + name); });
        return p;
    }

    // A fart cloud at chest height shooting `count` particles straight along `forward`.
    engine::ParticleSystem& Cloud(Vec3 forward, int count) {
        engine::SceneObject& o = At("Cloud", {0, 1, 0});
        // Inactive while it is set up, so the system starts with its burst and shape in place.
        o.SetActive(false);
        o.GetTransform().SetForward(forward);
        auto& cloud = o.AddComponent<engine::ParticleSystem>();
        cloud.randomSeed = 3;
        cloud.startLifetime = 100;
        cloud.startSpeed = 10;
        cloud.emissionRate = 0;
        // With no angle and no radius the particles travel along one line, so the whole burst
        // heads for the same target.
        cloud.shapeAngle = 0;
        cloud.shapeRadius = 0;
        cloud.collision = true;
        cloud.bursts = {{0.0f, count}};
        o.AddComponent<FartParticle>();
        o.SetActive(true);
        return cloud;
    }
};

TEST_F(People, TheFirstInfectionAnnouncesOnceBindableEventFirst) {
    Person& bob = Listened("Bob");
    for (int i = 0; i < 3; ++i) bob.Infect();
    EXPECT_TRUE(bob.badSmell);
    // Three calls leave one pair of entries: the first sets badSmell, and later calls find it set.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"bad smell Bob", "infected Bob"}));
}

TEST_F(People, AProtectedPersonIsNeverInfected) {
    Person& bob = Listened("Bob");
    bob.Protect();
    bob.Infect();
    // The flag is set although nothing was announced, so badSmell alone does not tell an infected
    // person from a protected one.
    EXPECT_TRUE(bob.badSmell);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(People, ParticleHitsInfectPeopleAndVentsOnceHoweverManyStrike) {
    world.runtime.AddSystem(&particles);
    Listened("Bob", {0, 0, 3});
    // Bob, the vent and the wall each stand 3 units from the clouds on an axis of their own, and
    // their colliders are centred at the clouds' height of 1. At 10 units per second the particles
    // need less than 0.3 seconds.
    engine::SceneObject& ventObject = At("Vent", {3, 1, 0});
    ventObject.AddComponent<engine::BoxCollider>();
    engine::Physics::SyncTransforms();
    Vent& vent = ventObject.AddComponent<Vent>();
    vent.onActive.AddListener([] { Log().Add("vent"); });
    engine::SceneObject& wall = At("Wall", {-3, 1, 0});
    wall.AddComponent<engine::BoxCollider>();
    engine::Physics::SyncTransforms();
    Cloud({0, 0, 1}, 20);
    Cloud({1, 0, 0}, 20);
    Cloud({-1, 0, 0}, 20);  // the wall carries nothing to infect

    EXPECT_TRUE(vent.CanBeInfected());
    world.RunFrames(30);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"bad smell Bob", "infected Bob", "vent"}));
    EXPECT_FALSE(vent.CanBeInfected());
    vent.Infect();
    EXPECT_EQ(Log().Count("vent"), 1);
}

TEST_F(People, StartPlaysTheStartAnimationOnTheFirstControllerBelowThePerson) {
    struct Case {
        const char* startAnimation;
        const char* playing;
    };
    for (Case c : {Case{"AskForHelp", "AskForHelp"}, Case{"", ""}}) {
        SCOPED_TRACE(c.startAnimation);
        engine::SceneObject& root = At("Person", {});
        // The person must not become active before startAnimation is set and the body with its
        // controller hangs below it.
        root.SetActive(false);
        engine::SceneObject& body = At("Body", {}, &root);
        auto& animator = body.AddComponent<engine::Animator>();
        body.AddComponent<Brindle::AnimatorController>().animator = &animator;
        root.AddComponent<Person>().startAnimation = c.startAnimation;
        root.SetActive(true);
        // The animation begins with the first frame, not when the object is switched on. An empty
        // name leaves the animator without a state.
        world.Frame();
        EXPECT_EQ(animator.CurrentStateName(), c.playing);
    }
}

TEST_F(People, ThePeopleControllerCountsThePeopleOfTheSceneAtItsCreationOnly) {
    Person& bob = SpawnPerson("Bob", {});
    Person& ann = SpawnPerson("Ann", {});
    engine::SceneObject& away = At("Away", {});
    away.SetActive(false);
    Person& hidden = SpawnPerson("Hidden", {}, &away);
    // The list is taken when the component is added, so Late, spawned afterwards, is missing from
    // it, and so is Hidden, whose parent is inactive.
    auto& controller = At("People", {}).AddComponent<Brindle::PeopleController>();
    Person& late = SpawnPerson("Late", {});

    EXPECT_EQ(controller.people, (std::vector<Person*>{&bob, &ann}));
    bob.Infect();
    bob.Infect();
    ann.Infect();
    late.Infect();
    hidden.Infect();
    // Bob's second call adds nothing, and Late and Hidden do not count although they were infected
    // too.
    EXPECT_EQ(controller.InfectedPeople(), 2);
}

}  // namespace
