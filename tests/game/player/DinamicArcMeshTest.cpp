/*
 * Checks a fan-shaped mesh made by casting rays across a range of angles, each cut short by
 * colliders on chosen layers. Vertex 0 is the centre and vertex i + 1 the end of ray i, in the
 * object's own space. Tests create the arc on an inactive object, set its fields and then activate
 * it, which builds the mesh unless automatic building is off; a dynamic arc is rebuilt after each
 * frame. The results are compared with plain trigonometry, with the mesh's own recalculation
 * passes, or with an arc newly built in the same place. Several tests also hold the arc to reusing
 * its storage and to leaving an unchanged mesh alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/DinamicArcMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::Puffgrove::DinamicArcMesh;
using testing_support::TestWorld;

namespace {

constexpr int kWallLayer = 6;
// Collision is a bit mask with one bit per layer, so layer 6 is 1 << 6 = 64.
constexpr uint32_t kWalls = 1u << kWallLayer;

class ArcMeshes : public ::testing::Test {
protected:
    void SetUp() override { world.runtime.AddSystem(&physics); }

    // An arc on an inactive object, so the test sets its fields before it builds.
    DinamicArcMesh& Arc(Vec3 position = {}, Quat rotation = Quat::Identity()) {
        SceneObject& o = world.Create("Arc");
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetRotation(rotation);
        // The filter and renderer come before the arc because its build hands the mesh to the
        // filter.
        o.AddComponent<MeshFilter>();
        o.AddComponent<MeshRenderer>();
        return o.AddComponent<DinamicArcMesh>();
    }
    // Activation triggers the build, so fields that shape the first mesh must be set before this
    // call. It returns the same arc to allow chaining.
    DinamicArcMesh& Built(DinamicArcMesh& arc) {
        arc.Object().SetActive(true);
        return arc;
    }
    // The position is the box's centre: at z = 1.25 with a depth of 0.5, the face toward the
    // origin is at z = 1. The transforms are synced at once so that the next rays cast already
    // meet the wall.
    void Wall(Vec3 position, Vec3 size, int layer = kWallLayer) {
        SceneObject& o = world.Create("Wall");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        Physics::SyncTransforms();
    }
    // The rim point of ray i in world space.
    static Vec3 Rim(const DinamicArcMesh& arc, int i) {
        // The + 1 skips the centre, which is vertex 0.
        return arc.GetTransform().TransformPoint(arc.GetMesh()->Vertices()[static_cast<size_t>(i) + 1]);
    }

    // The arc's normals, tangents and bounds are those the mesh's own passes give its vertices.
    static void ExpectMatchesOwnPasses(const DinamicArcMesh& arc) {
        // A copy has the same vertices, triangles and UVs, so the passes run on equal input and
        // leave the arc's mesh untouched. Tangents come last because they are computed from the
        // normals.
        Mesh reference(*arc.GetMesh());
        reference.RecalculateNormals();
        reference.RecalculateBounds();
        reference.RecalculateTangents();
        const Mesh& mesh = *arc.GetMesh();
        ASSERT_EQ(mesh.Normals().size(), reference.Normals().size());
        ASSERT_EQ(mesh.Tangents().size(), reference.Tangents().size());
        for (size_t i = 0; i < mesh.Normals().size(); ++i) {
            EXPECT_NEAR(Vec3::Distance(mesh.Normals()[i], reference.Normals()[i]), 0, 1e-4f) << i;
            const Tangent& t = mesh.Tangents()[i];
            const Tangent& r = reference.Tangents()[i];
            EXPECT_NEAR(Vec3::Distance({t.x, t.y, t.z}, {r.x, r.y, r.z}), 0, 1e-3f) << i;
            // The w component is only a sign, the side the bitangent lies on, so it has to match
            // exactly while the direction may differ by rounding.
            EXPECT_EQ(t.w, r.w) << i;
        }
        EXPECT_NEAR(Vec3::Distance(mesh.GetBounds().Min(), reference.GetBounds().Min()), 0, 1e-5f);
        EXPECT_NEAR(Vec3::Distance(mesh.GetBounds().Max(), reference.GetBounds().Max()), 0, 1e-5f);
        // Read on demand, the tangents are the mesh's own pass over this rebuild's vertices and
        // normals, to the bit.
        EXPECT_TRUE(mesh.TangentsFollow());
        // This copy keeps the arc's own normals. With recalculated ones, tiny rounding differences
        // could spoil the exact comparison of tangents.
        Mesh withItsNormals(mesh);
        withItsNormals.RecalculateTangents();
        EXPECT_EQ(mesh.Tangents(), withItsNormals.Tangents());
    }

    PhysicsSystem physics;  // outlives the runtime, which tells it when the scene unloads
    TestWorld world;
};

}  // namespace

TEST_F(ArcMeshes, SweepsSizeTheirBuffersAndFans) {
    struct Case { float start, arc, step; size_t buffer; int rays; };
    // The second number is the end angle and not a width: -45 to 45 by 1 makes 91 rays, and with
    // the centre 92 entries. From 0 to 10 by 3 the rays stand at 0, 3, 6 and 9, and the buffer of
    // 6 has one entry to spare. A sweep that runs backwards, 10 to 0, casts no rays but still gets
    // its buffer of 12.
    constexpr Case kCases[] = {
        {0, 360, 1, 362, 361}, {-45, 45, 1, 92, 91}, {0, 10, 3, 6, 4}, {10, 0, 1, 12, 0}, {0, 0, 1, 2, 1},
    };
    for (const Case& c : kCases) {
        DinamicArcMesh& arc = Arc();
        arc.startAngle = c.start;
        arc.angleArc = c.arc;
        arc.angleInterval = c.step;
        Built(arc);
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.arc << " by " << c.step);
        ASSERT_TRUE(arc.IsInitialized());
        EXPECT_EQ(arc.vertices.size(), c.buffer);
        EXPECT_EQ(arc.uv.size(), c.buffer);
        // There is one triangle per ray, although n rays leave only n - 1 gaps to fill, so one
        // triangle is left over.
        ASSERT_EQ(arc.triangles.size(), static_cast<size_t>(c.rays) * 3);
        // Triangle k - 1 joins the centre to rim vertices k and k + 1. Four rays give (0, 1, 2),
        // (0, 2, 3) and (0, 3, 4).
        for (int k = 1; k < c.rays; ++k) {
            EXPECT_EQ(arc.triangles[static_cast<size_t>(k - 1) * 3 + 1], k);
            EXPECT_EQ(arc.triangles[static_cast<size_t>(k - 1) * 3 + 2], k + 1);
        }
        // The last triangle stays degenerate.
        if (c.rays > 0) {
            EXPECT_EQ(arc.triangles.back(), 0);
        }
        for (int i = 0; i < c.rays; ++i) {
            // Angles are measured from +z toward +x, which is why x takes the sine and z the
            // cosine. Nothing stands in the way here, so each ray keeps the default radius of 2.5.
            float a = (c.start + static_cast<float>(i) * c.step) * kDeg2Rad;
            Vec3 rim = Rim(arc, i);
            EXPECT_NEAR(rim.x, 2.5f * std::sin(a), 1e-4f);
            EXPECT_NEAR(rim.z, 2.5f * std::cos(a), 1e-4f);
        }
    }
}

TEST_F(ArcMeshes, FanFacesUpAndMapsDirectionsToUvs) {
    DinamicArcMesh& arc = Built(Arc());
    const Mesh& mesh = *arc.GetMesh();
    EXPECT_TRUE(mesh.IsDynamic());
    ASSERT_EQ(mesh.Normals().size(), 362u);
    for (int i = 0; i < 361; ++i) EXPECT_NEAR(mesh.Normals()[static_cast<size_t>(i)].y, 1, 1e-4f);
    // The centre maps to the middle of the texture and the rim to a circle of radius 0.5 around
    // it, whatever the arc's radius. Vertex 91 is ray 90, a quarter turn to the right.
    EXPECT_EQ(mesh.UVs()[0], (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(mesh.UVs()[1].y, 1, 1e-6f);    // straight ahead: +z
    EXPECT_NEAR(mesh.UVs()[91].x, 1, 1e-6f);   // 90 degrees right: +x
    EXPECT_EQ(mesh.Tangents().size(), 362u);
    // A full disc of radius 2.5 is 5 wide.
    EXPECT_NEAR(mesh.GetBounds().Size().x, 5, 1e-3f);
}

TEST_F(ArcMeshes, NinetyDegreeArcInACorridorIsCutByTheWalls) {
    // Walls whose inner faces are 1.5 to either side, running along +z.
    Wall({-1.75f, 0, 10}, {0.5f, 3, 20});
    Wall({1.75f, 0, 10}, {0.5f, 3, 20});
    DinamicArcMesh& arc = Arc();
    arc.collision = kWalls;
    arc.startAngle = -45;
    arc.angleArc = 45;
    arc.radius = 5;
    Built(arc);
    int onWall = 0, atRadius = 0;
    for (int i = 0; i < 91; ++i) {
        float a = (-45.0f + static_cast<float>(i)) * kDeg2Rad;
        // The distance along the ray to the wall's face at x = 1.5: at 45 degrees it is 1.5 /
        // 0.707 = 2.12. Straight ahead the sine is 0 and the quotient infinite, which falls into
        // the branch for full reach.
        float toWall = 1.5f / std::fabs(std::sin(a));
        Vec3 rim = Rim(arc, i);
        if (toWall < 5) {
            ++onWall;
            EXPECT_NEAR(std::fabs(rim.x), 1.5f, 1e-3f) << "ray " << i;
            EXPECT_NEAR(rim.Length(), toWall, 1e-3f) << "ray " << i;
        } else {
            ++atRadius;
            EXPECT_NEAR(rim.Length(), 5, 1e-3f) << "ray " << i;
        }
    }
    // A wall is within reach where the sine exceeds 0.3, from 18 degrees outward: 56 rays hit and
    // 35 run free. The two counts make sure that both branches were really tested.
    EXPECT_GT(onWall, 20);
    EXPECT_GT(atRadius, 20);
}

TEST_F(ArcMeshes, OnlyTheCollisionLayersStopTheRays) {
    Wall({0, 0, 1.25f}, {10, 3, 0.5f}, kWallLayer);
    // This wall's near face is at z = 0.5, closer than the other one's at 1. Its layer is not in
    // the mask, so the rays must pass through it.
    Wall({0, 0, 0.6f}, {10, 3, 0.2f}, 3);
    DinamicArcMesh& arc = Arc();
    arc.collision = kWalls;
    arc.startAngle = -10;
    arc.angleArc = 10;
    Built(arc);
    // The 21 rays run from -10 to 10 degrees. The wall is flat, so their ends share z = 1 although
    // their lengths differ.
    for (int i = 0; i < 21; ++i) EXPECT_NEAR(Rim(arc, i).z, 1, 1e-3f) << "ray " << i;
}

TEST_F(ArcMeshes, VerticesAreInTheObjectsOwnSpace) {
    DinamicArcMesh& arc = Arc({10, 1, 5}, Quat::Euler(0, 90, 0));
    arc.startAngle = 0;
    arc.angleArc = 90;
    // A step of 90 over 90 degrees leaves just two rays, one straight ahead and one to the right.
    arc.angleInterval = 90;
    Built(arc);
    const auto& v = arc.GetMesh()->Vertices();
    // The mesh itself shows neither the object's position nor its turn; both enter only when a
    // vertex is transformed to world space.
    EXPECT_NEAR(Vec3::Distance(v[0], {0, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(v[1], {0, 0, 2.5f}), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(v[2], {2.5f, 0, 0}), 0, 1e-4f);
    // Straight ahead is world +x for this arc, 90 degrees right of it world -z.
    EXPECT_NEAR(Vec3::Distance(Rim(arc, 0), {12.5f, 1, 5}), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(Rim(arc, 1), {10, 1, 2.5f}), 0, 1e-4f);
}

TEST_F(ArcMeshes, DynamicArcFollowsRadiusObstaclesAndMovesAfterEachFrame) {
    DinamicArcMesh& arc = Arc();
    arc.collision = kWalls;
    arc.startAngle = -20;
    arc.angleArc = 20;
    Built(arc);
    const Mesh& mesh = *arc.GetMesh();
    // These addresses are compared at the end, after three rebuilds, to show that the buffers were
    // never replaced.
    const Vec3* storage = mesh.Vertices().data();
    const int* triangleStorage = mesh.Triangles().data();

    arc.SetRadius(4);
    // Ray 20 of a sweep from -20 by 1 points straight ahead, so its z is the arc's reach.
    // SetRadius only takes effect with the rebuild that follows a frame.
    EXPECT_NEAR(Rim(arc, 20).z, 2.5f, 1e-4f);  // not before the frame is over
    world.Frame(0.02);
    EXPECT_NEAR(Rim(arc, 20).z, 4, 1e-4f);

    Wall({0, 0, 1.25f}, {10, 3, 0.5f});
    world.Frame(0.02);
    EXPECT_NEAR(Rim(arc, 20).z, 1, 1e-3f);

    arc.GetTransform().SetPosition({0, 0, -2});
    world.Frame(0.02);
    EXPECT_NEAR(Rim(arc, 20).z, 1, 1e-3f);
    // The wall stays at world z = 1, but seen from an arc at z = -2 it is 1 + 2 = 3 away, still
    // within the radius of 4.
    EXPECT_NEAR(mesh.Vertices()[21].z, 3, 1e-3f);
    // Rebuilds reuse the same storage: nothing is allocated.
    EXPECT_EQ(mesh.Vertices().data(), storage);
    EXPECT_EQ(mesh.Triangles().data(), triangleStorage);
}

TEST_F(ArcMeshes, StaticArcKeepsItsFirstShape) {
    DinamicArcMesh& arc = Arc();
    arc.isDinamic = false;
    Built(arc);
    // A static arc disables itself once built, so later frames do not rebuild it and the new
    // radius never reaches the mesh.
    EXPECT_FALSE(arc.Enabled());
    uint64_t version = arc.GetMesh()->Version();
    arc.SetRadius(4);
    world.RunFrames(3, 0.02);
    EXPECT_NEAR(Rim(arc, 0).z, 2.5f, 1e-4f);
    EXPECT_EQ(arc.GetMesh()->Version(), version);
}

TEST_F(ArcMeshes, WithoutAutoInitItWaitsForInitializeAndBuildsOnce) {
    DinamicArcMesh& arc = Arc();
    arc.autoInit = false;
    Built(arc);
    // Neither activation nor a frame may build the arc while autoInit is off.
    world.Frame(0.02);
    EXPECT_FALSE(arc.IsInitialized());
    // As a guard sets up its view before building it.
    arc.SetAngleArc(45);
    arc.SetStartAngle(-45);
    arc.SetRadius(12);
    arc.Initialize();
    Mesh* first = arc.GetMesh();
    // A second call must change nothing: the arc and its filter both keep the mesh from the first
    // one.
    arc.Initialize();
    EXPECT_EQ(arc.GetMesh(), first);
    EXPECT_EQ(arc.Object().GetComponent<MeshFilter>()->GetMesh(), first);
    EXPECT_EQ(arc.vertices.size(), 92u);
    // Ray 45 of a sweep from -45 points straight ahead, so its z shows the radius that was set
    // before building.
    EXPECT_NEAR(Rim(arc, 45).z, 12, 1e-4f);
}

// Building happens on the first activation only; switching the object off and on keeps the same
// mesh.
TEST_F(ArcMeshes, ReactivatingDoesNotBuildAgain) {
    DinamicArcMesh& arc = Built(Arc());
    Mesh* first = arc.GetMesh();
    arc.Object().SetActive(false);
    arc.Object().SetActive(true);
    EXPECT_EQ(arc.GetMesh(), first);
}

TEST_F(ArcMeshes, NonPositiveStepIsRaisedToTheSmallestStep) {
    // NaN is included because every ordered comparison with it is false, so a plain test for step
    // <= 0 would let it through.
    for (float step : {0.0f, -1.0f, std::nanf("")}) {
        DinamicArcMesh& arc = Arc();
        arc.startAngle = 0;
        arc.angleArc = 1;
        arc.angleInterval = step;
        Built(arc);
        EXPECT_EQ(arc.angleInterval, DinamicArcMesh::kMinAngleInterval);
        // Twelve entries over one degree fit steps of a tenth: 11 rays and the centre.
        EXPECT_EQ(arc.vertices.size(), 12u);
    }
}

TEST_F(ArcMeshes, ARebuildNeedingMoreRaysLeavesTheMeshAsItWas) {
    DinamicArcMesh& arc = Arc();
    arc.startAngle = 0;
    arc.angleArc = 10;
    Built(arc);
    uint64_t version = arc.GetMesh()->Version();
    arc.SetAngleArc(20);
    arc.SetRadius(4);
    world.Frame(0.02);
    // The arc was built for 11 rays and a sweep to 20 needs 21. The whole rebuild is dropped,
    // including the new radius, instead of being done in part.
    EXPECT_EQ(arc.GetMesh()->Version(), version);
    EXPECT_NEAR(Rim(arc, 0).z, 2.5f, 1e-4f);
    // Fewer rays than built for: the rest of the old rim stays where it was.
    arc.SetAngleArc(5);
    // Six rays, 0 to 5, now fit again, and the radius of 4 set earlier finally reaches them. Ray
    // 10 lies beyond the new sweep and keeps its old end at 2.5.
    world.Frame(0.02);
    EXPECT_NEAR(Rim(arc, 0).z, 4, 1e-4f);
    EXPECT_NEAR(Rim(arc, 10).Length(), 2.5f, 1e-4f);
}

TEST_F(ArcMeshes, NormalsBoundsAndTangentsMatchTheMeshsOwnPasses) {
    // The two walls meet ahead and to the right, with near faces at z = 1 and x = 1.25, so the rim
    // has straight runs, corners and free stretches.
    Wall({0, 0, 1.25f}, {10, 3, 0.5f});
    Wall({1.5f, 0, 0}, {0.5f, 3, 10});
    struct Case { const char* name; Quat rotation; Vec3 scale; };
    const Case kCases[] = {
        {"flat", Quat::Euler(0, 30, 0), {1, 1, 1}},
        {"tilted", Quat::Euler(20, 30, 10), {1, 1, 1}},
        // Level, but turning left in its own space: every face points down.
        {"mirrored", Quat::Euler(0, 30, 0), {-1, 1, 1}},
    };
    for (const Case& c : kCases) {
        DinamicArcMesh& arc = Arc({0.2f, 0.5f, 0}, c.rotation);
        arc.GetTransform().SetLocalScale(c.scale);
        arc.collision = kWalls;
        arc.startAngle = -60;
        arc.angleArc = 200;
        // From -60 to 200 by 7 the rays stop at 199, short of the end angle: 38 rays, because 260
        // is not a multiple of 7.
        arc.angleInterval = 7;
        Built(arc);
        world.Frame(0.02);  // a rebuild, with the first build's UVs
        SCOPED_TRACE(c.name);
        ExpectMatchesOwnPasses(arc);
    }
}

// Rebuilt after every frame, whatever the arc did since: moved, turned, stood, tilted off level
// and back, or turned by a heading (which leaves it level only to rounding).
TEST_F(ArcMeshes, TangentsStayRightWhileTheFanMovesTurnsStopsAndTilts) {
    Wall({0, 0, 1.25f}, {10, 3, 0.5f});
    Wall({1.5f, 0, 0}, {0.5f, 3, 10});
    DinamicArcMesh& arc = Arc({0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0));
    arc.collision = kWalls;
    arc.startAngle = -60;
    arc.angleArc = 200;
    arc.angleInterval = 7;
    Built(arc);
    struct Step { const char* name; Vec3 position; Quat rotation; };
    // The order matters, since each step starts from the mesh the last one left. "flat again"
    // right after "tilted", for example, shows that none of the tilted normals remain.
    const Step kSteps[] = {
        {"still", {0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0)},
        {"moved toward a wall", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 30, 0)},
        {"edged along it", {0.5f, 0.5f, 0.35f}, Quat::Euler(0, 30, 0)},
        {"edged back", {0.45f, 0.5f, 0.2f}, Quat::Euler(0, 30, 0)},
        {"edged into the corner", {0.9f, 0.5f, 0.6f}, Quat::Euler(0, 30, 0)},
        {"turned", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0)},
        {"clear of the walls", {-6, 0.5f, -6}, Quat::Euler(0, 75, 0)},
        {"moved in the open", {-5, 0.5f, -6.5f}, Quat::Euler(0, 75, 0)},
        {"tilted", {0.2f, 0.5f, 0}, Quat::Euler(20, 30, 10)},
        {"flat again", {0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0)},
        {"turned the other way", {0.2f, 0.5f, 0}, Quat::Euler(0, 200, 0)},
        // As a guard's cone is turned: level only to rounding.
        {"facing a heading", {0.4f, 0.5f, 0.1f}, Quat::LookRotation(Vec3{0.3f, 0, -0.9f}.Normalized())},
        {"edged along the heading", {0.45f, 0.5f, 0.05f}, Quat::LookRotation(Vec3{0.3f, 0, -0.9f}.Normalized())},
    };
    for (const Step& step : kSteps) {
        arc.GetTransform().SetPosition(step.position);
        arc.GetTransform().SetRotation(step.rotation);
        // The rebuild comes at the end of the frame, so the pose has to be set before it and the
        // mesh read after it.
        world.Frame(0.02);
        SCOPED_TRACE(step.name);
        ExpectMatchesOwnPasses(arc);
    }
}

// A rebuild that finds every rim point where it was leaves the mesh alone, so nothing is
// uploaded again; any change the rays can see gives a new mesh.
TEST_F(ArcMeshes, AnUnmovedRimLeavesTheMeshAloneAndAnyChangeRebuildsIt) {
    Wall({0, 0, 1.25f}, {10, 3, 0.5f});
    DinamicArcMesh& arc = Arc();
    arc.collision = kWalls;
    arc.startAngle = -60;
    arc.angleArc = 60;
    Built(arc);
    SceneObject& wall = world.Create("Moving wall");
    wall.SetLayer(kWallLayer);
    // Behind the arc and outside its sweep, so this wall changes nothing until a step moves it.
    wall.GetTransform().SetPosition({-3, 0, -1});
    wall.AddComponent<BoxCollider>().size = {0.5f, 3, 0.5f};
    struct Step {
        const char* name;
        std::function<void()> change;
        bool rebuilt;
    };
    const Step kSteps[] = {
        {"nothing", [] {}, false},
        {"turned a hair", [&] { arc.GetTransform().SetRotation(Quat::Euler(0, 0.01f, 0)); }, true},
        {"turned back", [&] { arc.GetTransform().SetRotation(Quat::Identity()); }, true},
        {"stood", [] {}, false},
        {"a wall came into view",
         [&] {
             // The box's right face now stands at x = -0.75 and cuts the leftmost rays: the one at
             // -60 degrees ends after 0.75 / 0.866 = 0.87 instead of 2.
             wall.GetTransform().SetPosition({-1, 0, 0.5f});
             Physics::SyncTransforms();
         },
         true},
        {"the wall stood", [] {}, false},
        // Every ray of the arc meets a wall within 2 units.
        {"a longer reach, cut short by the walls", [&] { arc.SetRadius(3); }, false},
        {"a shorter reach", [&] { arc.SetRadius(1.2f); }, true},
        {"moved", [&] { arc.GetTransform().SetPosition({0.1f, 0, 0}); }, true},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        const uint64_t version = arc.GetMesh()->Version();
        step.change();
        world.Frame(0.02);
        // The version changes only when the mesh is written, so it tells a skipped rebuild from
        // one that happens to give equal values.
        EXPECT_EQ(arc.GetMesh()->Version() != version, step.rebuilt);
        // Checked after skipped rebuilds too: a mesh left alone must still be consistent in
        // itself.
        ExpectMatchesOwnPasses(arc);
    }
}

// However the arc got where it is, a rebuild leaves the mesh an arc built there from scratch
// would have, to the bit: the rim, the normals and the bounds.
TEST_F(ArcMeshes, ARebuildGivesTheMeshAFirstBuildInThePlaceGives) {
    Wall({0, 0, 1.25f}, {10, 3, 0.5f});
    Wall({1.5f, 0, 0}, {0.5f, 3, 10});
    SceneObject& post = world.Create("Moving post");
    post.SetLayer(kWallLayer);
    post.GetTransform().SetPosition({-8, 0, -8});
    post.AddComponent<BoxCollider>().size = {0.5f, 3, 0.5f};
    Physics::SyncTransforms();
    // Used for both the long-lived arc and each new one, so that the two can differ only in their
    // history.
    const auto sweep = [](DinamicArcMesh& arc) {
        arc.collision = kWalls;
        arc.startAngle = -60;
        arc.angleArc = 200;
        arc.angleInterval = 7;
    };
    DinamicArcMesh& arc = Arc({0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0));
    sweep(arc);
    Built(arc);
    // Compares raw bytes, which is stricter than comparing floats: 0 and -0 are equal as numbers
    // but differ here.
    const auto bits = [](const auto& values) {
        const auto* p = reinterpret_cast<const unsigned char*>(values.data());
        return std::vector<unsigned char>(p, p + values.size() * sizeof(values[0]));
    };
    const Quat heading = Quat::LookRotation(Vec3{0.3f, 0, -0.9f}.Normalized());
    struct Step {
        const char* name;
        Vec3 position;
        Quat rotation;
        Vec3 post;
    };
    // At (-8, 0, -8) the post is far beyond the default radius. At (-0.5, 0, 0.2) its near face is
    // at x = -0.25, only 0.85 from the arc at x = 0.6, and so cuts some of its rays.
    const Step kSteps[] = {
        {"still", {0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0), {-8, 0, -8}},
        {"moved toward a wall", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 30, 0), {-8, 0, -8}},
        {"turned", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0), {-8, 0, -8}},
        {"stood", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0), {-8, 0, -8}},
        {"a post came into view", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0), {-0.5f, 0, 0.2f}},
        {"the post stood", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0), {-0.5f, 0, 0.2f}},
        {"the post went", {0.6f, 0.5f, 0.3f}, Quat::Euler(0, 75, 0), {-8, 0, -8}},
        {"tilted", {0.2f, 0.5f, 0}, Quat::Euler(20, 30, 10), {-8, 0, -8}},
        {"tilted still", {0.2f, 0.5f, 0}, Quat::Euler(20, 30, 10), {-8, 0, -8}},
        {"flat again", {0.2f, 0.5f, 0}, Quat::Euler(0, 30, 0), {-8, 0, -8}},
        {"facing a heading", {0.4f, 0.5f, 0.1f}, heading, {-8, 0, -8}},
        {"edged along the heading", {0.45f, 0.5f, 0.05f}, heading, {-8, 0, -8}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        arc.GetTransform().SetPosition(step.position);
        arc.GetTransform().SetRotation(step.rotation);
        post.GetTransform().SetPosition(step.post);
        // The post must be in its new place for physics before the frame, so that the rebuild and
        // the new arc cast against the same scene.
        Physics::SyncTransforms();
        world.Frame(0.02);
        DinamicArcMesh& fresh = Arc(step.position, step.rotation);
        sweep(fresh);
        // A static arc keeps its first build, which makes it a fixed reference for this step.
        fresh.isDinamic = false;
        Built(fresh);
        const Mesh& got = *arc.GetMesh();
        const Mesh& want = *fresh.GetMesh();
        EXPECT_EQ(bits(got.Vertices()), bits(want.Vertices()));
        EXPECT_EQ(bits(got.Normals()), bits(want.Normals()));
        // The bounds' corners are put into a vector because `bits` needs a container with
        // contiguous elements.
        EXPECT_EQ(bits(std::vector<Vec3>{got.GetBounds().Min(), got.GetBounds().Max()}),
                  bits(std::vector<Vec3>{want.GetBounds().Min(), want.GetBounds().Max()}));
        // A new arc is created at each step, so the used one is switched off before the next.
        fresh.Object().SetActive(false);
    }
}

// Arcs rebuilt one after another in a frame, more sweeps than any arc has seen, several with
// the same number of rays: each casts its own.
TEST_F(ArcMeshes, EachArcCastsItsOwnSweepAmongOthersOfTheSameSize) {
    struct Sweep { float start, end, step; };
    // Each of the eight sweeps comes to 91 rays, also -45 to 135, since its step is 2. Ray
    // directions shared between arcs by count alone would therefore be wrong here; two sweeps also
    // appear twice, where sharing would be right.
    constexpr Sweep kSweeps[] = {
        {-45, 45, 1}, {-40, 50, 1}, {0, 90, 1}, {-45, 45, 1}, {10, 100, 1}, {-45, 135, 2}, {-90, 0, 1}, {-40, 50, 1},
    };
    std::vector<DinamicArcMesh*> arcs;
    for (size_t i = 0; i < std::size(kSweeps); ++i) {
        DinamicArcMesh& arc = Arc({3.0f * static_cast<float>(i), 0, 0});
        arc.startAngle = kSweeps[i].start;
        arc.angleArc = kSweeps[i].end;
        arc.angleInterval = kSweeps[i].step;
        arcs.push_back(&Built(arc));
    }
    for (int frame = 0; frame < 3; ++frame) {
        // Turns the arcs by 0, 40 and 80 degrees. The vertices are local and nothing blocks the
        // rays, so the expected ends below stay the same in each frame.
        for (DinamicArcMesh* arc : arcs) arc->GetTransform().SetRotation(Quat::Euler(0, 40.0f * frame, 0));
        world.Frame(0.02);
        for (size_t i = 0; i < arcs.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", arc " << i);
            const Sweep& sweep = kSweeps[i];
            // Rounds instead of truncating, so that a quotient a hair below a whole number does
            // not lose a ray.
            const int rays = static_cast<int>(std::lround((sweep.end - sweep.start) / sweep.step)) + 1;
            const std::vector<Vec3>& v = arcs[i]->GetMesh()->Vertices();
            for (int k = 0; k < rays; k += 5) {
                const float a = (sweep.start + sweep.step * static_cast<float>(k)) * kDeg2Rad;
                const Vec3 rim = v[static_cast<size_t>(k) + 1];
                EXPECT_NEAR(rim.x, 2.5f * std::sin(a), 1e-4f) << "ray " << k;
                EXPECT_NEAR(rim.z, 2.5f * std::cos(a), 1e-4f) << "ray " << k;
            }
        }
    }
}

TEST_F(ArcMeshes, StorageIsMadeAtLoadForTheSweepItsFieldsDescribe) {
    // Loaded with the default sweep (a whole disc by degrees); a guard narrows it before building.
    DinamicArcMesh& arc = Arc();
    const Vec3* vertexStorage = arc.vertices.data();
    const int* triangleStorage = arc.triangles.data();
    // The arc is still inactive here, so the buffers exist before anything was built.
    ASSERT_NE(vertexStorage, nullptr);
    arc.SetStartAngle(-45);
    arc.SetAngleArc(45);
    Built(arc);
    EXPECT_EQ(arc.vertices.size(), 92u);
    // The default disc needs 362 entries and the narrowed sweep only 92. Shrinking a vector does
    // not reallocate it, so the build works in the storage made at load.
    EXPECT_EQ(arc.vertices.data(), vertexStorage);
    EXPECT_EQ(arc.triangles.data(), triangleStorage);
}
