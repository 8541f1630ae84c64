#include "app/Autopilot.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameStateManager.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/views/ClaimButton.h"
#include "game/levels/FlowButton.h"
#include "game/levels/ForceLevelResult.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "game/people/Watcher.h"
#include "game/player/FartButton.h"
#include "game/player/Food.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"

namespace app {

using Brindle::Puffgrove::FartDetectionArea;
using Brindle::Puffgrove::FlowButton;
using Brindle::Puffgrove::Player;

namespace {

// Real seconds the autopilot waits before acting on a screen, so a person watching can follow.
constexpr double kThinkSeconds = 0.75;
constexpr double kResultSeconds = 2.0;
// A level the autopilot cannot finish is retried after this long.
constexpr double kGiveUpSeconds = 90.0;
// The map is drawn again this often: doors open during play.
constexpr double kRemapSeconds = 1.5;
// Food this close is eaten on the way even when an area is nearer.
constexpr float kTopUpDistance = 4.0f;
// Close enough to the aim to fart; or stood still this long on the way, it farts where it is.
constexpr float kAimRadius = 1.0f;
constexpr double kStillSeconds = 0.9;
// Stuck: moved less than kStuckDistance in kStuckSeconds; then side-steps for kDetourSeconds.
constexpr float kStuckDistance = 0.25f;
constexpr double kStuckSeconds = 1.0;
constexpr double kDetourSeconds = 0.8;
// Feelers for people in the way, nearest the wanted direction first.
constexpr float kFeelerLength = 1.5f;
constexpr float kFeelerAngles[] = {0, 25, -25, 50, -50, 75, -75, 100, -100, 135, -135, 180};
// The joystick is pushed this share of its smaller side from its centre.
constexpr float kStickReach = 0.25f;

constexpr uint32_t Layer(int n) { return 1u << n; }
// content/layers.json
constexpr uint32_t kPlayerLayer = Layer(8), kPeopleLayer = Layer(9), kFoodLayer = Layer(11), kAreaLayer = Layer(12),
                   kGuardLayer = Layer(13);
// What the map treats as fixed: everything a body stops at but people, guards and the player.
constexpr uint32_t kFixedObstacles =
    engine::Physics::kDefaultRaycastLayers & ~(kPlayerLayer | kPeopleLayer | kFoodLayer | kAreaLayer | kGuardLayer);
constexpr uint32_t kMovingObstacles = kPeopleLayer | kGuardLayer;

engine::Vec2 CentreOf(const engine::Component& c) {
    if (auto* rect = c.GetComponent<engine::RectTransform>()) return rect->ScreenRect().Center();
    return {engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.5f};
}

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    d.y = 0;
    return d.Length();
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& runtime, const Options& options) : runtime_(runtime), options_(options) {
    engine::Runtime::sceneLoaded.Add(this, &Autopilot::OnSceneLoaded);
    FartDetectionArea::OnFartDetected.Add(this, &Autopilot::OnAreaReported);
}

Autopilot::~Autopilot() {
    // A finger left down would hold the pointer for whoever plays next.
    Release();
    engine::Runtime::sceneLoaded.Remove(this, &Autopilot::OnSceneLoaded);
    FartDetectionArea::OnFartDetected.Remove(this, &Autopilot::OnAreaReported);
}

void Autopilot::OnSceneLoaded(engine::Scene&) {
    farted_.clear();
    picked_ = false;
    hand_ = Hand::Free;
    lastState_ = -1;
    mappedAt_ = -1;
}

void Autopilot::OnAreaReported(FartDetectionArea* area) { farted_.insert(area); }

bool Autopilot::TapClaimButton() {
    for (auto* claim : runtime_.ActiveScene().FindObjectsOfType<Brindle::ClaimButton>(false)) {
        if (!claim->IsActiveAndEnabled()) continue;
        Press(Hand::Tap, CentreOf(*claim));
        return true;
    }
    return false;
}

bool Autopilot::PickSkin() {
    // A hidden player waits for a skin to be picked (the first level, or nothing stored yet).
    if (runtime_.ActiveScene().FindObjectOfType<Player>()) return false;
    for (auto* b : runtime_.ActiveScene().FindObjectsOfType<Brindle::Puffgrove::PickCharacterButton>(false)) {
        if (!b->IsActiveAndEnabled()) continue;
        Press(Hand::Tap, CentreOf(*b));
        return true;
    }
    return false;
}

bool Autopilot::TapFlowButton(int role) {
    for (FlowButton* f : runtime_.ActiveScene().FindObjectsOfType<FlowButton>(false)) {
        if (static_cast<int>(f->role) != role || !f->Object().ActiveInHierarchy()) continue;
        auto* b = f->GetComponent<engine::Button>();
        if (!b || !b->IsActiveAndEnabled() || !b->Interactable()) continue;
        Press(Hand::Tap, CentreOf(*b));
        return true;
    }
    return false;
}

void Autopilot::Press(Hand hand, engine::Vec2 at) {
    if (options_.coach) Coach(hand_ == hand ? "move" : "down", hand, at);
    else engine::Input::SimulatePointer(true, at);
    hand_ = hand;
    handAt_ = at;
}

void Autopilot::Release() {
    if (hand_ == Hand::Free) return;
    if (options_.coach) Coach("up", hand_, handAt_);
    else engine::Input::SimulatePointer(false, handAt_);
    hand_ = Hand::Free;
}

void Autopilot::Coach(const char* what, Hand hand, engine::Vec2 at) {
    if (std::strcmp(what, "move") == 0 && at == handAt_) return;
    static constexpr const char* kHands[] = {"free", "joystick", "fart", "tap"};
    const float x = at.x / static_cast<float>(engine::Input::ScreenWidth());
    const float y = 1.0f - at.y / static_cast<float>(engine::Input::ScreenHeight());
    std::cout << "coach: " << what << " " << kHands[static_cast<int>(hand)] << " " << x << " " << y << std::endl;
}

engine::Vec3 Autopilot::ClearDirection(Player& player, engine::Vec3 towards, double now) {
    engine::Vec3 at = player.GetTransform().Position();
    engine::Vec3 to = towards - at;
    to.y = 0;
    float distance = to.Length();
    if (distance < 1e-3f) return {};
    engine::Vec3 want = to / distance;

    // Stuck against something (a corner, a crowd): side-step for a moment, alternating sides.
    if (now < detourUntil_) return detourDirection_;
    if ((at - lastPosition_).Length() > kStuckDistance) {
        lastPosition_ = at;
        lastMovedAt_ = now;
    } else if (now - lastMovedAt_ > kStuckSeconds) {
        detourSide_ = -detourSide_;
        detourDirection_ = engine::Quat::AngleAxis(90.0f * detourSide_, engine::Vec3::Up()) * want;
        detourUntil_ = now + kDetourSeconds;
        lastMovedAt_ = now;
        mappedAt_ = -1;  // something changed, or the map missed it
        return detourDirection_;
    }

    // Feel ahead for people in the way: the first direction, nearest the wanted one, with room.
    engine::Vec3 origin = at + engine::Vec3{0, Brindle::Puffgrove::PathFinder::kKneeHeight, 0};
    float look = std::min(distance, kFeelerLength);
    engine::Vec3 best = want;
    float bestRoom = -1;
    for (float angle : kFeelerAngles) {
        engine::Vec3 dir = engine::Quat::AngleAxis(angle, engine::Vec3::Up()) * want;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, dir, look, kMovingObstacles | kFixedObstacles, hit)) return dir;
        if (hit.distance > bestRoom) {
            bestRoom = hit.distance;
            best = dir;
        }
    }
    return best;
}

