#pragma once
// A timeline of tweens and callbacks played as one tween.
//
//   Sequence patrol = Sequence::Create();
//   patrol.AppendCallback([a] { a->Play("Walking"); })
//         .Append(Tween::Move(t, p1, 2))
//         .Join(Tween::LookAt(t, p1, 0.5f))      // from the start of the move, at the same time
//         .AppendInterval(1);
//   patrol.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
//
// Append puts a tween (or a whole sequence) at the end of the timeline, Join at the start of
// the last tween placed, AppendInterval leaves a gap, AppendCallback calls a function when the
// timeline reaches that point. A part's slot lasts its delay plus its loops; the sequence
// lasts until its last part ends. A sequence is built before it starts: once it starts
// (the first update after the frame it was created in) adding to it does nothing, and a tween
// that already started, or belongs to a sequence, cannot be added.
//
// Playing: the sequence's ease (Ease::Linear unless set) bends its whole timeline, which only
// moves forward within a loop. Each part reads its start values when the timeline reaches it.
// A restarting loop first puts every started part back to its start values, last part first,
// then plays again from the beginning, calling the callbacks at time 0 again. A part whose
// object is destroyed stops the whole sequence.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenSystem;
    Sequence(uint32_t index, uint64_t serial) : Tween(index, serial) {}
};

}  // namespace engine
