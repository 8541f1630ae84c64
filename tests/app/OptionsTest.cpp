/*
 * Tests the command line parser and the check of the data folder. Refusals are compared word for
 * word, since the message is what the user gets to see. Accepted values are mostly taken from the
 * edges of their ranges, and the folder check runs against real files under the temporary
 * directory.
 */
#include "app/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ParseOptions takes its arguments as main gets them: the program name first, then pointers to
// non-const characters, hence the casts.
app::Options Parse(std::initializer_list<const char*> args) {
    std::vector<char*> argv{const_cast<char*>("puffgrove")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(OptionsTest, BadValuesAreRefusedWithTheOptionNamed) {
    struct Case {
        // Initialising kCases as an aggregate keeps the arrays behind these lists alive as long as
        // kCases itself.
        std::initializer_list<const char*> args;
        const char* message;
    };
    // A number out of range is printed bare, while text that is no usable number is quoted. So
    // 100000000 gets the range message, but 99999999999999999999, too big for 64 bits, counts as
    // not a whole number.
    const Case kCases[] = {
        {{"--levels", "-1"}, "--levels takes a number of levels from 1 to 1000000, not -1"},
        {{"--levels", "0"}, "--levels takes a number of levels from 1 to 1000000, not 0"},
        {{"--levels", "100000000"}, "--levels takes a number of levels from 1 to 1000000, not 100000000"},
        {{"--levels", "99999999999999999999"}, "--levels takes a whole number, not \"99999999999999999999\""},
        {{"--levels", "3x"}, "--levels takes a whole number, not \"3x\""},
        {{"--frames", "-5"}, "--frames takes a number of frames from 1 to 2147483647, not -5"},
        {{"--frames", "0"}, "--frames takes a number of frames from 1 to 2147483647, not 0"},
        {{"--frames", " 5"}, "--frames takes a whole number, not \" 5\""},
        {{"--size", "0x0"}, "--size takes a width from 16 to 8192, not 0"},
        {{"--size", "540x99999"}, "--size takes a height from 16 to 8192, not 99999"},
        {{"--size", "540"}, "--size takes WIDTHxHEIGHT, not \"540\""},
        {{"--screenshot", ""}, "--screenshot needs a file name, not an empty string"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty string"},
        {{"--scene", ""}, "--scene needs a scene name, not an empty string"},
        {{"--events", "0"}, "--events takes a number of calls from 1 to 10000, not 0"},
        {{"--force-result", "draw"}, "--force-result takes win or lose, not \"draw\""},
        {{"--msaa", "17"}, "--msaa takes a number of samples from 0 to 16, not 17"},
        {{"--msaa", "-1"}, "--msaa takes a number of samples from 0 to 16, not -1"},
        {{"--frames"}, "--frames needs a value"},
        {{"--fast"}, "unknown option \"--fast\""},
    };
    for (const Case& c : kCases) {
        try {
            Parse(c.args);
            // Reached when Parse threw nothing. The loop goes on after a failure, so one run shows
            // all the bad rows.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(OptionsTest, GoodValuesAreTaken) {
    app::Options o = Parse({"--levels", "1000000", "--frames", "1", "--size", "16x8192", "--msaa", "0", "--events"});
    EXPECT_EQ(o.msaa, 0);
    // Unset is -1, which the parser refuses as a typed value, so it stays distinct from a chosen
    // 0.
    EXPECT_EQ(Parse({}).msaa, -1);
    EXPECT_EQ(o.levels, 1000000);
    // No option here names the autopilot; it follows from the others given.
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.frames, 1);
    EXPECT_EQ(o.width, 16);
    EXPECT_EQ(o.height, 8192);
    // --events came last and without a value, which gives 20.
    EXPECT_EQ(o.events, 20);
}

TEST(OptionsTest, TheDataFolderMustBeAWritableFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The stream is a temporary, so the file is written and closed before the checks below.
    std::ofstream(root / "file") << "x";
    // Missing folders are created, parents included.
    EXPECT_NO_THROW(app::CheckDataDirectory((root / "new" / "folder").string()));
    EXPECT_TRUE(std::filesystem::is_directory(root / "new" / "folder"));
    EXPECT_THROW(app::CheckDataDirectory((root / "file").string()), std::invalid_argument);
    EXPECT_THROW(app::CheckDataDirectory((root / "file" / "below").string()), std::invalid_argument);
    std::filesystem::remove_all(root);
}
