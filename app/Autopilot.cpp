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
#include "game/people/Vent.h"
#include "game/people/Watcher.h"
#include "game/player/FartButton.h"
#include "game/player/FartRangeController.h"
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
// Close enough to the aim to fart; or held up this long on the way (a crowd, a desk on the aim)
// within the cloud's reach of it, it farts where it is.
constexpr float kAimRadius = 1.0f;
constexpr double kStillSeconds = 0.9;
// Stuck: came no closer than kStuckDistance in kStuckSeconds; then side-steps for kDetourSeconds.
// A target that moves farther than kTargetJump is a new one.
constexpr float kStuckDistance = 0.25f;
constexpr double kStuckSeconds = 1.0;
constexpr double kDetourSeconds = 0.8;
constexpr float kTargetJump = 1.5f;
// Close enough to a vent for the cloud to reach into it.
constexpr float kVentReach = 1.2f;
constexpr int kDetoursBeforeAvoiding = 3;
constexpr double kAvoidSeconds = 12.0;
constexpr double kGoalSeconds = 12.0;
// Feelers for people in the way, nearest the wanted direction first.
constexpr float kFeelerLength = 1.5f;
constexpr float kFeelerAngles[] = {0, 25, -25, 50, -50, 75, -75, 100, -100, 135, -135, 180};
// The joystick is pushed this share of its smaller side from its centre.
constexpr float kStickReach = 0.25f;

// content/layers.json
constexpr uint32_t kPeopleLayer = 1u << 9, kGuardLayer = 1u << 13;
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
    // Everything a level taught is forgotten, and the clock starts again, so a level (or a retry)
    // is played the same whatever was played before it in this process.
    farted_.clear();
    picked_ = false;
    hand_ = Hand::Free;
    lastState_ = -1;
    mappedAt_ = -1;
    clock_ = 0;
    stateEnteredAt_ = 0;
    movedOn_ = false;
    fartStartedAt_ = 0;
    lastTarget_ = {};
    closest_ = std::numeric_limits<float>::max();
    lastMovedAt_ = 0;
    detourUntil_ = 0;
    detourDirection_ = {};
    detourSide_ = 1;
    goal_ = nullptr;
    detoursOnGoal_ = 0;
    goalSince_ = 0;
    avoidUntil_.clear();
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
    if (now - lastMovedAt_ > kStuckSeconds) {
        detourSide_ = -detourSide_;
        detourDirection_ = engine::Quat::AngleAxis(90.0f * detourSide_, engine::Vec3::Up()) * want;
        detourUntil_ = now + kDetourSeconds;
        lastMovedAt_ = now;
        mappedAt_ = -1;  // something changed, or the map missed it
        // A goal that keeps holding it up (a row of people in front of the food) is left
        // alone for a while: another one first.
        if (goal_ && ++detoursOnGoal_ >= kDetoursBeforeAvoiding) {
            avoidUntil_[goal_] = now + kAvoidSeconds;
            detoursOnGoal_ = 0;
        }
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
        if (!engine::Physics::Raycast(origin, dir, look, kMovingObstacles | Brindle::Puffgrove::PathFinder::FixedObstacles(), hit)) return dir;
        if (hit.distance > bestRoom) {
            bestRoom = hit.distance;
            best = dir;
        }
    }
    return best;
}

