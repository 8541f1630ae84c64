// The world's grid of bounds as colliders come, move, grow, turn into bodies and go: every bounds
// query, overlap and fan must keep giving exactly what trying every collider gives.

#include "engine/physics/PlaneGrid.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayIntersection.h"
#include "tests/engine/physics/BareWorld.h"
#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using physics_test::BareWorld;
using physics_test::RandomSolids;

namespace {

constexpr uint32_t kMask = 1u << 0;

// The filter the expected answers go through, matching what the world's queries must leave out:
// colliders out of the world, triggers, and layers outside the mask. The shift needs a layer below
// 32.
bool Seen(const PhysicsCollider* c) { return c->InWorld() && !c->IsTrigger() && ((kMask >> c->Layer()) & 1u) != 0; }

// Keeps a world and, in `live`, the colliders put into it. A phase changes both, then Check asks
// the world random questions and answers each again by looping over `live`. Whatever destroys a
// collider must also drop it from `live`, since the loops read through every pointer there. All
// placing and querying draws on one seeded generator, so an extra draw anywhere shifts everything
// after it.
class Churn {
public:
    Churn() : random(7) {
        // A ground far bigger than a cell, a wall across many cells, and the rest small.
        live.push_back(t.Box({0, -0.5f, 0}, {400, 1, 400}));
        live.push_back(t.Box({0, 1, 10}, {60, 2, 0.5f}));
        for (int i = 0; i < 300; ++i) AddOne();
    }

    Vec3 Spot() { return {random.Uniform(-30, 30), random.Uniform(0, 2), random.Uniform(-30, 30)}; }

    void AddOne() {
        PhysicsCollider* c = nullptr;
        // The count before the push picks the kind, so in the first 302 colliders an index tells
        // the shape: 4 is a wall turned about the vertical, 5 a freely rotated box, 6 a capsule, 7
        // a ball.
        switch (live.size() % 4) {
            case 0: c = t.Box(Spot(), {random.Uniform(0.2f, 8), 2, random.Uniform(0.2f, 1)}, Quat::Euler(0, random.Uniform(0, 180), 0)); break;
            case 1: c = t.Box(Spot(), {random.Uniform(0.2f, 3), random.Uniform(0.2f, 3), random.Uniform(0.2f, 3)}, random.Rotation()); break;
            case 2: c = t.Pill(Spot(), 0.3f, 1.8f); break;
            // Some balls are made to be ignored: 39 goes on layer 1, 47 is a trigger, and 3 is
            // both.
            default: c = t.Ball(Spot(), random.Uniform(0.1f, 1.5f), live.size() % 9 == 3 ? 1 : 0, live.size() % 11 == 3); break;
        }
        live.push_back(c);
    }

    // Checks every query against trying every live collider.
    void Check(const std::string& phase) {
        SCOPED_TRACE(phase);
        // Room beyond the live count keeps results from being cut short and lets a collider
        // reported twice show up as a mismatch.
        std::vector<PhysicsCollider*> buffer(live.size() + 8);
        for (int q = 0; q < 40; ++q) {
            Vec3 at = Spot();
            // Every eighth ball may reach a radius of 40, enough to cover most of the area the
            // solids are strewn over.
            float r = random.Uniform(0.1f, q % 8 == 0 ? 40.0f : 6.0f);
            Sphere ball{at, r};
            int n = t.world.OverlapSphere(at, r, kMask, buffer.data(), static_cast<int>(buffer.size()));
            ExpectSame(buffer, n, [&](const PhysicsCollider* c) { return c->Overlaps(ball); }, "ball " + std::to_string(q));

            Vec3 half{random.Uniform(0.1f, 10), random.Uniform(0.1f, 2), random.Uniform(0.1f, 10)};
            Aabb box{at - half, at + half};
            n = t.world.OverlapBounds(box, kMask, buffer.data(), static_cast<int>(buffer.size()));
            // Expected by bounds, not by solid: a rotated box counts even where only its bounds
            // touch the query.
            ExpectSame(buffer, n, [&](const PhysicsCollider* c) { return c->Bounds().Overlaps(box); }, "box " + std::to_string(q));

            CheckFan(at, q);
        }
    }

    void CheckFan(Vec3 origin, int q) {
        std::vector<Vec3> dirs;
        float facing = random.Uniform(0, 360);
        // Every fifth fan is tipped by 3 degrees; the others are level.
        float tip = q % 5 == 0 ? 3.0f : 0.0f;
        Vec3 forward = Quat::Euler(tip, facing, 0) * Vec3::Forward();
        for (float a = -60; a <= 60; a += 2) {
            float s = std::sin(a * kDeg2Rad), c = std::cos(a * kDeg2Rad);
            // Turns `forward` about the vertical and keeps its y, so all 61 rays share one slope.
            dirs.push_back({forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s});
        }
        const float range = q % 7 == 0 ? 200.0f : 12.0f;
        std::vector<RaycastHit> hits(dirs.size());
        t.world.RaycastFan(origin, dirs, range, kMask, hits);
        for (size_t i = 0; i < dirs.size(); ++i) {
            Vec3 d = dirs[i].Normalized();
            const PhysicsCollider* expected = nullptr;
            RayIntersection best;
            for (const PhysicsCollider* c : live) {
                RayIntersection hit;
                if (!Seen(c) || !c->IntersectRay(origin, d, expected ? best.distance : range, hit)) continue;
                // An equal distance goes to the lower Id, the tie rule the fan is held to.
                if (!expected || hit.distance < best.distance || (hit.distance == best.distance && c->Id() < expected->Id())) {
                    expected = c;
                    best = hit;
                }
            }
            // A miss must leave a null collider here. A failed ASSERT leaves only CheckFan, so
            // Check goes on with its next query.
            ASSERT_EQ(hits[i].physicsCollider, expected) << "fan " << q << " ray " << i;
            if (expected) {
                ASSERT_EQ(hits[i].distance, best.distance) << "fan " << q << " ray " << i;
            }
        }
    }

