/*
 * Checks the collision world directly, without scene objects: ray and overlap queries, contact
 * events, and the motion of bodies. The query tests on a crowded random level compare each answer
 * with a slower independent one, by trying every collider or by marching along the ray. The
 * remaining tests set up a few colliders whose answers can be worked out by hand. Changes are made
 * between steps, Step advances the world, and the events read afterwards are those of that step
 * alone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/RayIntersection.h"
#include "tests/engine/physics/BareWorld.h"
#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <vector>

using namespace engine;
using physics_test::MarchToEntry;
using physics_test::RandomSolids;
using physics_test::BareWorld;

namespace {

// Distance from a point to the collider's solid in world space, negative inside. It is the
// yardstick for raycasts because it shares no code path with IntersectRay in this file.
float SolidDistance(const PhysicsCollider& c, Vec3 p) {
    switch (c.Kind()) {
        case ShapeKind::BOX: return SignedDistance(c.WorldBox(), p);
        case ShapeKind::SPHERE: return SignedDistance(c.WorldSphere(), p);
        case ShapeKind::CAPSULE: return SignedDistance(c.WorldCapsule(), p);
    }
    // Reached only for a kind outside the three cases; infinity can never win the minimum in
    // UnionDistance.
    return INFINITY;
}

// A level of overlapping boxes, balls and capsules over four layers, some of them triggers.
class CrowdedWorld : public ::testing::Test {
protected:
    // Lets layers 0, 1 and 2 through. Layer 3 is populated too, so a query that ignored the mask
    // would return colliders the reference leaves out.
    static constexpr uint32_t kMask = 0b0111;

    // Kind, layer and trigger flag cycle with periods 3, 4 and 7, so they mix rather than
    // coincide. Of the 40 colliders 6 are triggers and 10 lie on layer 3, with 2 being both, which
    // leaves 26 eligible ones.
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            ShapeDesc s;
            s.kind = static_cast<ShapeKind>(i % 3);
            s.size = {random.Uniform(0.1f, 3), random.Uniform(0.1f, 3), random.Uniform(0.1f, 3)};
            s.radius = random.Uniform(0.1f, 1.2f);
            // The ranges allow a height smaller than twice the radius, so capsules too short for
            // both round ends are in the crowd as well.
            s.height = random.Uniform(0.0f, 4.0f);
            // Taken from i % 5 rather than from i % 3 alone: capsules are the ones with i % 3 ==
            // 2, so they would otherwise all get direction 2. This way 2, 5 and 11 give directions
            // 2, 0 and 1.
            s.direction = i % 5 % 3;
            s.center = random.InCube(0.5f);
            ColliderDesc desc;
            desc.shape = s;
            desc.pose = {random.InCube(8), random.Rotation(), {random.Uniform(0.5f, 2), random.Uniform(0.5f, 2),
                                                                  random.Uniform(0.5f, 2)}};
            desc.layer = i % 4;
            desc.isTrigger = i % 7 == 0;
            colliders.push_back(t.world.CreateCollider(desc));
        }
    }
    // States the rule the queries are held to: solid, and on a layer whose bit is set in the mask.
    // A collider on layer 3 fails because 0b0111 >> 3 is 0.
    bool Eligible(const PhysicsCollider& c) const { return !c.IsTrigger() && ((kMask >> c.Layer()) & 1u); }
    // Signed distance to all eligible solids taken as one: zero or less means the point touches or
    // is inside at least one. With no eligible collider it stays infinite.
    float UnionDistance(Vec3 p) const {
        float d = INFINITY;
        for (const PhysicsCollider* c : colliders) {
            if (Eligible(*c)) d = std::min(d, SolidDistance(*c, p));
        }
        return d;
    }
    // The nearest entry over every eligible collider, by the primitive tests alone.
    const PhysicsCollider* Reference(Vec3 o, Vec3 d, float maxDistance, RayIntersection& best) const {
        const PhysicsCollider* found = nullptr;
        for (const PhysicsCollider* c : colliders) {
            RayIntersection hit;
            // The first hit is taken as it is, since best holds nothing to compare with yet. On
            // equal distances the earlier collider stays, and best is left untouched when nothing
            // is hit.
            if (Eligible(*c) && c->IntersectRay(o, d, maxDistance, hit) && (!found || hit.distance < best.distance)) {
                found = c;
                best = hit;
            }
        }
        return found;
    }

    BareWorld t;
    RandomSolids random{31};
    // In creation order. The tests compare these pointers with the ones queries return, so
    // identity matters and none is destroyed during a test.
    std::vector<PhysicsCollider*> colliders;
};

}  // namespace

// Holds each raycast to two references. Trying every collider must give the same collider and
// distance, which tests the search; marching through the distance field must agree on where solid
// begins, which also tests the primitive ray tests that both raycast and Reference might get wrong
// alike.
TEST_F(CrowdedWorld, RaycastAgreesWithMarchAndWithEveryColliderTried) {
    constexpr float kStep = 4e-3f, kTolerance = 8e-3f;
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec3 origin = random.InCube(11);
        // Origins inside a solid or nearly touching one are skipped, because there is no clear
        // entry from outside to compare.
        if (UnionDistance(origin) <= 0.01f) continue;
        // Odd rays go anywhere; even ones aim within a small offset of a collider's centre, so
        // that plenty of them hit.
        Vec3 dir = i % 2 ? random.UnitVector()
                         : (colliders[i % colliders.size()]->WorldCenter() + random.InCube(0.5f) - origin).Normalized();
        // One ray in ten has no limit, which exercises the largest float as a distance.
        float maxDistance = i % 10 == 9 ? FLT_MAX : random.Uniform(1, 20);

        RaycastHit hit;
        bool found = t.world.Raycast(origin, dir, maxDistance, kMask, hit);
        RayIntersection best;
        const PhysicsCollider* expected = Reference(origin, dir.Normalized(), maxDistance, best);
        ASSERT_EQ(found, expected != nullptr) << "ray " << i;
        if (found) {
            ++hits;
            ASSERT_EQ(hit.physicsCollider, expected) << "ray " << i;
            ASSERT_FLOAT_EQ(hit.distance, best.distance);
            ASSERT_LT(Vec3::Distance(hit.point, origin + dir * best.distance), 1e-4f);
        }
        // Marching evaluates the distance to all eligible colliders at many points, so only every
        // eighth ray pays for it.
        if (i % 8 != 0) continue;
        float marchLength = std::min(maxDistance, 40.0f);
        auto sd = [&](Vec3 p) { return UnionDistance(p); };
        auto entry = MarchToEntry(sd, origin, dir, marchLength, kStep, kTolerance);
        if (entry) {
            ASSERT_TRUE(found) << "missed an entry at " << *entry << " (ray " << i << ")";
            // The march advances in steps, so its entry may differ slightly from the exact one; a
            // hit later than that by more than a step would mean a nearer surface was overlooked.
            ASSERT_LE(hit.distance, *entry + kStep);
        }
        if (found && hit.distance <= marchLength) {
            // The reverse direction: a reported hit has to lie on the surface of the union, where
            // the distance is zero.
            ASSERT_NEAR(UnionDistance(hit.point), 0.0f, kTolerance) << "hit in empty space (ray " << i << ")";
            // Nothing solid may be entered before the hit. The march stops a tolerance short of
            // it, so the hit surface itself is not counted.
            ASSERT_FALSE(MarchToEntry(sd, origin, dir, hit.distance - kTolerance, kStep, 0.0f)) << "ray " << i;
        }
    }
    // Guards against a level or a change of aim that leaves nearly all rays missing, when the
    // checks above would prove little.
    EXPECT_GT(hits, 1000);
}

// A fan has to give the same answers as separate raycasts, ray by ray, including what it writes
// for rays that miss.
TEST_F(CrowdedWorld, FanAnswersEachRayAsASingleRaycastDoes) {
    std::vector<Vec3> dirs;
    // A full turn in steps of one degree. Both 0 and 360 are included, so two rays point
    // practically the same way.
    for (int a = 0; a <= 360; ++a) dirs.push_back(Quat::AngleAxis(float(a), Vec3::Up()) * Vec3::Forward());
    // Directions of length 0.5 to 3 scattered over the sphere; distances must still come out in
    // world units rather than multiples of the direction.
    for (int i = 0; i < 200; ++i) dirs.push_back(random.UnitVector() * random.Uniform(0.5f, 3));
    std::vector<RaycastHit> fan(dirs.size());
    for (int n = 0; n < 30; ++n) {
        Vec3 origin = random.InCube(9);
        float range = n % 5 == 4 ? FLT_MAX : random.Uniform(2, 14);
        int hitCount = t.world.RaycastFan(origin, dirs, range, kMask, fan);
        int expectedHits = 0;
        for (size_t i = 0; i < dirs.size(); ++i) {
            RaycastHit single;
            bool found = t.world.Raycast(origin, dirs[i], range, kMask, single);
            expectedHits += found;
            // A miss must overwrite its slot with a null collider. The same fan vector is reused
            // for all origins, so an untouched slot would show the hit of an earlier round.
            ASSERT_EQ(fan[i].physicsCollider, found ? single.physicsCollider : nullptr) << "origin " << n << " ray " << i;
            if (found) {
                ASSERT_FLOAT_EQ(fan[i].distance, single.distance);
                ASSERT_EQ(fan[i].normal, single.normal);
            } else if (range < FLT_MAX) {
                // A ray that misses reports the end of its range: with range 5, distance 5 and a
                // point 5 units along the normalised direction. Endless rays are left out, since
                // their end is not a usable point.
                ASSERT_EQ(fan[i].distance, range);
                ASSERT_LT(Vec3::Distance(fan[i].point, origin + dirs[i].Normalized() * range), 1e-4f);
            }
        }
        EXPECT_EQ(hitCount, expectedHits);
    }
}

TEST_F(CrowdedWorld, OverlapBoundsFindsEveryEligibleColliderInTheBox) {
    // Room for more than the 40 colliders that exist, so the first query of each round cannot be
    // cut short.
    PhysicsCollider* buffer[64];
    for (int i = 0; i < 200; ++i) {
        Vec3 c = random.InCube(10), h{random.Uniform(0, 4), random.Uniform(0, 4), random.Uniform(0, 4)};
        Aabb box{c - h, c + h};
        int n = t.world.OverlapBounds(box, kMask, buffer, 64);
        std::vector<PhysicsCollider*> found(buffer, buffer + n), expected;
        // The reference tests each collider's world bounds against the box, not its exact shape,
        // which is all OverlapBounds promises here.
        for (PhysicsCollider* col : colliders)
            if (Eligible(*col) && col->Bounds().Overlaps(box)) expected.push_back(col);
        // The order of results is not part of the contract, so both lists are sorted before they
        // are compared.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(found, expected) << "box " << i;
        // With one slot too few the count must be the buffer's size, not the number that would
        // have matched. The condition keeps that size at 1 or more.
        if (n > 1) {
            ASSERT_EQ(t.world.OverlapBounds(box, kMask, buffer, n - 1), n - 1);
        }
    }
}

TEST(PhysicsWorldQueries, LayerMaskSelectsWhatRaysAndOverlapsSee) {
    BareWorld t;
    PhysicsCollider* near = t.Box({0, 0, 5}, {1, 1, 1}, Quat::Identity(), 0);
    PhysicsCollider* middle = t.Box({0, 0, 10}, {1, 1, 1}, Quat::Identity(), 3);
    PhysicsCollider* far = t.Ball({0, 0, 15}, 0.5f, 5);
    // rayHit is the nearest collider the mask lets through, null for none; overlapCount is how
    // many of the three pass the mask.
    struct Case { uint32_t mask; PhysicsCollider* rayHit; int overlapCount; };
    const Case kCases[] = {
        {kAllLayers, near, 3},
        {1u << 3, middle, 1},
        {1u << 5, far, 1},
        {(1u << 3) | (1u << 5), middle, 2},
        {1u << 1, nullptr, 0},
        {0u, nullptr, 0},
    };
    for (const Case& c : kCases) {
        RaycastHit hit;
        bool found = t.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit);
        // On a miss hit is not consulted at all, whereas the fan below is expected to write a null
        // collider itself.
        EXPECT_EQ(found ? hit.physicsCollider : nullptr, c.rayHit) << "mask " << c.mask;
        RaycastHit fan[1];
        Vec3 dir[1] = {{0, 0, 1}};
        t.world.RaycastFan({0, 0, 0}, dir, 100, c.mask, fan);
        EXPECT_EQ(fan[0].physicsCollider, c.rayHit) << "mask " << c.mask;
        PhysicsCollider* buffer[4] = {};
        // The sphere reaches from z = 4 to z = 16 and so touches all three, leaving the mask alone
        // to decide the count.
        EXPECT_EQ(t.world.OverlapSphere({0, 0, 10}, 6, c.mask, buffer, 4), c.overlapCount) << "mask " << c.mask;
    }
}

// Both triggers lie between the origin and the wall, so a query that stopped at triggers would
// answer with the ball's near side at 1.5 instead of the wall's at 5.5.
TEST(PhysicsWorldQueries, QueriesLookThroughTriggers) {
    BareWorld t;
    t.Box({0, 0, 3}, {4, 4, 1}, Quat::Identity(), 0, true);
    t.Ball({0, 0, 2}, 0.5f, 0, true);
    PhysicsCollider* wall = t.Box({0, 0, 6}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(t.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.physicsCollider, wall);
    EXPECT_FLOAT_EQ(hit.distance, 5.5f);
    RaycastHit fan[1];
    Vec3 dir[1] = {{0, 0, 1}};
    EXPECT_EQ(t.world.RaycastFan({0, 0, 0}, dir, 100, kAllLayers, fan), 1);
    EXPECT_EQ(fan[0].physicsCollider, wall);
    PhysicsCollider* buffer[4] = {};
    // The sphere reaches z = 6, past the wall's near face at 5.5, and overlaps both triggers,
    // which must not be counted.
    ASSERT_EQ(t.world.OverlapSphere({0, 0, 3}, 3, kAllLayers, buffer, 4), 1);
    EXPECT_EQ(buffer[0], wall);
}

TEST(PhysicsWorldQueries, OverlapSphereWritesNoMoreThanItIsAllowed) {
    BareWorld t;
    for (int i = 0; i < 5; ++i) t.Ball({float(i) * 0.1f, 0, 0}, 0.2f);
    // A recognisable non-null value that is only compared, not dereferenced; it marks slots the
    // query has not written.
    PhysicsCollider* sentinel = reinterpret_cast<PhysicsCollider*>(0x1);
    PhysicsCollider* buffer[6] = {sentinel, sentinel, sentinel, sentinel, sentinel, sentinel};
    struct Case { int size; int written; };
    // All five balls lie within the sphere, so the count is the smaller of the buffer size and 5.
    // Size 0 must write nothing, and size 6 must leave the last slot alone.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{6, 5}}) {
        std::fill(std::begin(buffer), std::end(buffer), sentinel);
        ASSERT_EQ(t.world.OverlapSphere({0, 0, 0}, 1, kAllLayers, buffer, c.size), c.written) << "size " << c.size;
        for (int i = 0; i < c.written; ++i) EXPECT_NE(buffer[i], sentinel);
        for (int i = c.written; i < 6; ++i) EXPECT_EQ(buffer[i], sentinel) << "slot " << i << " of size " << c.size;
    }
    // A null buffer yields 0 even though the size claims three slots.
    EXPECT_EQ(t.world.OverlapSphere({0, 0, 0}, 1, kAllLayers, static_cast<PhysicsCollider**>(nullptr), 3), 0);
}

TEST(PhysicsWorldQueries, EndlessRaysReachFarColliders) {
    BareWorld t;
    PhysicsCollider* far = t.Box({1000, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(t.world.Raycast({-5000, 0, 0}, {1, 0, 0}, FLT_MAX, kAllLayers, hit));
    EXPECT_EQ(hit.physicsCollider, far);
    // From -5000 to the near face at 999.5 is 5999.5. The tolerance leaves room for float rounding
    // at this magnitude.
    EXPECT_NEAR(hit.distance, 5999.5f, 1e-2f);
    // Three misses: facing away, a zero direction that cannot be normalised, and a limit of 5999
    // that ends just before the face.
    EXPECT_FALSE(t.world.Raycast({-5000, 0, 0}, {-1, 0, 0}, FLT_MAX, kAllLayers, hit));
    EXPECT_FALSE(t.world.Raycast({-5000, 0, 0}, {0, 0, 0}, FLT_MAX, kAllLayers, hit)) << "no direction";
    EXPECT_FALSE(t.world.Raycast({-5000, 0, 0}, {1, 0, 0}, 5999, kAllLayers, hit)) << "one unit short";
}

TEST(PhysicsWorldQueries, QueriesFollowMovedColliders) {
    BareWorld t;
    PhysicsCollider* box = t.Box({0, 0, 5}, {1, 1, 1});
    // No step follows the move, so the queries below have to see the new pose straight away.
    t.MoveTo(box, {0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(t.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_FLOAT_EQ(hit.distance, 19.5f);
    PhysicsCollider* buffer[1];
    // The box must also be gone from its old place, not merely found at the new one.
    EXPECT_EQ(t.world.OverlapSphere({0, 0, 5}, 1, kAllLayers, buffer, 1), 0);
    t.world.DestroyCollider(box);
    EXPECT_FALSE(t.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
}

// --- Contacts ----------------------------------------------------------------------------

TEST(PhysicsWorldContacts, TriggerEntryAndExitFireOncePerPair) {
    BareWorld t;
    PhysicsCollider* area = t.Box({0, 0, 0}, {2, 2, 2}, Quat::Identity(), 0, true);
    PhysicsCollider* ball = t.Ball({5, 0, 0}, 0.5f);
    // -1 stands for not yet seen, which lets the checks in the loop catch a second entry or exit.
    int enteredAt = -1, exitedAt = -1;
    for (int step = 0; step <= 100; ++step) {
        t.MoveTo(ball, {5.0f - step * 0.1f, 0, 0});
        t.world.Step(0.02f);
        for (const ContactEvent& e : t.world.Events()) {
            EXPECT_EQ(e.a, area);
            EXPECT_EQ(e.b, ball);
            if (e.type == ContactEventType::TRIGGER_ENTER) {
                EXPECT_EQ(enteredAt, -1) << "second entry";
                enteredAt = step;
            } else if (e.type == ContactEventType::TRIGGER_EXIT) {
                EXPECT_EQ(exitedAt, -1) << "second exit";
                exitedAt = step;
            }
        }
    }
    // The ball (radius 0.5) touches the box (half size 1) from x = 1.5 to x = -1.5.
    EXPECT_EQ(enteredAt, 35);
    // Mere touching still counts: at step 65 the ball is at -1.5 and the pair holds, and step 66,
    // at -1.6, is the first one apart.
    EXPECT_EQ(exitedAt, 66);
}

// Every kind of trigger against every kind of mover, swept along x through the trigger at the
// origin: the pair begins on the step the solids first touch and ends on the first step they are
// apart, from where their shapes say they touch.
TEST(PhysicsWorldContacts, TriggersOfEachShapeMeetMoversOfEachShapeWhereTheyTouch) {
    // Each of these helpers sets only the fields its shape uses and leaves the others at their
    // defaults.
    auto box = [](Vec3 size) {
        ShapeDesc s;
        s.kind = ShapeKind::BOX;
        s.size = size;
        return s;
    };
    auto ball = [](float radius) {
        ShapeDesc s;
        s.kind = ShapeKind::SPHERE;
        s.radius = radius;
        return s;
    };
    auto pill = [](float radius, float height, int direction) {
        ShapeDesc s;
        s.kind = ShapeKind::CAPSULE;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    };
    const Quat turned = Quat::Euler(0, 45, 0);
    // Most touch values add the two half extents along x: a box of half size 1 and a ball of 0.5
    // give 1.5, and a lying capsule of height 2 gives 1 + 1. A box turned by 45 degrees leads with
    // its corner, so half its diagonal counts: sqrt(0.5) for size 1, sqrt(2) for size 2. For the
    // ball passing 1.2 above, the radii sum to 1.5 and sqrt(1.5^2 - 1.2^2) = 0.9.
    struct Case { const char* name; ShapeDesc trigger; Quat triggerTurn; ShapeDesc mover; Quat moverTurn; float y; float touch; };
    // `touch`: the mover's centre is within this of the trigger's along x while they touch.
    const Case kCases[] = {
        {"box and ball", box({2, 2, 2}), Quat::Identity(), ball(0.5f), Quat::Identity(), 0, 1.5f},
        {"box and upright capsule", box({2, 2, 2}), Quat::Identity(), pill(0.3f, 2, 1), Quat::Identity(), 0, 1.3f},
        {"box and lying capsule", box({2, 2, 2}), Quat::Identity(), pill(0.3f, 2, 0), Quat::Identity(), 0, 2.0f},
        {"box and box", box({2, 2, 2}), Quat::Identity(), box({1, 1, 1}), Quat::Identity(), 0, 1.5f},
        {"box and turned box", box({2, 2, 2}), Quat::Identity(), box({1, 1, 1}), turned, 0, 1.0f + std::sqrt(0.5f)},
        {"turned box and box", box({2, 2, 2}), turned, box({1, 1, 1}), Quat::Identity(), 0, std::sqrt(2.0f) + 0.5f},
        {"ball and box", ball(1), Quat::Identity(), box({1, 1, 1}), Quat::Identity(), 0, 1.5f},
        {"ball and ball passing above", ball(1), Quat::Identity(), ball(0.5f), Quat::Identity(), 1.2f, 0.9f},
        {"capsule and capsule", pill(1, 4, 2), Quat::Identity(), pill(0.3f, 2, 1), Quat::Identity(), 0, 1.3f},
        {"capsule end and box", pill(0.5f, 3, 0), Quat::Identity(), box({1, 1, 1}), Quat::Identity(), 0, 2.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BareWorld t;
        PhysicsCollider* trigger = t.Add(c.trigger, {0, 0, 0}, c.triggerTurn, 0, true);
        PhysicsCollider* mover = t.Add(c.mover, {-4, c.y, 0}, c.moverTurn);
        // Steps of 0.1 from -4.02, so that no step lands on the touching place itself.
        int entered = -1, exited = -1, events = 0;
        for (int step = 0; step <= 80; ++step) {
            t.MoveTo(mover, {-4.02f + 0.1f * static_cast<float>(step), c.y, 0});
            t.world.Step(0.02f);
            for (const ContactEvent& e : t.world.Events()) {
                ++events;
                EXPECT_EQ(e.a, trigger);
                EXPECT_EQ(e.b, mover);
                if (e.type == ContactEventType::TRIGGER_ENTER) entered = step;
                if (e.type == ContactEventType::TRIGGER_EXIT) exited = step;
            }
        }
        // One entry and one exit in total; a pair that flickered at the edge would add more.
        EXPECT_EQ(events, 2);
        // The first step with x >= -touch. For touch 1.5 that is (4.02 - 1.5) / 0.1 = 25.2,
        // rounded up to 26, where x is -1.42.
        EXPECT_EQ(entered, static_cast<int>(std::ceil((4.02f - c.touch) / 0.1f)));
        // The first step with x > touch: (4.02 + 1.5) / 0.1 = 55.2 gives 56, where x is 1.58.
        EXPECT_EQ(exited, static_cast<int>(std::ceil((4.02f + c.touch) / 0.1f)));
    }
}

// Runs once with the ball destroyed and once with the trigger, since either may be the side that
// vanishes.
TEST(PhysicsWorldContacts, DestroyingEitherSideEndsThePair) {
    for (int destroyTrigger = 0; destroyTrigger < 2; ++destroyTrigger) {
        BareWorld t;
        PhysicsCollider* area = t.Box({0, 0, 0}, {2, 2, 2}, Quat::Identity(), 0, true);
        PhysicsCollider* ball = t.Ball({0, 0, 0}, 0.5f);
        t.world.Step(0.02f);
        ASSERT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), 1);
        PhysicsCollider* gone = destroyTrigger ? area : ball;
        t.world.DestroyCollider(gone);
        // The exit is not expected from DestroyCollider itself but among the events of the
        // following step.
        t.world.Step(0.02f);
        ASSERT_EQ(t.world.Events().size(), 1u);
        const ContactEvent& exit = t.world.Events()[0];
        EXPECT_EQ(exit.type, ContactEventType::TRIGGER_EXIT);
        EXPECT_EQ(exit.a, area);
        EXPECT_EQ(exit.b, ball);
        // The destroyed collider is still asked for its state here, and the event above still
        // points at it, so its memory has to outlast the step that reports the exit.
        EXPECT_FALSE(gone->InWorld());
        t.world.Step(0.02f);
        EXPECT_TRUE(t.world.Events().empty());
    }
}

TEST(PhysicsWorldContacts, WhichPairsReportContacts) {
    // Serves purely as an identity shared by two colliders. No object lives at that address, so
    // the world must not look inside it.
    SceneObject* sameObject = reinterpret_cast<SceneObject*>(0x10);
    struct Case { const char* what; bool firstTrigger; bool secondTrigger; int firstLayer; int secondLayer;
                  bool oneObject; bool ignoreLayers; int entries; };
    const Case kCases[] = {
        {"trigger and solid", true, false, 0, 0, false, false, 1},
        {"two triggers", true, true, 0, 0, false, false, 1},
        {"two static solids", false, false, 0, 0, false, false, 0},
        {"trigger and solid of one object", true, false, 0, 0, true, false, 0},
        {"layers that ignore each other", true, false, 1, 2, false, true, 0},
        {"other layers still meet", true, false, 1, 1, false, true, 1},
    };
    for (const Case& c : kCases) {
        BareWorld t;
        if (c.ignoreLayers) t.world.IgnoreLayerCollision(1, 2);
        ColliderDesc first, second;
        // Neither collider is given a pose, so they share the default one and overlap; the flags,
        // layers and owner alone decide whether the pair is reported.
        first.shape.size = {2, 2, 2};
        first.isTrigger = c.firstTrigger;
        first.layer = c.firstLayer;
        second.shape.kind = ShapeKind::SPHERE;
        second.isTrigger = c.secondTrigger;
        second.layer = c.secondLayer;
        if (c.oneObject) first.object = second.object = sameObject;
        t.world.CreateCollider(first);
        t.world.CreateCollider(second);
        t.world.Step(0.02f);
        // Two static solids yield no trigger entry although they overlap, and so do colliders of
        // one object.
        EXPECT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), c.entries) << c.what;
    }
}

TEST(PhysicsWorldContacts, IgnoringLayersEndsAndRestoringBeginsTheirPairs) {
    BareWorld t;
    t.Box({0, 0, 0}, {2, 2, 2}, Quat::Identity(), 1, true);
    t.Ball({0, 0, 0}, 0.5f, 2);
    t.world.Step(0.02f);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), 1);
    t.world.IgnoreLayerCollision(1, 2);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
    EXPECT_TRUE(t.world.GetIgnoreLayerCollision(2, 1));
    t.world.Step(0.02f);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_EXIT), 1);
    // Passing false lifts the rule. The colliders have not moved, yet the next step reports a new
    // entry.
    t.world.IgnoreLayerCollision(1, 2, false);
    t.world.Step(0.02f);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), 1);
}

TEST(PhysicsWorldContacts, SwitchingToTriggerEndsTheOldPair) {
    BareWorld t;
    PhysicsCollider* area = t.Box({0, 0, 0}, {2, 2, 2}, Quat::Identity(), 0, true);
    t.Ball({0, 0, 0}, 0.5f);
    t.world.Step(0.02f);
    // Now both are static solids, which do not pair, so the running trigger pair has to end
    // although the two still overlap.
    t.world.SetTrigger(area, false);
    t.world.Step(0.02f);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_EXIT), 1);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), 0) << "two static solids do not pair";
    t.world.SetTrigger(area, true);
    t.world.Step(0.02f);
    EXPECT_EQ(t.Count(ContactEventType::TRIGGER_ENTER), 1);
}

TEST(PhysicsWorldContacts, FallingBodyReportsOneCollisionEntry) {
    BareWorld t;
    PhysicsCollider* floor = t.Box({0, -0.5f, 0}, {10, 1, 10});
    PhysicsCollider* ball = t.Ball({0, 2, 0}, 0.5f);
    t.world.SetBody(ball, BodyType::DYNAMIC, 1.0f);
    int entries = 0;
    for (int step = 0; step < 150; ++step) {
        t.world.Step(0.02f);
        for (const ContactEvent& e : t.world.Events()) {
            // Only entries are expected of solid contacts: three seconds of falling, landing and
            // resting must bring no other type of event.
            ASSERT_EQ(e.type, ContactEventType::COLLISION_ENTER);
            ++entries;
            EXPECT_EQ(e.a, floor);
            EXPECT_EQ(e.b, ball);
            // The normal points from b towards a, here from the ball to the floor. PhysicsSystem
            // hands each side its own view, which is why the ball there sees it pointing up.
            EXPECT_LT(e.normal.y, -0.99f) << "from the ball down towards the floor";
            // The velocity of a minus that of b: the floor's zero minus a falling ball's negative
            // y is positive.
            EXPECT_GT(e.relativeVelocity.y, 1.0f) << "floor's minus the falling ball's";
        }
    }
    EXPECT_EQ(entries, 1);
    EXPECT_NEAR(ball->GetPose().position.y, 0.5f, 0.05f);
    // The cached world shape has to move together with the pose, or queries would see the ball
    // where it started.
    EXPECT_NEAR(ball->WorldSphere().center.y, 0.5f, 0.05f);
}

// --- Bodies ------------------------------------------------------------------------------

TEST(PhysicsWorldBodies, ForceModesAndMass) {
    // The same push means four things: force is divided by mass and multiplied by time (1 / 2 *
    // 0.02 = 0.01), acceleration skips the mass (0.02), impulse skips the time (0.5), and a
    // velocity change is taken as it is (1).
    struct Case { ForceMode mode; float expectedVx; };
    // Mass 2, a push of 1 along x, one step of 0.02 s.
    const Case kCases[] = {
        {ForceMode::FORCE, 1.0f / 2.0f * 0.02f},
        {ForceMode::ACCELERATION, 0.02f},
        {ForceMode::IMPULSE, 0.5f},
        {ForceMode::VELOCITY_CHANGE, 1.0f},
    };
    for (const Case& c : kCases) {
        BareWorld t;
        PhysicsCollider* ball = t.Ball({0, 0, 0}, 0.5f);
        t.world.SetBody(ball, BodyType::DYNAMIC, 2.0f, false);
        t.world.AddForce(ball, {1, 0, 0}, c.mode);
        t.world.Step(0.02f);
        EXPECT_NEAR(t.world.Velocity(ball).x, c.expectedVx, 1e-5f) << int(c.mode);
        // No force is added before this step, so the velocity has to stay as it was: a force left
        // over would raise it, and damping would lower it.
        t.world.Step(0.02f);
        EXPECT_NEAR(t.world.Velocity(ball).x, c.expectedVx, 1e-5f) << "forces last one step; mode " << int(c.mode);
    }
}

TEST(PhysicsWorldBodies, ForcesMoveOnlyDynamicBodies) {
    BareWorld t;
    PhysicsCollider* wall = t.Box({0, 0, 0}, {1, 1, 1});
    PhysicsCollider* platform = t.Box({5, 0, 0}, {1, 1, 1});
    t.world.SetBody(platform, BodyType::KINEMATIC);
    // The wall has no body and the platform a kinematic one; pushes and set velocities must be
    // ignored for both.
    for (PhysicsCollider* c : {wall, platform}) {
        t.world.AddForce(c, {0, 100, 0}, ForceMode::VELOCITY_CHANGE);
        t.world.SetVelocity(c, {0, 100, 0});
    }
    t.world.Step(0.02f);
    EXPECT_EQ(wall->GetPose().position, Vec3(0, 0, 0));
    EXPECT_EQ(platform->GetPose().position, Vec3(5, 0, 0));
    EXPECT_EQ(t.world.Velocity(wall), Vec3());
}

TEST(PhysicsWorldBodies, GravityPullsBodiesThatUseIt) {
    BareWorld t;
    EXPECT_EQ(t.world.Gravity(), Vec3(0, -9.81f, 0));
    PhysicsCollider* falling = t.Ball({0, 10, 0}, 0.5f);
    PhysicsCollider* floating = t.Ball({5, 10, 0}, 0.5f);
    PhysicsCollider* platform = t.Box({10, 10, 0}, {1, 1, 1});
    t.world.SetBody(falling, BodyType::DYNAMIC);
    t.world.SetBody(floating, BodyType::DYNAMIC, 1.0f, false);
    t.world.SetBody(platform, BodyType::KINEMATIC);
    for (int i = 0; i < 50; ++i) t.world.Step(0.02f);
    // One second of semi-implicit Euler: 9.81 * 0.02^2 * (1 + ... + 50).
    EXPECT_NEAR(falling->GetPose().position.y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-2f);
    // 50 steps of 0.02 s add up to one second, so the speed equals the gravity figure.
    EXPECT_NEAR(t.world.Velocity(falling).y, -9.81f, 1e-3f);
    // Compared exactly: without gravity nothing may be added to the height, not even a rounding
    // error.
    EXPECT_EQ(floating->GetPose().position.y, 10.0f);
    EXPECT_EQ(platform->GetPose().position.y, 10.0f);

    t.world.SetGravity({0, 5, 0});
    EXPECT_EQ(t.world.Gravity(), Vec3(0, 5, 0));
    t.world.Step(0.02f);
    // One step under the new gravity adds 5 * 0.02 = 0.1 to the downward speed already gained.
    EXPECT_NEAR(t.world.Velocity(falling).y, -9.81f + 0.1f, 1e-3f);
    EXPECT_EQ(t.world.Velocity(floating).y, 0.0f);
}

TEST(PhysicsWorldBodies, MovePositionTakesEffectInTheStep) {
    BareWorld t;
    PhysicsCollider* platform = t.Box({0, 0, 0}, {1, 1, 1});
    PhysicsCollider* crate = t.Box({10, 0, 0}, {1, 1, 1});
    t.world.SetBody(platform, BodyType::KINEMATIC);
    t.world.SetBody(crate, BodyType::DYNAMIC, 1.0f, false);
    t.world.MovePosition(platform, {0.1f, 0, 0});
    t.world.MovePosition(crate, {10, 2, 0});
    t.world.MoveRotation(crate, Quat::Euler(0, 90, 0));
    // The move is a request that waits for the step, unlike BareWorld's MoveTo, which the query
    // tests rely on at once.
    EXPECT_EQ(platform->GetPose().position, Vec3(0, 0, 0)) << "nothing moves before the step";
    t.world.Step(0.02f);
    EXPECT_EQ(platform->GetPose().position, Vec3(0.1f, 0, 0));
    // The distance of 0.1 covered in 0.02 s makes 5 units per second.
    EXPECT_NEAR(t.world.Velocity(platform).x, 5.0f, 1e-3f) << "a kinematic body moves with the velocity of its move";
    // The dynamic crate is placed at the requested pose as well; with gravity off nothing pulls it
    // away again.
    EXPECT_NEAR(crate->GetPose().position.y, 2.0f, 1e-5f);
    EXPECT_LT(Quat::Angle(crate->GetPose().rotation, Quat::Euler(0, 90, 0)), 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(t.world.Raycast({10, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    // The crate is 1 high and centred at y = 2, so the ray from above meets its top at 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f) << "queries see the body where the step left it";
}

TEST(PhysicsWorldBodies, KinematicBodyPushesWhatItSweepsInto) {
    BareWorld t;
    PhysicsCollider* pusher = t.Box({0, 0.5f, 0}, {1, 1, 1});
    PhysicsCollider* crate = t.Box({1.5f, 0.5f, 0}, {1, 1, 1});
    t.world.SetBody(pusher, BodyType::KINEMATIC);
    // Gravity is off, so the crate needs no floor and moves only when pushed.
    t.world.SetBody(crate, BodyType::DYNAMIC, 1.0f, false);
    int entries = 0;
    for (int i = 1; i <= 25; ++i) {
        // Moves 0.04 a step, from 0 to 1. The facing sides start 0.5 apart, so they meet around
        // step 13, where the pusher is at 0.52.
        t.world.MovePosition(pusher, {i * 0.04f, 0.5f, 0});
        t.world.Step(0.02f);
        entries += t.Count(ContactEventType::COLLISION_ENTER);
    }
    // At the end the pusher's leading face is at x = 1.5, so a crate of half size 0.5 that was not
    // passed through must be centred beyond 2.
    EXPECT_GT(crate->GetPose().position.x, 2.0f);
    // The contact is renewed by pushing step after step but must be reported as a single entry.
    EXPECT_EQ(entries, 1);
}