void Autopilot::Steer(Player& player, engine::Vec3 target, double now) {
    engine::Joystick* stick = runtime_.ActiveScene().FindObjectOfType<engine::Joystick>();
    if (!stick) return;
    engine::Vec3 waypoint = paths_.Towards(player.GetTransform().Position(), target);
    engine::Vec3 d = ClearDirection(player, waypoint, now);
    engine::Vec2 dir = engine::Vec2{d.x, d.z}.Normalized();
    engine::Vec2 centre = CentreOf(*stick);
    float reach = 60.0f;
    if (auto* rect = stick->GetComponent<engine::RectTransform>())
        reach = std::min(rect->ScreenRect().width, rect->ScreenRect().height) * kStickReach;
    if (hand_ != Hand::Joystick) {
        Release();
        Press(Hand::Joystick, centre);
        return;
    }
    Press(Hand::Joystick, centre + dir * reach);
}

Autopilot::Sight Autopilot::Look(double now) {
    engine::Scene& scene = runtime_.ActiveScene();
    Sight s;
    s.player = scene.FindObjectOfType<Player>();
    if (!s.player || s.player->Fallen()) {
        s.player = nullptr;
        return s;
    }
    if (mappedAt_ < 0 || now - mappedAt_ > kRemapSeconds) {
        if (auto* creator = scene.FindObjectOfType<Brindle::LevelCreator>(); creator && creator->Level())
            paths_.Map(*creator->Level()->LevelGameObject(), kFixedObstacles);
        mappedAt_ = now;
    }
    engine::Transform& me = s.player->GetTransform();
    s.gas = s.player->CurrentGasCharge();
    if (auto* fb = scene.FindObjectOfType<Brindle::Puffgrove::FartButton>()) {
        s.fartPrice = fb->minGasCharge;
        s.fartButton = fb;
    }

    s.areaDistance = std::numeric_limits<float>::max();
    // What lies behind a shut door cannot be walked to yet: it is left for later.
    auto reachable = [&](const engine::Component& c) { return !paths_.Mapped() || paths_.Reaches(me.Position(), c.GetTransform().Position()); };
    for (FartDetectionArea* a : scene.FindObjectsOfType<FartDetectionArea>(false)) {
        if (farted_.count(a) || !reachable(*a)) continue;
        float d = FlatDistance(a->GetTransform().Position(), me.Position());
        if (d < s.areaDistance) s.areaDistance = d, s.area = a;
    }
    s.foodDistance = std::numeric_limits<float>::max();
    for (auto* f : scene.FindObjectsOfType<Brindle::Puffgrove::Food>(false)) {
        if (!f->IsActiveAndEnabled() || !reachable(*f)) continue;
        float d = FlatDistance(f->GetTransform().Position(), me.Position());
        if (d < s.foodDistance) s.foodDistance = d, s.food = f;
    }
    if (s.area) {
        // The cloud only reaches so far: the clean people standing in the area, or its middle.
        s.aim = s.area->GetTransform().Position();
        engine::Vec3 sum{};
        int clean = 0;
        for (auto* p : scene.FindObjectsOfType<Brindle::Puffgrove::Person>(false)) {
            if (p->badSmell || !s.area->IsInside(p->GetTransform())) continue;
            sum += p->GetTransform().Position();
            ++clean;
        }
        if (clean > 0) s.aim = sum / static_cast<float>(clean);
        s.inArea = s.area->IsInside(me);
        s.atAim = FlatDistance(s.aim, me.Position()) < kAimRadius || now - lastMovedAt_ > kStillSeconds;
    }
    for (auto* w : scene.FindObjectsOfType<Brindle::Puffgrove::Watcher>(false))
        s.watched = s.watched || w->WouldSee(me.Position(), &s.player->Object());
    return s;
}

