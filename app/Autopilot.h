#pragma once
// Plays the game without a person: taps the start control when a level is READY, plays the
// level, and after a result taps the control that moves on (or reloads), level after level.
//
// Each frame is a look step and an act step. The look step gathers what a player could see of
// the level (where the player, the food, the detection areas and the clean people are, how
// much gas the player holds, whether a guard would see the player: asked of the guards
// themselves, Watcher::WouldSee). The act step turns that into the game's own inputs only:
// simulated pointer drags on the joystick, presses on the fart button and taps on buttons,
// found by the components they carry (FlowButton, PickCharacterButton, ClaimButton).

#include <map>
#include <set>

#include "app/Options.h"
#include "game/levels/PathFinder.h"
#include "engine/math/Vector.h"

namespace engine {
class Component;
class Runtime;
class Scene;
}  // namespace engine

namespace Brindle::Puffgrove {
class FartDetectionArea;
class Food;
class Player;
class Vent;
}  // namespace Brindle::Puffgrove

namespace app {

class Autopilot {
public:
    Autopilot(engine::Runtime& runtime, const Options& options);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Before each frame: decides what to press this frame.
    void BeforeFrame();
    bool Done() const { return done_; }
    int Results() const { return wins_ + losses_; }
    int Wins() const { return wins_; }
    int Losses() const { return losses_; }
    // Plays of a level it gave up on with no result (see kGiveUpSeconds).
    int GiveUps() const { return giveUps_; }
    // Every play that ended: with a result or given up. `--levels N` stops after N of them.
    int Tries() const { return Results() + giveUps_; }

private:
    enum class Hand { Free, Joystick, FartButton, Tap };

    // What the look step saw of a level in play.
    struct Sight {
        Brindle::Puffgrove::Player* player = nullptr;
        int gas = 0;
        int fartPrice = 2;
        engine::Component* fartButton = nullptr;
        Brindle::Puffgrove::FartDetectionArea* area = nullptr;  // nearest area not farted in yet
        float areaDistance = 0;
        engine::Vec3 aim{};      // where to fart in it: among its clean people, else its middle
        bool inArea = false;
        bool atAim = false;
        Brindle::Puffgrove::Food* food = nullptr;  // nearest food still lying there
        float foodDistance = 0;
        // The charge to fart into `area` with: as full as the food left allows while keeping
        // the price of a fart for every other area not farted in yet.
        int wantedCharge = 2;
        float cloudRadius = 0;  // the range drawn around the player for the charge held
        bool watched = false;  // a guard would see the player where it stands
        Brindle::Puffgrove::Vent* vent = nullptr;  // nearest vent still shut
        float ventDistance = 0;
    };

    Sight Look(double now);
    void Act(const Sight& sight, double now);
    void Play(double inState);
    bool TapFlowButton(int role);
    bool PickSkin();
    bool TapClaimButton();
    void Press(Hand hand, engine::Vec2 at);
    void Release();
    // --coach: one line on stdout instead of the touch.
    void Coach(const char* what, Hand hand, engine::Vec2 at);
    // Walks towards `target`, the place to reach for `goal` (a food, an area).
    void Steer(Brindle::Puffgrove::Player& player, const engine::Component& goal, engine::Vec3 target, double now);
    engine::Vec3 ClearDirection(Brindle::Puffgrove::Player& player, engine::Vec3 towards, double now);
    void OnSceneLoaded(engine::Scene& scene);
    void OnAreaReported(Brindle::Puffgrove::FartDetectionArea* area);

    engine::Runtime& runtime_;
    const Options& options_;
    Brindle::Puffgrove::PathFinder paths_;
    double clock_ = 0;  // real seconds since the scene loaded
    double mappedAt_ = -1;
    int lastState_ = -1;
    double stateEnteredAt_ = 0;
    bool movedOn_ = false;
    bool picked_ = false;
    Hand hand_ = Hand::Free;
    engine::Vec2 handAt_{};
    double fartStartedAt_ = 0;
    engine::Vec3 lastTarget_{};  // what Steer last walked towards, and how close it came
    float closest_ = 3.4e38f;
    double lastMovedAt_ = 0;  // when it last came closer
    double detourUntil_ = 0;
    engine::Vec3 detourDirection_{};
    float detourSide_ = 1;
    const engine::Component* goal_ = nullptr;  // what Steer is walking for, and how often it got stuck on the way
    int detoursOnGoal_ = 0;
    double goalSince_ = 0;  // when Steer began walking for goal_
    std::map<const engine::Component*, double> avoidUntil_;  // goals left alone until then
    std::set<const Brindle::Puffgrove::FartDetectionArea*> farted_;
    int wins_ = 0;
    int losses_ = 0;
    int giveUps_ = 0;
    bool done_ = false;
};

}  // namespace app
