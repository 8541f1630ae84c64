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
           "                 [--force-result win|lose] [--size WxH]\n"
           "                 [--prove-levels [N] [--level L]] [--check]\n"
           "  With no display the game runs headless and the autopilot plays.\n"
           "  --prove-levels [N]  with --headless: the autopilot plays every shipped level and the\n"
           "                      first N generated ones from a throwaway store, and prints a table;\n"
           "                      exits 1 if a level was not won. --level L proves level L only.\n"
           "  --check             loads all content through the real loaders, checks values that\n"
           "                      break play, prints each problem as FILE:LINE:COL: message and\n"
           "                      exits 1 if there is any.\n";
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
        else if (a == "--scene") o.scene = value("--scene");
        else if (a == "--frames") o.frames = ToInt(a, value("--frames"));
        else if (a == "--levels") { o.levels = ToInt(a, value("--levels")); o.autopilot = true; }
        else if (a == "--screenshot") o.screenshot = value("--screenshot");
        else if (a == "--data-dir") o.dataDir = value("--data-dir");
        else if (a == "--events") {
            o.events = 20;
            if (i + 1 < argc && argv[i + 1][0] != '-') o.events = ToInt(a, argv[++i]);
        } else if (a == "--prove-levels") {
            o.proveGenerated = 0;
            if (i + 1 < argc && argv[i + 1][0] != '-') o.proveGenerated = ToInt(a, argv[++i]);
            if (o.proveGenerated < 0) throw std::invalid_argument("--prove-levels takes a count of 0 or more");
        } else if (a == "--level") {
            o.proveOnly = ToInt(a, value("--level"));
            if (o.proveOnly < 1) throw std::invalid_argument("--level takes a level number of 1 or more");
        } else if (a == "--check") {
            o.check = true;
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
