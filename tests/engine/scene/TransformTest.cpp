// Kept world values: whatever was read before a change anywhere up the chain, what is read after
// it is the chain's product computed afresh.

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The world matrix and rotation from the local values up the chain, nothing kept.
Mat4 FreshMatrix(const Transform& t) {
    // The local matrix stands on the right, so a point is placed by this transform first and by
    // each ancestor after it. The recursion ends at a transform without a parent, whose local
    // matrix is already its world matrix.
    Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? FreshMatrix(*t.Parent()) * local : local;
}
// Normalises at each level below the root, not once at the end. The caller compares exactly, so
// even a rounding difference from another order of steps would count as a mismatch.
Quat FreshRotation(const Transform& t) {
    return t.Parent() ? (FreshRotation(*t.Parent()) * t.LocalRotation()).Normalized() : t.LocalRotation();
}

// Compares without a tolerance: the kept values have to come from the same operations in the same
// order as the fresh ones. A stale value that is only slightly off therefore fails too.
void ExpectFresh(const Transform& t) {
    Mat4 m = FreshMatrix(t), inverse = m.Inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t.LocalToWorld().m[i], m.m[i]) << "matrix " << i;
        EXPECT_EQ(t.WorldToLocal().m[i], inverse.m[i]) << "inverse " << i;
    }
    Quat r = FreshRotation(t);
    EXPECT_TRUE(t.Rotation() == r);
    // The expected position is the parent's matrix applied to the local position, not the
    // translation read out of this transform's own matrix. A root has no parent matrix, so its
    // local position is compared directly.
    EXPECT_EQ(t.Position(), t.Parent() ? FreshMatrix(*t.Parent()).MultiplyPoint(t.LocalPosition()) : t.LocalPosition());
}

}  // namespace

TEST(Transforms, KeptWorldValuesFollowEveryChangeUpTheChain) {
    // Members are initialised in the order they are declared, so the world must stay first: the
    // references below point at transforms of objects it creates. "other" is a second root, there
    // for the middle to be moved under.
    struct Chain {
        TestWorld world;
        Transform& root = world.Create("root").GetTransform();
        Transform& other = world.Create("other").GetTransform();
        Transform& middle = world.Create("middle", &root).GetTransform();
        Transform& leaf = world.Create("leaf", &middle).GetTransform();
        Chain() {
            // Turns on the root and leaf and an uneven scale on the middle make the order of
            // multiplication matter, so a product taken the wrong way round gives different
            // numbers.
            root.SetPosition({3, 1, -2});
            root.SetRotation(Quat::Euler(10, 40, 0));
            other.SetPosition({-5, 0, 7});
            middle.SetLocalPosition({0, 2, 1});
            middle.SetLocalScale({2, 1, 0.5f});
            leaf.SetLocalPosition({1, 0, 3});
            leaf.SetLocalRotation(Quat::Euler(0, -30, 5));
        }
    };
    struct Read { const char* name; std::function<void(const Transform&)> read; };
    // Each entry fetches a different set of the leaf's values before the change, since a value
    // read earlier is one that could be kept too long.
    const Read kReads[] = {
        {"nothing", [](const Transform&) {}},
        {"rotation", [](const Transform& t) { (void)t.Rotation(); }},
        {"matrix", [](const Transform& t) { (void)t.LocalToWorld(); }},
        {"everything", [](const Transform& t) { (void)t.WorldToLocal(); (void)t.Rotation(); (void)t.Position(); }},
    };
    struct Change { const char* name; std::function<void(Chain&)> change; };
    // The entries change the root, the middle, the parent link and the leaf itself. The last two
    // set world values, so the local ones that the fresh product is built from must be worked out
    // through the parents.
    const Change kChanges[] = {
        {"root moved", [](Chain& c) { c.root.SetPosition({0, 0, 9}); }},
        {"root turned", [](Chain& c) { c.root.Rotate({0, 25, 0}); }},
        {"middle scaled", [](Chain& c) { c.middle.SetLocalScale({1, 3, 1}); }},
        {"middle moved to another parent", [](Chain& c) { c.middle.SetParent(&c.other, false); }},
        {"middle made a root", [](Chain& c) { c.middle.SetParent(nullptr, false); }},
        {"leaf turned in the world", [](Chain& c) { c.leaf.SetRotation(Quat::Euler(0, 90, 0)); }},
        {"leaf moved in the world", [](Chain& c) { c.leaf.SetPosition({1, 1, 1}); }},
    };
    for (const Change& change : kChanges) {
        for (const Read& read : kReads) {
            SCOPED_TRACE(std::string(change.name) + " after reading " + read.name);
            // A new chain for each pair, 7 changes by 4 reads or 28 in all, so no change or
            // earlier read carries over into the next pair.
            Chain c;
            read.read(c.leaf);  // the parents' values are fetched on the way
            change.change(c);
            ExpectFresh(c.leaf);
            // The middle is checked after the leaf, so the leaf has to find out about the change
            // by itself and not because the test refreshed its parent.
            ExpectFresh(c.middle);
        }
    }
}

