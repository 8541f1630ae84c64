/*
 * Walks argv from left to right into an Options value and throws std::invalid_argument at the
 * first word it can't accept. Numeric values go through one strict parser and then a range check,
 * so the fields hold checked numbers by the time ParseOptions returns. The help text is built
 * separately from a table, and the data folder check is a separate call, because it touches the
 * disk and may create the folder. Combinations of options are not compared with each other here.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace app {

namespace {

// Every option, once: the --help text is made from this table.
struct OptionHelp {
    const char* flag;
    // Empty when the option takes no value; square brackets mark a value that may be left out.
    const char* value;
    const char* meaning;
};
// ParseOptions does not read this table, so a new option needs a row here and a branch there.
constexpr OptionHelp kOptions[] = {
    {"--headless", "", "no window; the autopilot plays unless --frames says how long to run"},
    {"--autopilot", "", "the autopilot plays (in a window too)"},
    {"--levels", "N", "play N level results, 1 to 1000000, then stop (implies --autopilot; headless default 5)"},
    {"--frames", "N", "stop after N frames, 1 or more (screenshots default to 60)"},
    {"--scene", "NAME", "start in content/scenes/NAME.json (default Game)"},
    {"--screenshot", "FILE.png", "render offscreen and write the last frame to FILE.png"},
    {"--size", "WxH", "window or screenshot size in pixels, each 16 to 8192 (default 540x960)"},
    {"--msaa", "N", "samples per pixel, 0 (off) to 16 (default 4 for screenshots and on a graphics processor, off in a window drawn by a software rasteriser, where it halves the frame rate)"},
    {"--data-dir", "DIR", "keep progress and the SDK call log in DIR (created if missing; must be a folder)"},
    {"--events", "[N]", "print the last N recorded SDK calls (1 to 10000, default 20) and exit"},
    {"--force-result", "win|lose", "end every level at once with this result (tests, demos)"},
    {"--gallery", "DIR", "render the start, play, game-over and win screens of every level to PNGs in DIR"},
    {"--coach", "", "the autopilot touches nothing but prints where it would (\"coach: down joystick X Y\", screen fractions from the top left), for a driver that plays by real touches"},
    {"--fixed-step", "", "every frame advances 1/60 s however long it took, as headless runs do"},
    {"--prove-levels", "[N]", "headless: the autopilot plays every hand-made level and the first N generated ones (default 0) from a throwaway store, prints level, map, tries, stars, seconds and result, and exits 1 if one was not won"},
    {"--level", "L", "with --prove-levels or --gallery: level L only"},
    {"--check", "", "load all content through the real loaders, print every value that breaks play as FILE:LINE:COL: message, exit 1 if any"},
    {"--help, -h", "", "show this text and exit"},
};

// Accepts a whole decimal number with an optional sign and nothing around it: "12x" stops at the x
// and throws. Negative numbers pass here and are left to the range check in InRange.
long long ToNumber(const std::string& flag, const std::string& v) {
    char* end = nullptr;
    // strtoll sets errno only on failure, so an ERANGE left by an earlier call would reject a good
    // number.
    errno = 0;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // The empty test is needed because strtoll returns 0 for "" with end on the terminator, which
    // looks like success. The isspace test is needed because strtoll skips leading blanks; the
    // cast keeps a negative char from being undefined behaviour.
    if (v.empty() || *end != '\0' || errno == ERANGE || std::isspace(static_cast<unsigned char>(v[0])))
        throw std::invalid_argument(flag + " takes a whole number, not \"" + v + "\"");
    return n;
}

int InRange(const std::string& flag, const std::string& v, long long lowest, long long highest, const char* what) {
    long long n = ToNumber(flag, v);
    if (n < lowest || n > highest)
        throw std::invalid_argument(flag + " takes " + what + " from " + std::to_string(lowest) + " to " +
                                    std::to_string(highest) + ", not " + v);
    // Loses nothing as long as callers pass bounds that fit an int; the largest used here is
    // INT_MAX.
    return static_cast<int>(n);
}

std::string NonEmpty(const std::string& flag, const std::string& v, const char* what) {
    if (v.empty()) throw std::invalid_argument(flag + " needs " + what + ", not an empty string");
    return v;
}

}  // namespace

const char* Usage() {
    // Built on the first call and kept in a static, so the returned pointer stays valid after the
    // function returns.
    static const std::string text = [] {
        std::string t = "usage: puffgrove [options]\n"
                        "With no display the game runs headless and the autopilot plays.\n\n";
        for (const OptionHelp& o : kOptions) {
            // Pads the flag and value to column 26: "  --frames N" is 12 characters and gets 14
            // spaces. A head of 26 or more gets one space, since the unsigned subtraction would
            // otherwise wrap round.
            std::string head = std::string("  ") + o.flag + (*o.value ? std::string(" ") + o.value : "");
            t += head + std::string(head.size() < 26 ? 26 - head.size() : 1, ' ') + o.meaning + "\n";
        }
        t += "\nExit status: 0 done, 1 a content, store or run failure (the message says which),"
             " 2 a bad command line.\n";
        return t;
    }();
    return text.c_str();
}

// A repeated option overwrites the earlier value. --help does not end the loop, so a bad word
// after it still throws.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own i past the value. The next word is taken even if it starts with a
        // dash, so "--frames -5" reaches the range check and is reported there.
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--scene") o.scene = NonEmpty(a, value("--scene"), "a scene name");
        else if (a == "--frames") o.frames = InRange(a, value("--frames"), 1, INT_MAX, "a number of frames");
        else if (a == "--levels") {
            o.levels = InRange(a, value("--levels"), 1, Options::kMaxLevels, "a number of levels");
            o.autopilot = true;
        } else if (a == "--screenshot") o.screenshot = NonEmpty(a, value("--screenshot"), "a file name");
        else if (a == "--data-dir") o.dataDir = NonEmpty(a, value("--data-dir"), "a folder");
        else if (a == "--msaa") o.msaa = InRange(a, value("--msaa"), 0, 16, "a number of samples");
        else if (a == "--gallery") o.gallery = NonEmpty(a, value("--gallery"), "a folder");
        else if (a == "--coach") o.coach = o.autopilot = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--events") {
            o.events = 20;
            // The next word counts as N unless it starts with a dash: "--events 50" gives 50,
            // while "--events --headless" keeps 20 and leaves --headless for the next round.
            if (i + 1 < argc && argv[i + 1][0] != '-') o.events = InRange(a, argv[++i], 1, 10000, "a number of calls");
        } else if (a == "--prove-levels") {
            // Zero means the proof was asked for with no generated levels, as distinct from the
            // default of -1.
            o.proveGenerated = 0;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                o.proveGenerated = InRange(a, argv[++i], 0, 1000, "a number of generated levels");
        } else if (a == "--level") {
            o.onlyLevel = InRange(a, value("--level"), 1, Options::kMaxLevels, "a level number");
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--force-result") {
            o.forceResult = value("--force-result");
            if (o.forceResult != "win" && o.forceResult != "lose")
                throw std::invalid_argument("--force-result takes win or lose, not \"" + o.forceResult + "\"");
        } else if (a == "--size") {
            std::string v = value("--size");
            // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the height
            // part is "960x2", which ToNumber rejects, as it does an empty side.
            size_t x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size takes WIDTHxHEIGHT, not \"" + v + "\"");
            o.width = InRange(a, v.substr(0, x), 16, 8192, "a width");
            o.height = InRange(a, v.substr(x + 1), 16, 8192, "a height");
        } else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

void CheckDataDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    // The error_code overloads keep filesystem failures from throwing filesystem_error, so callers
    // have only std::invalid_argument to catch.
    std::error_code error;
    if (fs::exists(dir, error) && !fs::is_directory(dir, error))
        throw std::invalid_argument("--data-dir \"" + dir + "\" is not a folder");
    // Also makes missing parents, and reports no error for a folder that already exists. It resets
    // `error`, so the test below sees this call's outcome alone.
    fs::create_directories(dir, error);
    if (error) throw std::invalid_argument("--data-dir \"" + dir + "\" cannot be created (" + error.message() + ")");
    // Creating files in a folder takes both write and search permission, and an existing folder
    // may lack either.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw std::invalid_argument("--data-dir \"" + dir + "\" is not writable");
}

}  // namespace app
