#pragma once
// Plays the animation states of a figure built from primitives: each state poses named child
// parts from an AnimationSet, sampled every frame (after the behaviours' frame step).
//
// Playing is immediate (no cross-fade) and asking for the state that is already playing leaves
// it untouched: it does not restart. A state the set does not describe (or any state when there
// is no set) still becomes the current state, with every part at its rest pose, so game logic
// that only watches the state works without poses.
//
// Parts are found by name among the object's descendants when the animator first poses, and
// their pose at that moment is their rest pose. Call Rebind() after replacing parts. The set
// must not be edited while animators use it (they keep pointers into it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSet.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    // Poses after every behaviour's after-frame step has picked this frame's state.
    static constexpr int kExecutionOrder = 10000;

    // 32-bit FNV-1a of the UTF-8 name: the same in every run and on every machine.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Set in content.
    AnimationSet* animationSet = nullptr;
    float speed = 1;
    std::string defaultState;  // played on start when not empty

    void Play(std::string_view state);
    void Play(int stateHash);
    bool IsPlaying(int stateHash) const { return hasState_ && currentHash_ == stateHash; }
    bool IsPlaying(std::string_view state) const { return IsPlaying(StringToHash(state)); }
    bool HasState(int stateHash) const { return animationSet && animationSet->Find(stateHash); }
    // Empty when nothing plays, or for a state played by a hash the set does not know.
    const std::string& CurrentStateName() const { return currentName_; }
    int CurrentStateHash() const { return currentHash_; }
    // Seconds the current state has played, scaled by the speed.
    float CurrentStateTime() const { return stateTime_; }
    // Play time over the state's length: 1.5 is halfway through the second loop. 0 without a clip.
    float NormalizedTime() const;
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    // Finds the parts again, after parts were added or replaced; parts already bound keep their
    // rest poses, new ones take their current pose as theirs.
    void Rebind();
    // Advances the current state by `seconds` (times the speed) and poses the parts.
    void Advance(float seconds);

    void OnStart() override;
    void OnAfterFrame() override;

private:
    struct Part {
        Transform* transform;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale;
    };
    // The pose a part is given this frame, built from its rest pose and the tracks, then set on
    // its transform once all tracks are sampled.
    struct Built {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Binding {
        const AnimationTrack* track;
        int part;  // index into parts_
    };

    static std::vector<Built>& Scratch();

    void Enter(int hash, const AnimationClip* clip, std::string_view name);
    void Bind();
    void Pose();
    void RestoreRest();

    bool hasState_ = false;
    int currentHash_ = 0;
    std::string currentName_;
    const AnimationClip* clip_ = nullptr;
    float stateTime_ = 0;

    const AnimationSet* boundSet_ = nullptr;
    bool bound_ = false;
    std::vector<Part> parts_;
    // For each state of the set, its bindings are bindings_[stateBegin_[i] .. stateBegin_[i + 1]).
    std::vector<Binding> bindings_;
    std::vector<size_t> stateBegin_;
};

}  // namespace engine
