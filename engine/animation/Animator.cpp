#include "engine/animation/Animator.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

// One scratch for every animator: poses are built one animator at a time, so the frame's pass
// over hundreds of figures writes the same few hot lines instead of a line more per part in
// each animator's own memory. Grown when an animator binds, never while it poses.
std::vector<Animator::Built>& Animator::Scratch() {
    static std::vector<Built> built;
    return built;
}

void Animator::Play(std::string_view state) {
    int hash = StringToHash(state);
    if (IsPlaying(hash)) return;
    Enter(hash, animationSet ? animationSet->Find(state) : nullptr, state);
}

void Animator::Play(int stateHash) {
    if (IsPlaying(stateHash)) return;
    const AnimationClip* clip = animationSet ? animationSet->Find(stateHash) : nullptr;
    Enter(stateHash, clip, clip ? std::string_view(clip->name) : std::string_view());
}

void Animator::Enter(int hash, const AnimationClip* clip, std::string_view name) {
    hasState_ = true;
    currentHash_ = hash;
    currentName_.assign(name);
    clip_ = clip;
    stateTime_ = 0;
    Pose();
}

float Animator::NormalizedTime() const { return clip_ ? stateTime_ / clip_->length : 0.0f; }

void Animator::Rebind() {
    RestoreRest();
    bound_ = false;
    Pose();
}

void Animator::RestoreRest() {
    for (const Part& p : parts_) p.transform->SetLocalPose(p.restPosition, p.restRotation, p.restScale);
}

void Animator::Bind() {
    parts_.clear();
    bindings_.clear();
    stateBegin_.clear();
    boundSet_ = animationSet;
    bound_ = true;
    if (!animationSet) return;
    SceneObject& self = Object();
    for (const AnimationClip& clip : animationSet->states) {
        stateBegin_.push_back(bindings_.size());
        for (const AnimationTrack& track : clip.tracks) {
            SceneObject* found = self.FindChild(track.part);
            if (!found) continue;
            Transform* t = &found->GetTransform();
            int index = -1;
            for (size_t i = 0; i < parts_.size(); ++i)
                if (parts_[i].transform == t) index = static_cast<int>(i);
            if (index < 0) {
                index = static_cast<int>(parts_.size());
                Vec3 position = t->LocalPosition(), scale = t->LocalScale();
                Quat rotation = t->LocalRotation();
                parts_.push_back({t, position, rotation, scale});
            }
            bindings_.push_back({&track, index});
        }
    }
    stateBegin_.push_back(bindings_.size());
    if (Scratch().size() < parts_.size()) Scratch().resize(parts_.size());
}

void Animator::Pose() {
    if (!bound_ || boundSet_ != animationSet) {
        RestoreRest();
        Bind();
        // The state was entered with another set (or none): find its clip in this one.
        clip_ = animationSet && hasState_ ? animationSet->Find(currentHash_) : nullptr;
    }
    if (parts_.empty()) return;
    // Each part is set once, from its rest pose with this frame's tracks on top; a part whose
    // pose comes out as it already is (one at rest, a held last key) is left untouched, so
    // nothing below it has to recompute its world matrix.
    Built* built = Scratch().data();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        // The parts' transforms are set once the tracks are sampled: their lines come in meanwhile.
        p.transform->Prefetch();
        built[i] = {p.restPosition, p.restRotation, p.restScale};
    }
    if (clip_) {
        size_t state = static_cast<size_t>(clip_ - animationSet->states.data());
        float t = clip_->ClipTime(stateTime_);
        for (size_t b = stateBegin_[state]; b < stateBegin_[state + 1]; ++b) {
            const Binding& binding = bindings_[b];
            const Part& part = parts_[static_cast<size_t>(binding.part)];
            Built& pose = built[binding.part];
            const AnimationTrack& track = *binding.track;
            switch (track.property) {
            case AnimatedProperty::ROTATION:
                pose.rotation = part.restRotation * track.SampleRotation(t);
                break;
            case AnimatedProperty::POSITION:
                pose.position = part.restPosition + track.SampleVector(t);
                break;
            case AnimatedProperty::SCALE:
                pose.scale = Vec3::Scale(part.restScale, track.SampleVector(t));
                break;
            }
        }
    }
    for (size_t i = 0; i < parts_.size(); ++i)
        parts_[i].transform->SetLocalPose(built[i].position, built[i].rotation, built[i].scale);
}

void Animator::Advance(float seconds) {
    if (!hasState_) return;
    stateTime_ += seconds * speed;
    Pose();
}

void Animator::OnStart() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnAfterFrame() { Advance(Time::DeltaTime()); }

}  // namespace engine
