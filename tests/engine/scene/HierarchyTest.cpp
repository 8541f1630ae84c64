/*
 * Checks how objects behave as a tree: composing and changing parents, searching by type or path,
 * and cloning. Each test builds a small tree in its own TestWorld and compares results with
 * positions or objects known beforehand. Only the cloning test registers the component types,
 * since cloning is what depends on registered fields.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Not derived from any component class, so a search by this type succeeds only if it looks at what
// an object implements and not just at its component type.
class IMarked {
public:
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};

class Marker : public Behaviour, public IMarked {
public:
    int value = 0;
    int Mark() const override { return value; }
};

// Holds one reference to a component and one to an object, to see how a clone treats each.
class Linker : public Behaviour {
public:
    Marker* target = nullptr;
    SceneObject* other = nullptr;
};

// A clone copies and remaps what is registered, nothing else.
void RegisterHierarchyTypes() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Marker>("HierarchyTest.Marker").Field("value", &Marker::value);
    r.Register<Linker>("HierarchyTest.Linker").Field("target", &Linker::target).Field("other", &Linker::other);
}

// The tolerance absorbs float rounding from rotations, where an exact comparison would fail.
bool Near(Vec3 a, Vec3 b) { return (a - b).Length() < 1e-4f; }

}  // namespace

TEST(Hierarchy, WorldTransformsComposeAndReparentKeepsWorldPose) {
    TestWorld world;
    auto& parent = world.Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // +z local, rotated 90 degrees about y, becomes +x; scaled by 2.
    EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
    // Forward stays at unit length although the parent scales by 2.
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));

    Vec3 before = child.GetTransform().Position();
    // With true the world pose is kept, so the local scale becomes 2: the factor that came from
    // the parent now has to be the child's own.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.GetTransform().Position(), before));
    EXPECT_TRUE(Near(child.GetTransform().LocalScale(), {2, 2, 2}));

    // With false the local values are kept instead, so (12, 0, 0), until now a world position, is
    // read as an offset from the parent.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), before));
}

TEST(Hierarchy, ReparentingRefusesCycles) {
    TestWorld world;
    auto& a = world.Create("a");
    auto& b = world.Create("b", &a.GetTransform());
    // b is already below a, so this would close a loop. The request is ignored and both keep the
    // parents they had.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Hierarchy, FindsComponentsDepthFirstAndThroughInterfaces) {
    TestWorld world;
    auto& root = world.Create("root");
    auto& a = world.Create("a", &root.GetTransform());
    auto& a1 = world.Create("a1", &a.GetTransform());
    auto& b = world.Create("b", &root.GetTransform());
    a1.AddComponent<Marker>().value = 1;
    b.AddComponent<Marker>().value = 2;
    // Hides a1 as well, through its parent. Searches of active objects then find only b with 2,
    // while those that include inactive ones reach a1 with 1 first, because a's branch is walked
    // before b.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->value, 1);
    EXPECT_EQ(root.GetComponentsInChildren<IMarked>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<IMarked>(false).size(), 1u);
    EXPECT_EQ(world.GetScene().FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(world.GetScene().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world.GetScene().Find("/root/a/a1"), &a1);
    // The leading slash is optional in a path from the root.
    EXPECT_EQ(world.GetScene().Find("root/b"), &b);
    EXPECT_EQ(world.GetScene().Find("/root/zz"), nullptr);
}

TEST(Hierarchy, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    RegisterHierarchyTypes();
    TestWorld world;
    auto& outside = world.Create("outside");
    auto& templ = world.Create("templ");
    templ.GetTransform().SetPosition({5, 0, 0});
    auto& part = world.Create("part", &templ.GetTransform());
    auto& m = part.AddComponent<Marker>();
    m.value = 7;
    auto& link = templ.AddComponent<Linker>();
    // One reference points inside the tree to be cloned and the other outside it. The first has to
    // lead to the clone's own part, the second has to stay as it is.
    link.target = &m;
    link.other = &outside;

    auto& holder = world.Create("holder");
    holder.GetTransform().SetPosition({0, 0, 3});
    // With false the clone keeps its local position (5, 0, 0) under a holder at (0, 0, 3), so it
    // ends up at (5, 0, 3).
    auto& copy = world.GetScene().Instantiate(templ, &holder.GetTransform(), false);
    auto* copyLink = copy.GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    ASSERT_NE(copyLink->target, nullptr);
    EXPECT_NE(copyLink->target, &m);
    EXPECT_EQ(copyLink->target->value, 7);
    EXPECT_EQ(&copyLink->target->Object(), copy.FindChild("part"));
    EXPECT_EQ(copyLink->other, &outside);
    EXPECT_TRUE(Near(copy.GetTransform().Position(), {5, 0, 3}));

    // With true the template's world position is kept, so the holder's offset does not show.
    auto& kept = world.GetScene().Instantiate(templ, &holder.GetTransform(), true);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {5, 0, 0}));
}
