#pragma once
// Plays the game without a person: taps the start control when a level is READY, plays the
// level, and after a result taps the control that moves on (or reloads), level after level.
// It decides from what it can see of the level (where the player, the food and the detection
// areas are, how much gas the player holds) and acts only through the game's own inputs:
// simulated pointer drags on the joystick and presses on the fart button and other buttons.

#include <set>
#include <string>

#include "app/Options.h"
#include "engine/math/Vector.h"

namespace engine {
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace Brindle::Puffgrove {
class FartDetectionArea;
class Player;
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

private:
    enum class Hand { Free, Joystick, FartButton, Tap };

    void Play(double inState);
    bool TapButtonBoundTo(const std::string& call);
    bool PickSkin();
    bool TapClaimButton();
    bool SeenByAGuard(const Brindle::Puffgrove::Player& player) const;
    void Press(Hand hand, engine::Vec2 at);
    void Release();
    // --coach: one line on stdout instead of the touch.
    void Coach(const char* what, Hand hand, engine::Vec2 at);
    void Steer(Brindle::Puffgrove::Player& player, engine::Vec3 target);
    engine::Vec3 ClearDirection(Brindle::Puffgrove::Player& player, engine::Vec3 target);
    void OnSceneLoaded(engine::Scene& scene);
    void OnAreaReported(Brindle::Puffgrove::FartDetectionArea* area);

    engine::Runtime& runtime_;
    const Options& options_;
    int lastState_ = -1;
    double stateEnteredAt_ = 0;
    bool movedOn_ = false;
    bool picked_ = false;
    Hand hand_ = Hand::Free;
    engine::Vec2 handAt_{};
    double fartStartedAt_ = 0;
    engine::Vec3 lastPosition_{};
    double lastMovedAt_ = 0;
    double detourUntil_ = 0;
    engine::Vec3 detourDirection_{};
    float detourSide_ = 1;
    std::set<const Brindle::Puffgrove::FartDetectionArea*> farted_;
    int wins_ = 0;
    int losses_ = 0;
    bool done_ = false;
};

}  // namespace app
