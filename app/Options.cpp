#include "app/Options.h"

#include <stdexcept>

namespace app {

namespace {
int ToInt(const std::string& flag, const std::string& v) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != v.size() || v.empty()) throw std::invalid_argument(flag + " takes a whole number, not \"" + v + "\"");
    return n;
}
}  // namespace

const char* Usage() {
    return "usage: puffgrove [--headless] [--autopilot] [--levels N] [--scene NAME] [--frames N]\n"
           "                 [--screenshot FILE.png] [--data-dir DIR] [--events [N]]\n"
           "                 [--force-result win|lose] [--size WxH] [--coach]\n"
           "                 [--fixed-step]\n"
           "  With no display the game runs headless and the autopilot plays.\n"
           "  --coach: the autopilot touches nothing but prints where it would, one line per change\n"
           "  (\"coach: down joystick X Y\", \"coach: move ...\", \"coach: up\"; X, Y from the\n"
           "  top-left, in screen fractions), for a driver that plays by real touches.\n"
           "  --fixed-step: every frame advances 1/60 s however long it took (as headless runs do), so\n"
           "  a slow machine plays the same game, only slower.\n";
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--coach") o.coach = o.autopilot = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--scene") o.scene = value("--scene");
        else if (a == "--frames") o.frames = ToInt(a, value("--frames"));
        else if (a == "--levels") { o.levels = ToInt(a, value("--levels")); o.autopilot = true; }
        else if (a == "--screenshot") o.screenshot = value("--screenshot");
        else if (a == "--data-dir") o.dataDir = value("--data-dir");
        else if (a == "--events") {
            o.events = 20;
            if (i + 1 < argc && argv[i + 1][0] != '-') o.events = ToInt(a, argv[++i]);
        } else if (a == "--force-result") {
            o.forceResult = value("--force-result");
            if (o.forceResult != "win" && o.forceResult != "lose")
                throw std::invalid_argument("--force-result takes win or lose, not \"" + o.forceResult + "\"");
        } else if (a == "--size") {
            std::string v = value("--size");
            size_t x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size takes WIDTHxHEIGHT, not \"" + v + "\"");
            o.width = ToInt(a, v.substr(0, x));
            o.height = ToInt(a, v.substr(x + 1));
        } else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

}  // namespace app