    void ExpectSame(std::vector<PhysicsCollider*>& found, int n, const std::function<bool(const PhysicsCollider*)>& touches,
                    const std::string& what) {
        // Only the first n entries belong to this query; the rest of the reused buffer may hold
        // older results. Both lists are sorted by address because the order of results doesn't
        // matter, while duplicates still do.
        std::vector<PhysicsCollider*> got(found.begin(), found.begin() + n), want;
        for (PhysicsCollider* c : live)
            if (Seen(c) && touches(c)) want.push_back(c);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << what;
    }

    BareWorld t;
    RandomSolids random;
    std::vector<PhysicsCollider*> live;
};

// The phases share one world and build on each other, so their order matters: indices in a later
// phase refer to the list the earlier ones left.
TEST(PlaneGrid, QueriesStayExactWhileCollidersComeMoveChangeAndGo) {
    Churn w;
    struct Phase {
        const char* name;
        std::function<void(Churn&)> change;
    };
    const Phase kPhases[] = {
        {"as placed", [](Churn&) {}},
        {"small moves within their cells and across them",
         [](Churn& c) {
             // Starts past the ground and the long wall; the even indices are turned walls and
             // capsules.
             for (size_t i = 2; i < c.live.size(); i += 2) {
                 Vec3 p = c.live[i]->GetPose().position;
                 c.t.MoveTo(c.live[i], p + Vec3{c.random.Uniform(-4, 4), 0, c.random.Uniform(-4, 4)});
             }
         }},
        {"far jumps, one beyond every cell, and back in",
         [](Churn& c) {
             // At 5e7 neighbouring floats are 4 units apart, so the box's own size is nearly lost
             // in its coordinates.
             c.t.MoveTo(c.live[5], {5e7f, 0, -5e7f});
             c.t.MoveTo(c.live[6], {500, 1, 500});
             c.t.MoveTo(c.live[7], {-3, 1, 2});
         }},
        {"a third destroyed, their slots reused",
         [](Churn& c) {
             std::vector<PhysicsCollider*> kept;
             for (size_t i = 0; i < c.live.size(); ++i) {
                 // Takes 101 of the 302, the long wall at index 1 among them; with 150 added, 351
                 // are live.
                 if (i % 3 == 1) {
                     c.t.world.DestroyCollider(c.live[i]);
                 } else {
                     kept.push_back(c.live[i]);
                 }
             }
             c.live = kept;
             for (int i = 0; i < 150; ++i) c.AddOne();
         }},
        {"grown past a cell and shrunk, triggers and layers flipped",
         [](Churn& c) {
             for (size_t i = 3; i < c.live.size(); i += 5) {
                 ShapeDesc shape = c.live[i]->Shape();
                 // Stepping by 5 alternates odd and even, so growing and shrinking take turns: a
                 // radius of 1.5 becomes 9 or 0.3.
                 shape.size = shape.size * (i % 2 ? 6.0f : 0.2f);
                 shape.radius *= i % 2 ? 6.0f : 0.2f;
                 c.t.world.SetShape(c.live[i], shape);
             }
             for (size_t i = 4; i < c.live.size(); i += 13) c.t.world.SetTrigger(c.live[i], !c.live[i]->IsTrigger());
             // Swaps layers 0 and 1, so it relies on no other layer being in use here.
             for (size_t i = 8; i < c.live.size(); i += 17) c.t.world.SetLayer(c.live[i], 1 - c.live[i]->Layer());
         }},
        {"bodies fallen and pushed by the steps",
         [](Churn& c) {
             for (size_t i = 2; i < c.live.size(); i += 7) c.t.world.SetBody(c.live[i], BodyType::DYNAMIC);
             for (size_t i = 9; i < c.live.size(); i += 19) {
                 // Index 9 was made dynamic by the loop above, so it also covers a body changing
                 // type.
                 c.t.world.SetBody(c.live[i], BodyType::KINEMATIC);
                 c.t.world.MovePosition(c.live[i], c.live[i]->GetPose().position + Vec3{3, 0, -2});
             }
             // One simulated second, in which the world itself moves colliders instead of being
             // told to by a call for each.
             for (int s = 0; s < 30; ++s) c.t.world.Step(1.0f / 30.0f);
         }},
    };
    for (const Phase& phase : kPhases) {
        phase.change(w);
        w.Check(phase.name);
    }
}

}  // namespace