// Watches the child's version to learn whether the root counted a call as a change. Repeating the
// same pose must leave the version alone, while altering any one part of the pose must move it.
TEST(Transforms, SettingTheLocalPoseItHasIsNoChange) {
    TestWorld world;
    Transform& root = world.Create("root").GetTransform();
    Transform& child = world.Create("child", &root).GetTransform();
    root.SetLocalPose({1, 2, 3}, Quat::Euler(0, 30, 0), {2, 2, 2});
    child.SetLocalPosition({0, 1, 0});
    Vec3 before = child.Position();
    uint64_t version = child.Version();

    // The rotation is compared after normalising, as it is stored.
    root.SetLocalPose({1, 2, 3}, Quat::Euler(0, 30, 0), {2, 2, 2});
    // Four times the squared length but the same rotation. Doubling is exact in binary floating
    // point, so normalising can bring back the very same numbers and an exact comparison can find
    // them equal.
    Quat q = Quat::Euler(0, 30, 0);
    root.SetLocalPose({1, 2, 3}, {q.x * 2, q.y * 2, q.z * 2, q.w * 2}, {2, 2, 2});
    EXPECT_EQ(child.Version(), version);
    EXPECT_EQ(child.Position(), before);

    // Each pose differs from the one before in a single part: z goes from 3 to 4, then the turn
    // from 30 to 31, then the y scale from 2 to 3. Keep the order, or a case no longer tests the
    // part it names.
    const struct { const char* name; Vec3 p; Quat r; Vec3 s; } kChanges[] = {
        {"moved", {1, 2, 4}, Quat::Euler(0, 30, 0), {2, 2, 2}},
        {"turned", {1, 2, 4}, Quat::Euler(0, 31, 0), {2, 2, 2}},
        {"scaled", {1, 2, 4}, Quat::Euler(0, 31, 0), {2, 3, 2}},
    };
    for (const auto& c : kChanges) {
        root.SetLocalPose(c.p, c.r, c.s);
        EXPECT_NE(child.Version(), version) << c.name;
        // Carried forward so that the next case is compared with this one and not with the
        // starting pose.
        version = child.Version();
        // The child sits at (0, 1, 0) under the root. After "moved" that is scaled to (0, 2, 0),
        // left in place by a turn about y, and shifted by (1, 2, 4) to (1, 4, 4); after "scaled"
        // it is (1, 5, 4). "turned" leaves the position as it was, so there the version is what
        // shows the change.
        EXPECT_EQ(child.Position(), root.LocalToWorld().MultiplyPoint({0, 1, 0})) << c.name;
        EXPECT_TRUE(root.LocalRotation() == c.r.Normalized()) << c.name;
    }
}

