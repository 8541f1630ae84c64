/*
 * Checks that a factory is built on first use and that the same instance then serves every Create
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/GenericFactory.h"

namespace {

// Counts constructions in a static that is never reset, so the zero check below holds only while
// nothing in the process has used this factory earlier.
class LabelFactory : public Brindle::GenericFactory<std::string, int, LabelFactory> {
public:
    LabelFactory() { ++constructed; }
    std::string Build(int payload) override { return "Level " + std::to_string(payload); }
    static inline int constructed = 0;
};

}  // namespace

TEST(GenericFactory, OneInstanceForTheProcessBuildsEveryPayload) {
    EXPECT_EQ(LabelFactory::constructed, 0) << "nothing is made before first use";
    EXPECT_EQ(LabelFactory::Create(3), "Level 3");
    EXPECT_EQ(LabelFactory::Create(12), "Level 12");
    EXPECT_EQ(&LabelFactory::Instance(), &LabelFactory::Instance());
    EXPECT_EQ(LabelFactory::constructed, 1);
}
