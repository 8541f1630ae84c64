#include "app/Autopilot.h"

#include <cstring>
#include <iostream>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameStateManager.h"
#include "framework/views/ClaimButton.h"
#include "game/levels/ForceLevelResult.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "game/people/Watcher.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/FartButton.h"
#include "game/player/Food.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"

namespace app {

using Brindle::Puffgrove::FartDetectionArea;
using Brindle::Puffgrove::Player;

namespace {

// Real seconds the autopilot waits before acting on a screen, so a person watching can follow.
constexpr double kThinkSeconds = 0.75;
constexpr double kResultSeconds = 2.0;
// A level the autopilot cannot finish is retried after this long.
constexpr double kGiveUpSeconds = 90.0;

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
    engine::Runtime::sceneLoaded.Remove(this, &Autopilot::OnSceneLoaded);
    FartDetectionArea::OnFartDetected.Remove(this, &Autopilot::OnAreaReported);
}

void Autopilot::OnSceneLoaded(engine::Scene&) {
    farted_.clear();
    picked_ = false;
    hand_ = Hand::Free;
    lastState_ = -1;
}

void Autopilot::OnAreaReported(FartDetectionArea* area) { farted_.insert(area); }

bool Autopilot::SeenByAGuard(const Player& player) const {
    engine::Vec3 me = player.GetTransform().Position();
    for (auto* w : runtime_.ActiveScene().FindObjectsOfType<Brindle::Puffgrove::Watcher>(false)) {
        if (!w->IsActiveAndEnabled()) continue;
        // The cone's own transform when it has one: that is where the guard looks from.
        const engine::Transform& eye = w->arcFollowTransform ? *w->arcFollowTransform : w->GetTransform();
        engine::Vec3 to = me - eye.Position();
        to.y = 0;
        float distance = to.Length();
        if (distance > w->range + 1.0f) continue;
        engine::Vec3 forward = eye.Forward();
        forward.y = 0;
        float off = engine::Vec3::Angle(forward, to);
        if (off > std::max(w->angle, w->angleTarget) * 0.5f + 12.0f) continue;
        engine::RaycastHit hit;
        uint32_t walls = engine::Physics::kDefaultRaycastLayers & ~(1u << player.Object().Layer());
        engine::Vec3 from = eye.Position() + engine::Vec3{0, 0.8f, 0};
        engine::Vec3 dir = (me + engine::Vec3{0, 0.8f, 0} - from).Normalized();
        if (engine::Physics::Raycast(from, dir, distance - 0.6f, walls, hit) && hit.object &&
            !hit.object->GetComponentInParent<Brindle::Puffgrove::Watcher>())
            continue;  // a wall between us
        return true;
    }
    return false;
}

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
    Player* player = runtime_.ActiveScene().FindObjectOfType<Player>();
    if (player) return false;
    auto buttons = runtime_.ActiveScene().FindObjectsOfType<Brindle::Puffgrove::PickCharacterButton>(false);
    for (auto* b : buttons) {
        if (!b->IsActiveAndEnabled()) continue;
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

bool Autopilot::TapButtonBoundTo(const std::string& call) {
    for (engine::Button* b : runtime_.ActiveScene().FindObjectsOfType<engine::Button>(false)) {
        if (!b->IsActiveAndEnabled() || !b->Interactable()) continue;
        bool bound = false;
        for (auto& binding : b->onClick.Bindings()) bound |= binding.label == call;
        if (!bound) continue;
        Press(Hand::Tap, CentreOf(*b));
        return true;
    }
    return false;
}

engine::Vec3 Autopilot::ClearDirection(Player& player, engine::Vec3 target) {
    engine::Vec3 at = player.GetTransform().Position();
    engine::Vec3 to = target - at;
    to.y = 0;
    float distance = to.Length();
    if (distance < 1e-3f) return {};
    engine::Vec3 want = to / distance;
    double now = engine::Time::RealtimeSinceStartup();

    // Stuck against something (a corner, a crowd): side-step for a moment, alternating sides.
    if (now < detourUntil_) return detourDirection_;
    if ((at - lastPosition_).Length() > 0.25f) {
        lastPosition_ = at;
        lastMovedAt_ = now;
    } else if (now - lastMovedAt_ > 1.0) {
        detourSide_ = -detourSide_;
        detourDirection_ = engine::Quat::AngleAxis(90.0f * detourSide_, engine::Vec3::Up()) * want;
        detourUntil_ = now + 0.8;
        lastMovedAt_ = now;
        return detourDirection_;
    }

    // Feel ahead: the first direction, nearest to the wanted one, with room to walk.
    uint32_t mask = engine::Physics::kDefaultRaycastLayers & ~(1u << player.Object().Layer());
    engine::Vec3 origin = at + engine::Vec3{0, 0.5f, 0};
    float look = std::min(distance, 2.0f);
    static constexpr float kAngles[] = {0, 25, -25, 50, -50, 75, -75, 100, -100, 135, -135, 180};
    engine::Vec3 best = want;
    float bestRoom = -1;
    for (float angle : kAngles) {
        engine::Vec3 dir = engine::Quat::AngleAxis(angle, engine::Vec3::Up()) * want;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, dir, look, mask, hit)) return dir;
        if (hit.distance > bestRoom) {
            bestRoom = hit.distance;
            best = dir;
        }
    }
    return best;
}

