#include "game/levels/LevelCameraFraming.h"

#include <algorithm>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/movement/FollowPlayer.h"

namespace Brindle::Puffgrove {

using engine::Vec2;
using engine::Vec3;

namespace {

// Where the ray through a screen point meets the horizontal plane at `height`.
std::optional<Vec3> GroundAt(const engine::CameraView& view, Vec2 screen, float height) {
    engine::Ray ray = view.ScreenPointToRay(screen);
    if (ray.direction.y > -1e-4f) return std::nullopt;
    float t = (height - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

// Moves [lo, hi] by the least amount that puts it inside [min, max], or centres it there when
// it is the wider of the two.
float Shift(float lo, float hi, float min, float max) {
    if (hi - lo >= max - min) return (min + max) * 0.5f - (lo + hi) * 0.5f;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

}  // namespace

void LevelCameraFraming::OnCreate() {
    LevelCreator::OnLevelCreated.Add(this, &LevelCameraFraming::OnLevelCreatedHandler);
}

void LevelCameraFraming::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &LevelCameraFraming::OnLevelCreatedHandler);
}

void LevelCameraFraming::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    engine::SceneObject* root = level ? level->LevelGameObject() : nullptr;
    if (!root) return;
    hasBounds_ = false;
    for (engine::Transform* child : root->GetTransform().Children()) {
        if (child->Object().Name() != boundsObject) continue;
        if (auto* r = child->Object().GetComponent<engine::MeshRenderer>()) {
            bounds_ = r->WorldBounds();
            hasBounds_ = true;
        }
    }
    if (!hasBounds_) {
        for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(false)) {
            if (c->IsTrigger()) continue;
            if (!hasBounds_) bounds_ = c->Bounds();
            else bounds_.Encapsulate(c->Bounds());
            hasBounds_ = true;
        }
    }
    // Start framed, rather than drifting over from where the scene left the camera.
    if (auto* follow = GetComponent<Brindle::FollowPlayer>(); follow && follow->target) {
        Vec3 at = follow->target->Position(), offset = follow->offset;
        GetTransform().SetPosition({follow->folowX ? at.x + offset.x : offset.x, follow->folowY ? at.y + offset.y : offset.y,
                                    follow->folowZ ? at.z + offset.z : offset.z});
    }
    Frame();
}

void LevelCameraFraming::OnPhysicsStep() { Frame(); }

void LevelCameraFraming::Frame() {
    auto* camera = GetComponent<engine::Camera>();
    if (!hasBounds_ || !camera) return;
    engine::CameraView view = camera->View();
    engine::Rect r = view.PixelRect();
    float ground = player ? player->Position().y : bounds_.Min().y;
    auto bottom = GroundAt(view, {r.Center().x, r.y}, ground);
    auto top = GroundAt(view, {r.Center().x, r.YMax()}, ground);
    auto middle = GroundAt(view, r.Center(), ground);
    auto lowest = GroundAt(view, {r.Center().x, r.YMax() - r.height * lowestPlayerShare}, ground);
    if (!bottom || !top || !middle || !lowest) return;

    Vec3 min = bounds_.Min() - Vec3{margin, 0, margin};
    Vec3 max = bounds_.Max() + Vec3{margin, 0, margin};
    float dz = Shift(bottom->z, top->z, min.z, max.z);
    float dx = 0;
    if (player) {
        float pz = player->Position().z;
        // The player between the middle of the view and its lowest allowed line.
        dz = std::clamp(dz, pz - middle->z, pz - lowest->z);
        // Across, on the screen row the player is on.
        float row = std::clamp(view.WorldToScreenPoint(player->Position()).y, r.y, r.YMax());
        auto left = GroundAt(view, {r.x, row}, ground);
        auto right = GroundAt(view, {r.XMax(), row}, ground);
        if (left && right) dx = Shift(left->x, right->x, min.x, max.x);
    }
    if (dx == 0 && dz == 0) return;
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vec3{dx, 0, dz});
}

}  // namespace Brindle::Puffgrove
