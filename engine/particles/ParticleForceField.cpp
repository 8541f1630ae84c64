/*
 * Turns a field's pose and scale into world-space values once in Prepare, which AccelerationAt
 * then reads for each particle, so Prepare must run first.
 */
#include "engine/particles/ParticleForceField.h"

#include <cmath>

#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ParticleForceField::OnEnable() { ParticleSystemsSystem::Register(*this); }
void ParticleForceField::OnDisable() { ParticleSystemsSystem::Unregister(*this); }
void ParticleForceField::OnDestroy() { ParticleSystemsSystem::Unregister(*this); }

void ParticleForceField::Prepare() {
    const Transform& t = GetTransform();
    center_ = t.Position();
    rotation_ = t.Rotation();
    Vec3 s = t.LossyScale();
    // A mirrored object has a negative scale; without fabs its box would have negative half
    // extents and contain no point.
    Vec3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    halfExtents_ = Vec3::Scale(size, scale) * 0.5f;
    // The sphere stays round by taking the largest axis: radius 2 at scale (1, 3, 2) gives 6.
    worldRadius_ = radius * std::fmax(scale.x, std::fmax(scale.y, scale.z));
    push_ = rotation_ * Vec3{directionX, directionY, directionZ};
}

bool ParticleForceField::Contains(Vec3 p) const {
    Vec3 d = p - center_;
    if (shape == ForceFieldShape::SPHERE) return d.SqrLength() <= worldRadius_ * worldRadius_;
    Vec3 local = rotation_.Inverse() * d;
    return std::fabs(local.x) <= halfExtents_.x && std::fabs(local.y) <= halfExtents_.y &&
           std::fabs(local.z) <= halfExtents_.z;
}

Vec3 ParticleForceField::AccelerationAt(Vec3 p) const {
    if (!Contains(p)) return {};
    Vec3 a = push_;
    // The pull has the same strength at any distance from the centre.
    if (gravity != 0) a += (center_ - p).Normalized() * gravity;
    return a;
}

}  // namespace engine