// A change marks only the transform changed; the ones below find out when read. Whichever of
// them is read first (the parent, a sibling), in whatever order changes above and below come, a
// read afterwards is the chain's product, and the version of everything below the change moved.
TEST(Transforms, KeptWorldValuesFollowChangesWhicheverPartOfTheChainIsReadFirst) {
    struct Tree {
        TestWorld world;
        Transform& root = world.Create("root").GetTransform();
        Transform& middle = world.Create("middle", &root).GetTransform();
        Transform& leaf = world.Create("leaf", &middle).GetTransform();
        Transform& sibling = world.Create("sibling", &middle).GetTransform();
        Tree() {
            root.SetLocalPose({3, 1, -2}, Quat::Euler(10, 40, 0), {1, 2, 1});
            middle.SetLocalPose({0, 2, 1}, Quat::Euler(0, 15, 0), {2, 1, 0.5f});
            leaf.SetLocalPosition({1, 0, 3});
            sibling.SetLocalPosition({-1, 0, 2});
        }
        // Gives all four transforms values to keep before the steps run; without this a later read
        // might simply compute them for the first time.
        void ReadAll() {
            for (Transform* t : {&root, &middle, &leaf, &sibling}) {
                (void)t->WorldToLocal();
                (void)t->Rotation();
            }
        }
    };
    using Step = std::function<void(Tree&)>;
    // The steps that change something add to the present pose, so they remain real changes
    // wherever they stand in a sequence. Here the root goes from (3, 1, -2) to (3, 1, -1).
    const Step moveRoot = [](Tree& t) { t.root.SetPosition(t.root.Position() + Vec3{0, 0, 1}); };
    const Step turnRoot = [](Tree& t) { t.root.Rotate({0, 20, 0}); };
    const Step turnMiddle = [](Tree& t) { t.middle.Rotate({5, 0, 0}); };
    const Step moveLeaf = [](Tree& t) { t.leaf.SetLocalPosition(t.leaf.LocalPosition() + Vec3{1, 0, 0}); };
    // The reading steps change nothing but can bring the middle up to date before the leaf is
    // looked at. The leaf must still notice, so it cannot go by whether its parent is marked as
    // changed.
    const Step readMiddle = [](Tree& t) { (void)t.middle.LocalToWorld(); };
    const Step readSibling = [](Tree& t) { (void)t.sibling.Rotation(); };
    const Step versionOfMiddle = [](Tree& t) { (void)t.middle.Version(); };
    struct Case { const char* name; std::vector<Step> steps; };
    // Each sequence includes a change to the root, which lies above both the leaf and the sibling.
    // A sequence with only moveLeaf would not fit here, because the sibling's version is expected
    // to move as well.
    const Case kCases[] = {
        {"root moved, parent read first", {moveRoot, readMiddle}},
        {"root moved, sibling read first", {moveRoot, readSibling}},
        {"root moved, parent's version asked first", {moveRoot, versionOfMiddle}},
        {"root moved, then the leaf itself", {moveRoot, moveLeaf}},
        {"leaf moved, then the root", {moveLeaf, moveRoot}},
        {"root moved, parent read, root turned", {moveRoot, readMiddle, turnRoot}},
        {"parent turned, sibling read, root moved", {turnMiddle, readSibling, moveRoot}},
        {"root turned, parent turned, parent read", {turnRoot, turnMiddle, readMiddle}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.ReadAll();
        const uint64_t leafVersion = tree.leaf.Version(), siblingVersion = tree.sibling.Version();
        for (const Step& step : c.steps) step(tree);
        // The lowest transforms are read before the middle, so these checks do not refresh the
        // parent ahead of its children.
        ExpectFresh(tree.leaf);
        ExpectFresh(tree.sibling);
        ExpectFresh(tree.middle);
        EXPECT_NE(tree.leaf.Version(), leafVersion);
        EXPECT_NE(tree.sibling.Version(), siblingVersion);
    }

    // Nothing beside or above a change is affected by it.
    Tree tree;
    tree.ReadAll();
    const uint64_t middleVersion = tree.middle.Version(), siblingVersion = tree.sibling.Version();
    // Only the leaf changes. Reading everything again afterwards gives the middle and the sibling
    // the chance to move their versions by mistake.
    moveLeaf(tree);
    tree.ReadAll();
    EXPECT_EQ(tree.middle.Version(), middleVersion);
    EXPECT_EQ(tree.sibling.Version(), siblingVersion);
}
