#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Offset of a punch at eased progress p, as a fraction of the punch vector: `vibrato` half
// swings alternating out and back, the back ones scaled by elasticity, shrinking linearly.
float PunchOffset(float p, int vibrato, float elasticity) {
    p = Clamp01(p);
    int n = std::max(1, vibrato);
    float swing = p * static_cast<float>(n);
    int k = std::min(static_cast<int>(swing), n - 1);
    float amplitude = static_cast<float>(n - k) / static_cast<float>(n);
    float side = (k % 2 == 0) ? 1.0f : -Clamp01(elasticity);
    return amplitude * side * std::sin(kPi * (swing - static_cast<float>(k)));
}

}  // namespace

Vec3 TweenSlot::TransformValue::Read() const {
    switch (channel) {
        case Channel::Position: return transform->Position();
        case Channel::LocalPosition: return transform->LocalPosition();
        case Channel::LocalScale: return transform->LocalScale();
    }
    return {};
}

void TweenSlot::TransformValue::Write(Vec3 v) const {
    switch (channel) {
        case Channel::Position: transform->SetPosition(v); break;
        case Channel::LocalPosition: transform->SetLocalPosition(v); break;
        case Channel::LocalScale: transform->SetLocalScale(v); break;
    }
}

void TweenSlot::TransformValue::Start() {
    if (!fromApplied) from = Read();
}

void TweenSlot::TransformValue::Apply(const Sample& at) {
    Write(at.atEnd ? to : Vec3::Lerp(from, to, at.eased));
}

void TweenSlot::TransformValue::From() {
    from = to;
    to = Read();
    Write(from);
    fromApplied = true;
}

void TweenSlot::Facing::Start() {
    from = transform->Rotation();
    Vec3 direction = point - transform->Position();
    to = direction.Length() > 1e-5f ? Quat::LookRotation(direction, up) : from;
}

void TweenSlot::Facing::Apply(const Sample& at) {
    transform->SetRotation(at.atEnd ? to : Quat::Slerp(from, to, at.eased));
}

void TweenSlot::Punch::Start() {
    rest = transform->LocalScale();
}

void TweenSlot::Punch::Apply(const Sample& at) {
    transform->SetLocalScale(at.atEnd || at.atStart ? rest : rest + punch * PunchOffset(at.eased, vibrato, elasticity));
}

void TweenSlot::Timeline::Start() {
    // Chronological, keeping the order of parts placed at the same time (a Join after a
    // callback starts before it). Insertion sort: no buffer to allocate.
    for (size_t i = 1; i < parts.size(); ++i)
        for (size_t j = i; j > 0 && parts[j - 1].start > parts[j].start; --j) std::swap(parts[j - 1], parts[j]);
}

}  // namespace engine