void Autopilot::Act(const Sight& s, double now) {
    if (!s.player) {
        Release();
        return;
    }
    if (hand_ == Hand::FartButton) {
        // Hold until the gas is spent (the drain runs the stored time down); let go at once when
        // a guard turns this way.
        bool spent = s.player->CurrentFartTime() <= 0.0f || s.gas <= 0;
        if (spent || s.watched || now - fartStartedAt_ > s.player->fartTime + 0.5) Release();
        return;
    }
    if (hand_ == Hand::Tap) Release();

    // A fuller charge makes a bigger cloud: top up on the way unless the food is out of the way.
    bool wantGas = s.gas < s.player->gasChargeCapacity && s.food &&
                   (s.gas < s.fartPrice || s.foodDistance < s.areaDistance || s.foodDistance < kTopUpDistance);
    if (wantGas) {
        Steer(*s.player, s.food->GetTransform().Position(), now);
        return;
    }
    if (s.area && s.gas >= s.fartPrice) {
        if (s.inArea && s.atAim && s.fartButton) {
            // Wait, standing still, while a guard would see.
            Release();
            if (s.watched) return;
            Press(Hand::FartButton, CentreOf(*s.fartButton));
            fartStartedAt_ = now;
            farted_.insert(s.area);
            return;
        }
        Steer(*s.player, s.aim, now);
        return;
    }
    if (s.food) {
        Steer(*s.player, s.food->GetTransform().Position(), now);
        return;
    }
    Release();
}