void Autopilot::Steer(Player& player, const engine::Component& goal, engine::Vec3 target, double now) {
    engine::Joystick* stick = runtime_.ActiveScene().FindObjectOfType<engine::Joystick>();
    if (!stick) return;
    // Progress is getting closer to the target, not moving: rocking to and fro in front of a
    // desk or a crowd is being held up too. A target that jumps (another goal, people walking
    // off) starts the count again.
    const float distance = FlatDistance(target, player.GetTransform().Position());
    if (&goal != goal_) {
        goal_ = &goal;
        detoursOnGoal_ = 0;
        goalSince_ = now;
    } else if (now - goalSince_ > kGoalSeconds) {
        // However it is held up (rocking between two ways round a crowd), a goal not reached
        // in this long is left alone for a while too.
        avoidUntil_[goal_] = now + kAvoidSeconds;
        goalSince_ = now;
    }
    if (FlatDistance(target, lastTarget_) > kTargetJump || distance < closest_ - kStuckDistance) {
        lastTarget_ = target;
        closest_ = distance;
        lastMovedAt_ = now;
    }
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
            paths_.Map(*creator->Level()->LevelGameObject(), Brindle::Puffgrove::PathFinder::FixedObstacles());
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
    auto avoided = [&](const engine::Component& c) {
        auto it = avoidUntil_.find(&c);
        return it != avoidUntil_.end() && now < it->second;
    };
    int areasLeft = 0, ventsInReach = 0;  // farts still wanted; vents still shut it can walk to
    float avoidedAreaDistance = std::numeric_limits<float>::max();
    FartDetectionArea* avoidedArea = nullptr;
    for (FartDetectionArea* a : scene.FindObjectsOfType<FartDetectionArea>(false)) {
        if (farted_.count(a)) continue;
        ++areasLeft;
        if (!reachable(*a)) continue;
        float d = FlatDistance(a->GetTransform().Position(), me.Position());
        if (avoided(*a)) {
            if (d < avoidedAreaDistance) avoidedAreaDistance = d, avoidedArea = a;
        } else if (d < s.areaDistance) {
            s.areaDistance = d, s.area = a;
        }
    }
    // Nothing else left: back to what it was avoiding.
    if (!s.area) s.area = avoidedArea, s.areaDistance = avoidedAreaDistance;
    // A vent still shut needs a fart of its own next to it; it opens the way to what lies
    // behind it, so it comes when nothing else can be reached.
    s.ventDistance = std::numeric_limits<float>::max();
    for (auto* v : scene.FindObjectsOfType<Brindle::Puffgrove::Vent>(false)) {
        if (!v->CanBeInfected() || !v->IsActiveAndEnabled()) continue;
        ++areasLeft;
        if (!reachable(*v)) continue;
        ++ventsInReach;
        float d = FlatDistance(v->GetTransform().Position(), me.Position());
        if (d < s.ventDistance) s.ventDistance = d, s.vent = v;
    }
    s.foodDistance = std::numeric_limits<float>::max();
    float avoidedFoodDistance = std::numeric_limits<float>::max();
    Brindle::Puffgrove::Food* avoidedFood = nullptr;
    int foodLeft = 0, foodInReach = 0;
    for (auto* f : scene.FindObjectsOfType<Brindle::Puffgrove::Food>(false)) {
        if (!f->IsActiveAndEnabled()) continue;
        foodLeft += std::max(f->Value(), 0);
        if (!reachable(*f)) continue;
        foodInReach += std::max(f->Value(), 0);
        float d = FlatDistance(f->GetTransform().Position(), me.Position());
        if (avoided(*f)) {
            if (d < avoidedFoodDistance) avoidedFoodDistance = d, avoidedFood = f;
        } else if (d < s.foodDistance) {
            s.foodDistance = d, s.food = f;
        }
    }
    const bool onlyAvoidedFood = !s.food && avoidedFood;
    if (!s.food) s.food = avoidedFood, s.foodDistance = avoidedFoodDistance;
    // A fuller charge makes a bigger, faster cloud. Food behind a shut door counts towards the
    // later areas' share, since those areas lie behind it too; but a vent before a gate is paid
    // from this side of it, so the food in reach keeps the price of each such vent.
    const int spare = s.gas + foodLeft - s.fartPrice * std::max(areasLeft - 1, 0);
    const int spareInReach = s.gas + foodInReach - s.fartPrice * (s.area ? ventsInReach : std::max(ventsInReach - 1, 0));
    s.wantedCharge = std::clamp(std::min(spare, spareInReach), s.fartPrice, s.player->gasChargeCapacity);
    if (!s.area && s.vent) s.wantedCharge = s.fartPrice;
    // The food it could still fetch keeps holding it up: it makes do with what it holds.
    if (onlyAvoidedFood && s.gas >= s.fartPrice) s.wantedCharge = std::min(s.wantedCharge, s.gas);
    if (s.player->fartRangeController)
        for (const auto& row : s.player->fartRangeController->ranges)
            if (row.level == s.gas) s.cloudRadius = row.radius;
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
        const float aimDistance = FlatDistance(s.aim, me.Position());
        s.atAim = aimDistance < kAimRadius || (now - lastMovedAt_ > kStillSeconds && aimDistance < s.cloudRadius);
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
        bool spent = s.player->CurrentFartTime() <= 0.0f;
        if (spent || s.watched || now - fartStartedAt_ > s.player->fartTime + 0.5) Release();
        return;
    }
    if (hand_ == Hand::Tap) Release();
    // Let go early (a guard turned), the gas still drains: the charge read now is not what will
    // be left, so plans wait for the drain to end.
    if (s.player->fartTween.IsActive()) {
        Release();
        return;
    }

    if (s.food && s.gas < s.wantedCharge) {
        Steer(*s.player, *s.food, s.food->GetTransform().Position(), now);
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
        Steer(*s.player, *s.area, s.aim, now);
        return;
    }
    if (!s.area && s.vent && s.gas >= s.fartPrice) {
        if (s.ventDistance < kVentReach && s.fartButton) {
            Release();
            if (s.watched) return;
            Press(Hand::FartButton, CentreOf(*s.fartButton));
            fartStartedAt_ = now;
            return;
        }
        Steer(*s.player, *s.vent, s.vent->GetTransform().Position(), now);
        return;
    }
    if (s.food) {
        Steer(*s.player, *s.food, s.food->GetTransform().Position(), now);
        return;
    }
    Release();
}

void Autopilot::Play(double inState) {
    double now = clock_;
    if (hand_ == Hand::Tap) Release();
    if (inState < kThinkSeconds && hand_ != Hand::FartButton) return;
    Act(Look(now), now);
}

void Autopilot::BeforeFrame() {
    if (!runtime_.HasScene()) return;
    auto* manager = runtime_.ActiveScene().FindObjectOfType<Brindle::GameStateManager>();
    if (!manager) return;
    int state = static_cast<int>(manager->GameState());
    // Real seconds since the scene loaded, summed from the frames' own steps: the same sum in
    // every run that steps the same frames, however long the process has been running.
    clock_ += engine::Time::UnscaledDeltaTime();
    double now = clock_;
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
                    ++giveUps_;
                    if (options_.levels > 0 && Tries() >= options_.levels) {
                        done_ = true;
                        break;
                    }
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
                if (options_.levels > 0 && Tries() >= options_.levels) {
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
