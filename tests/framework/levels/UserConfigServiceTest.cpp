/*
 * Checks the mute flag and the skin id through the service and through raw store values, which
 * fixes the keys and the stored form as well as the getters. The shared fixture gives each test an
 * empty store of its own. The service is constructed directly or taken from GetSingle, because
 * GetService refuses it.
 */
#include <gtest/gtest.h>

#include "framework/core/ServiceContainer.h"
#include "framework/levels/UserConfigService.h"
#include "tests/framework/levels/StoreFixture.h"

using Brindle::ServiceContainer;
using Brindle::UserConfigService;

namespace {

using UserConfigServiceTest = testing_support::StoreFixture;

}  // namespace

TEST_F(UserConfigServiceTest, AFreshInstallIsUnmutedWithNoSkin) {
    UserConfigService& config = ServiceContainer::Instance().GetSingle<UserConfigService>();
    EXPECT_FALSE(config.IsMuted());
    EXPECT_EQ(config.SelectedSkinID(), 0);
}

TEST_F(UserConfigServiceTest, MutedMeansExactlyOne) {
    struct Case {
        int stored;
        bool muted;
    };
    // Here 2 and -1 count as unmuted, unlike the tutorial flag of the level service, where each
    // non-zero value means true.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    UserConfigService config;
    for (const Case& c : cases) {
        Store().SetInt("_MUTED_", c.stored);
        EXPECT_EQ(config.IsMuted(), c.muted) << "stored " << c.stored;
    }
}

TEST_F(UserConfigServiceTest, SettingsAreWrittenAtOnceAndSurviveARestart) {
    UserConfigService config;
    config.SetIsMuted(true);
    config.SetSelectedSkinID(-123456789);
    Reopen();
    EXPECT_TRUE(config.IsMuted());
    EXPECT_EQ(config.SelectedSkinID(), -123456789);
    EXPECT_EQ(Store().GetInt("_MUTED_"), 1);
    EXPECT_EQ(Store().GetInt("_SKIN_"), -123456789);
    config.SetIsMuted(false);
    // The fallback 7 shows that unmuting stores a 0 instead of removing the key.
    EXPECT_EQ(Store().GetInt("_MUTED_", 7), 0);
}

TEST_F(UserConfigServiceTest, ResolveRefusesItBecauseItDeclaresNoLifetime) {
    try {
        ServiceContainer::GetService<UserConfigService>();
        ADD_FAILURE() << "Resolve must refuse a service without a lifetime";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Brindle.UserConfigService do not implements ServiceAttribute");
    }
}