void Autopilot::Play(double inState) {
    double now = engine::Time::RealtimeSinceStartup();
    if (hand_ == Hand::Tap) Release();
    if (inState < kThinkSeconds && hand_ != Hand::FartButton) return;
    Act(Look(now), now);
}

void Autopilot::BeforeFrame() {
    if (!runtime_.HasScene()) return;
    auto* manager = runtime_.ActiveScene().FindObjectOfType<Brindle::GameStateManager>();
    if (!manager) return;
    int state = static_cast<int>(manager->GameState());
    double now = engine::Time::RealtimeSinceStartup();
    if (state != lastState_) {
        lastState_ = state;
        stateEnteredAt_ = now;
        movedOn_ = false;
        Release();
    }
    double inState = now - stateEnteredAt_;
    switch (manager->GameState()) {
        case Brindle::GameState::READY:
            if (hand_ == Hand::Tap) Release();
            else if (inState >= kThinkSeconds && !picked_ && PickSkin()) picked_ = true;
            else if (inState >= 2 * kThinkSeconds && !movedOn_)
                movedOn_ = TapFlowButton(static_cast<int>(FlowButton::Role::Start));
            break;
        case Brindle::GameState::PLAYING:
            if (!options_.forceResult.empty()) {
                if (inState >= kThinkSeconds && !movedOn_)
                    movedOn_ = Brindle::Puffgrove::ForceLevelResult(options_.forceResult == "win");
            } else if (inState >= kGiveUpSeconds) {
                if (!movedOn_) {
                    std::cout << "autopilot: no result after " << kGiveUpSeconds << " s, retrying the level" << std::endl;
                    movedOn_ = true;
                    Release();
                    runtime_.RequestReload();
                }
            } else {
                Play(inState);
            }
            break;
        case Brindle::GameState::PAUSED:
            // Someone paused: play on.
            if (hand_ == Hand::Tap) Release();
            else if (inState >= kThinkSeconds) TapFlowButton(static_cast<int>(FlowButton::Role::Resume));
            break;
        case Brindle::GameState::WIN:
        case Brindle::GameState::GAME_OVER:
            if (hand_ == Hand::Tap) {
                Release();
            } else if (inState >= kResultSeconds && !movedOn_) {
                movedOn_ = true;
                ++(manager->GameState() == Brindle::GameState::WIN ? wins_ : losses_);
                if (options_.levels > 0 && Results() >= options_.levels) {
                    done_ = true;
                    break;
                }
                if (!TapClaimButton() && !TapFlowButton(static_cast<int>(FlowButton::Role::Retry)))
                    runtime_.RequestReload();
            }
            break;
        default:
            break;
    }
}

}  // namespace app
