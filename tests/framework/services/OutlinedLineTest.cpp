/*
 * Checks that an outlined line keeps two line renderers, the line and its outline, at the same
 * points. The tests set points by index through OutlinedLine and then compare both renderers in
 * full. An index inside the line overwrites a point, and the index right after the last one adds a
 * point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LineRenderer.h"
#include "framework/services/OutlinedLine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::OutlinedLine;
using testing_support::TestWorld;

namespace {

class Lines : public ::testing::Test {
protected:
    void SetUp() override {
        line = &world.Spawn<LineRenderer>("Line");
        outline = &world.Spawn<LineRenderer>("Outline");
        outlined = &world.Spawn<OutlinedLine>("Outlined");
        outlined->line = line;
        outlined->outline = outline;
    }
    void ExpectBoth(const std::vector<Vec3>& points) {
        EXPECT_EQ(line->positions, points);
        EXPECT_EQ(outline->positions, points);
    }

    TestWorld world;
    LineRenderer* line = nullptr;
    LineRenderer* outline = nullptr;
    OutlinedLine* outlined = nullptr;
};

}  // namespace

TEST_F(Lines, PointsAddedInOrderBuildTheSameLineInBothRenderers) {
    outlined->SetPosition(0, {0, 0, 0});
    outlined->SetPosition(1, {1, 0, 0});
    outlined->SetPosition(2, {1, 0, 2});
    ExpectBoth({{0, 0, 0}, {1, 0, 0}, {1, 0, 2}});
    outlined->SetPosition(1, {5, 5, 5});
    ExpectBoth({{0, 0, 0}, {5, 5, 5}, {1, 0, 2}});

    outlined->Reset();
    ExpectBoth({});
    // Reset left both lines empty, so index 0 adds a point again.
    outlined->SetPosition(0, {3, 0, 0});
    ExpectBoth({{3, 0, 0}});
}

TEST_F(Lines, AnIndexPastTheEndGrowsTheLineByOnePointOnly) {
    outlined->SetPosition(0, {1, 1, 1});
    // With one point present, index 4 raises the count to two, not five. The given position is
    // dropped and the new point stays at zero.
    outlined->SetPosition(4, {9, 9, 9});
    ExpectBoth({{1, 1, 1}, {0, 0, 0}});
    // A negative index changes neither the count nor the points.
    outlined->SetPosition(-1, {9, 9, 9});
    ExpectBoth({{1, 1, 1}, {0, 0, 0}});
}

TEST_F(Lines, AnOutlineThatFellOutOfStepTakesTheLinesCount) {
    outlined->SetPosition(0, {1, 0, 0});
    // The outline now has four points against the line's one. Setting index 1 takes the line to
    // two, and the outline is cut to two as well instead of growing from its own count.
    outline->SetPositionCount(4);
    outlined->SetPosition(1, {2, 0, 0});
    ExpectBoth({{1, 0, 0}, {2, 0, 0}});
}
