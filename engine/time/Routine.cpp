/*
 * Runs coroutines in steps: Start resumes a routine until its first wait, where the awaiter calls
 * Park to list it in waiting_. ResumeFrame and ResumeEndOfFrame move the ripe entries to due_, and
 * ResumeDue passes them to Run, after which a routine has parked again or its frame is destroyed.
 * An entry's leaf is the coroutine to resume; its root is the outermost one, whose destruction
 * frees the whole chain.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

double RoutineScaledNow() { return Time::CurrentTime(); }
double RoutineRealNow() { return Time::RealtimeSinceStartup(); }

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler s;
    return s;
}

// Release takes the frame out of the parameter, whose destructor would otherwise free it on
// return; from here on the scheduler has to destroy it.
void RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().owner = owner;
    h.promise().root = h;
    Run(h, h);
}

void RoutineScheduler::Run(Routine::Handle leaf, Routine::Handle root) {
    // Saved and restored: a routine may start another, which runs at once inside this one.
    Routine::Handle outer = running_;
    bool outerStopped = runningStopped_;
    running_ = root;
    runningStopped_ = false;
    leaf.resume();
    // From here only root is examined: leaf may be a finished child whose frame its parent has
    // already freed.
    bool stopped = runningStopped_;
    running_ = outer;
    runningStopped_ = outerStopped;
    // A finished root is destroyed here; a root still waiting has parked itself (or its leaf),
    // unless its owner was stopped while it ran.
    if (root.done()) {
        root.destroy();
    } else if (stopped) {
        // A routine that stops its own owner and then awaits again has parked a new entry, which
        // would outlive the frame destroyed below.
        std::erase_if(waiting_, [&](const Entry& e) { return e.root == root; });
        root.destroy();
    }
}

void RoutineScheduler::Park(Routine::Handle leaf, Wait kind, double wakeAt) {
    auto& p = leaf.promise();
    Routine::Handle root = p.root ? p.root : leaf;
    waiting_.push_back({leaf, root, p.owner, kind, wakeAt, Time::FrameCount()});
}

// Calls into the owner, so its memory must outlast its entries here. A null owner is never gone.
bool RoutineScheduler::OwnerGone(const RoutineOwner* owner) const {
    return owner && owner->RoutineOwnerGone();
}

void RoutineScheduler::StopOwner(const RoutineOwner* owner) {
    // Roots are collected first and destroyed last, because the destructors of a routine's locals
    // may call back into the scheduler and change the lists being walked.
    std::vector<Routine::Handle> roots;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->owner == owner) {
            roots.push_back(it->root);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : due_) {
        if (e.leaf && e.owner == owner) {
            roots.push_back(e.root);
            // Blanked, not erased: ResumeDue may be walking due_ by index.
            e.leaf = {};
        }
    }
    if (running_ && running_.promise().owner == owner) runningStopped_ = true;
    // Destroying a root destroys the awaited children it holds.
    for (auto r : roots) r.destroy();
}

void RoutineScheduler::ResumeFrame() {
    int64_t frame = Time::FrameCount();
    double scaled = Time::CurrentTime();
    double real = Time::RealtimeSinceStartup();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        bool ready = false;
        // A wait parked in frame 10 is ripe from frame 11 at the earliest, even WaitSeconds{0}.
        if (it->frame < frame) {
            if (it->kind == Wait::NextFrame) ready = true;
            else if (it->kind == Wait::ScaledTime) ready = scaled >= it->wakeAt;
            else if (it->kind == Wait::RealTime) ready = real >= it->wakeAt;
        }
        if (ready) {
            due_.push_back(*it);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    ResumeDue();
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->kind == Wait::EndOfFrame) {
            due_.push_back(*it);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    ResumeDue();
}

void RoutineScheduler::ResumeDue() {
    // By index: a routine parking again adds to waiting_, never to this batch.
    for (size_t i = 0; i < due_.size(); ++i) {
        Entry e = due_[i];
        if (!e.leaf) continue;  // stopped earlier in this batch
        // Marks the entry as taken, so that a StopOwner or Clear during the run does not destroy a
        // routine that is executing.
        due_[i].leaf = {};
        if (OwnerGone(e.owner)) {
            e.root.destroy();
            continue;
        }
        Run(e.leaf, e.root);
    }
    due_.clear();
}

void RoutineScheduler::Clear() {
    auto all = std::move(waiting_);
    waiting_.clear();
    for (auto& e : due_)
        if (e.leaf) all.push_back(e);
    due_.clear();
    for (auto& e : all) e.root.destroy();
}

}  // namespace engine