void Autopilot::Steer(Player& player, engine::Vec3 target) {
    engine::Joystick* stick = runtime_.ActiveScene().FindObjectOfType<engine::Joystick>();
    if (!stick) return;
    engine::Vec3 d = ClearDirection(player, target);
    engine::Vec2 dir = engine::Vec2{d.x, d.z}.Normalized();
    engine::Vec2 centre = CentreOf(*stick);
    float reach = 60.0f;
    if (auto* rect = stick->GetComponent<engine::RectTransform>())
        reach = std::min(rect->ScreenRect().width, rect->ScreenRect().height) * 0.25f;
    if (hand_ != Hand::Joystick) {
        Release();
        Press(Hand::Joystick, centre);
        return;
    }
    Press(Hand::Joystick, centre + dir * reach);
}

void Autopilot::Play(double inState) {
    engine::Scene& scene = runtime_.ActiveScene();
    Player* player = scene.FindObjectOfType<Player>();
    if (!player || player->Fallen()) {
        Release();
        return;
    }
    double now = engine::Time::RealtimeSinceStartup();
    if (hand_ == Hand::FartButton) {
        // Hold until the gas is spent (the drain runs the stored time down), then let go.
        bool spent = player->CurrentFartTime() <= 0.0f || player->CurrentGasCharge() <= 0;
        if (spent || now - fartStartedAt_ > player->fartTime + 0.5) Release();
        return;
    }
    if (hand_ == Hand::Tap) Release();
    if (inState < kThinkSeconds) return;

    engine::Transform& me = player->GetTransform();
    int gas = player->CurrentGasCharge();
    int minGas = 2;
    engine::Component* fartButton = nullptr;
    if (auto* fb = scene.FindObjectOfType<Brindle::Puffgrove::FartButton>()) {
        minGas = fb->minGasCharge;
        fartButton = fb;
    }

    FartDetectionArea* area = nullptr;
    float areaDistance = std::numeric_limits<float>::max();
    for (FartDetectionArea* a : scene.FindObjectsOfType<FartDetectionArea>(false)) {
        if (farted_.count(a)) continue;
        float d = FlatDistance(a->GetTransform().Position(), me.Position());
        if (d < areaDistance) { areaDistance = d; area = a; }
    }
    engine::SceneObject* food = nullptr;
    float foodDistance = std::numeric_limits<float>::max();
    for (auto* f : scene.FindObjectsOfType<Brindle::Puffgrove::Food>(false)) {
        if (!f->IsActiveAndEnabled()) continue;
        float d = FlatDistance(f->GetTransform().Position(), me.Position());
        if (d < foodDistance) { foodDistance = d; food = &f->Object(); }
    }

    // A fuller charge makes a bigger cloud: top up on the way unless the food is out of the way.
    bool wantGas = gas < player->gasChargeCapacity && food &&
                   (gas < minGas || foodDistance < areaDistance || foodDistance < 4.0f);
    if (wantGas) {
        Steer(*player, food->GetTransform().Position());
        return;
    }
    if (area && gas >= minGas) {
        // Fart among the clean people standing in the area (the cloud only reaches so far), or
        // from its middle when there are none; a spot that cannot be reached is farted in from
        // wherever the walk ended.
        engine::Vec3 aim = area->GetTransform().Position();
        engine::Vec3 sum{};
        int clean = 0;
        for (auto* p : scene.FindObjectsOfType<Brindle::Puffgrove::Person>(false)) {
            if (p->badSmell || !area->IsInside(p->GetTransform())) continue;
            sum += p->GetTransform().Position();
            ++clean;
        }
        if (clean > 0) aim = sum / static_cast<float>(clean);
        bool central = FlatDistance(aim, me.Position()) < 1.0f || now - lastMovedAt_ > 0.9;
        if (area->IsInside(me) && central && fartButton) {
            // Wait, standing still, while a guard looks this way.
            if (SeenByAGuard(*player)) {
                Release();
                return;
            }
            Release();
            Press(Hand::FartButton, CentreOf(*fartButton));
            fartStartedAt_ = now;
            farted_.insert(area);
            return;
        }
        Steer(*player, aim);
        return;
    }
    if (food) {
        Steer(*player, food->GetTransform().Position());
        return;
    }
    Release();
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
            else if (inState >= 2 * kThinkSeconds && !movedOn_) movedOn_ = TapButtonBoundTo("LevelStartAction.Execute");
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
                if (!TapClaimButton() && !TapButtonBoundTo("SceneLoader.Reload")) runtime_.RequestReload();
            }
            break;
        default:
            break;
    }
}

}  // namespace app
