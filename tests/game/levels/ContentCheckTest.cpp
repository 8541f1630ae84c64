// The content check over a copy of the shipped content with one fault planted in each of
// several files: every fault is reported once, at the file and line of the value at fault, and
// the shipped content itself is clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPaths.h"
#include "game/levels/ContentCheck.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Fault {
    const char* file;     // under content/
    const char* before;   // text replaced, once
    const char* after;    // the fault; its line is where the report must point
    const char* message;  // part of the report
    int times = 1;        // how many occurrences of `before` are replaced
    int line = 0;         // where the report points when not at the fault's line: the level's root
};

const Fault kFaults[] = {
    {"resources/Levels/Level05.json", "\"oneStars\": 0.4", "\"oneStars\": 1.5", "expected a number from 0 to 1, found a number 1.5"},
    {"resources/Levels/Level03.json", "\"twoStars\": 0.6", "\"twoStars\": 0.2", "twoStars is below the share"},
    {"prefabs/levels/Market.json", "\"layerMask\": 256", "\"layerMask\": 512", "misses the player's layer"},
    {"prefabs/levels/Office.json", "\"minToOpen\": 2", "\"minToOpen\": 40", "needs 40 people but its area holds"},
    {"prefabs/levels/Park.json", "\"position\": [0, 0, -8],\n      \"components\": [{\"type\": \"PlayerSpawner\"",
     "\"position\": [-6.25, 0, -8],\n      \"components\": [{\"type\": \"PlayerSpawner\"", "the spawn point stands inside"},
    {"prefabs/levels/Plaza.json", "\"prefab\": \"prefabs/props/Burrito\"", "\"prefab\": \"prefabs/props/Crate\"", "food for", 5, 1},
};

int LineOf(const std::string& text, const std::string& what) {
    size_t at = text.find(what);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

class ContentChecks : public GameContent {
protected:
    // Plants `faults` in a copy of the shipped content, checks the copy, and expects each
    // fault's report: its file and line, then its message.
    void ExpectReported(const std::vector<Fault>& faults) {
        fs::path copy = fs::temp_directory_path() / ("puffgrove-check-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(engine::ContentPaths::Root(), copy, fs::copy_options::recursive);
        std::vector<std::string> expected;
        for (const Fault& f : faults) {
            fs::path file = copy / f.file;
            std::string text = Read(file);
            for (int n = 0; n < f.times; ++n) {
                size_t at = text.find(f.before);
                ASSERT_NE(at, std::string::npos) << f.file << " no longer holds " << f.before;
                text.replace(at, std::string(f.before).size(), f.after);
            }
            std::ofstream(file) << text;
            int line = f.line ? f.line : LineOf(text, f.after);
            expected.push_back(std::string("content/") + f.file + ":" + std::to_string(line) + ":");
        }
        engine::ContentPaths::SetRoot(copy.string());
        // A content tree of its own: nothing loaded from another test's may answer.
        engine::AssetDatabase::Instance().Relaunch();
        std::ostringstream out;
        int problems = Brindle::Puffgrove::CheckContent(Runtime(), out);
        fs::remove_all(copy);

        std::string report = out.str();
        for (size_t i = 0; i < faults.size(); ++i) {
            SCOPED_TRACE(faults[i].file);
            bool found = false;
            std::istringstream lines(report);
            for (std::string line; std::getline(lines, line);)
                found = found || (line.rfind(expected[i], 0) == 0 && line.find(faults[i].message) != std::string::npos);
            EXPECT_TRUE(found) << "wanted " << expected[i] << " ... " << faults[i].message << " in\n" << report;
        }
        EXPECT_GE(problems, static_cast<int>(faults.size()));
    }
};

TEST_F(ContentChecks, ShippedContentHasNoProblems) {
    std::ostringstream out;
    EXPECT_EQ(Brindle::Puffgrove::CheckContent(Runtime(), out), 0) << out.str();
}

TEST_F(ContentChecks, EachPlantedFaultIsReportedAtItsLine) {
    ExpectReported(std::vector<Fault>(std::begin(kFaults), std::end(kFaults)));
}

TEST_F(ContentChecks, AFileThatDoesNotLoadIsReportedAndTheOtherFilesAreStillChecked) {
    // The lamp stands in a level, so that level's recipe cannot load either: no level is built.
    ExpectReported({{"prefabs/props/Lamp.json", "\"type\": \"BoxCollider\"", "\"type\": \"BoxColider\"",
                     "unknown component type"},
                    {"scenes/Game.json", "\"fartTime\": 2.5", "\"fartTime\": 0", "expected a number above 0, found a whole number 0"}});
}

// Values that never mean anything fail the load of their file at their own place, one file each
// (a file stops at its first bad value; without the Game scene no level is built to check).
TEST_F(ContentChecks, ValuesThatMeanNothingFailTheLoadAtTheirPlace) {
    ExpectReported({
        {"prefabs/levels/Museum.json", "\"angle\": 64", "\"angle\": 400", "expected a number from 0 to 360, found a whole number 400"},
        {"prefabs/levels/Harbour.json", "\"speed\": 1.", "\"speed\": -1.", "expected a number of at least 0, found a number -1."},
        {"prefabs/levels/Mall.json", "\"minToOpen\": 3", "\"minToOpen\": -3", "expected a whole number of at least 0, found a whole number -3"},
        {"resources/Levels/Level04.json", "\"threeStars\": 0.", "\"threeStars\": -0.", "expected a number from 0 to 1"},
        {"resources/Levels/Generated.json", "\"minLevel\": 13", "\"minLevel\": 0", "expected a whole number of at least 1, found a whole number 0"},
        {"scenes/Game.json", "\"gasChargeCapacity\": 5", "\"gasChargeCapacity\": 0", "expected a whole number of at least 1, found a whole number 0"},
    });
}

}  // namespace
