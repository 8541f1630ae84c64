#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width < 1 ? 1 : width;
    screenHeight_ = height < 1 ? 1 : height;
}

const Input::Pointer* Input::Find(PointerId id) {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Input::Pointer* Input::FindMutable(PointerId id) { return const_cast<Pointer*>(Find(id)); }

bool Input::AnyPointerHeld() {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.held; });
}

const Input::Pointer* Input::Primary() { return hasPrimary_ ? Find(primary_) : nullptr; }

void Input::Claim(PointerId id) {
    Pointer* p = FindMutable(id);
    if (!p) return;
    p->claimed = true;
    if (!hasPrimary_ || primary_ != id) return;
    // The next press of this frame that nothing took is the primary pointer instead.
    hasPrimary_ = false;
    for (const Pointer& other : pointers_)
        if (other.down && !other.claimed) {
            hasPrimary_ = true;
            primary_ = other.id;
            break;
        }
}

bool Input::GetPointerDown() {
    const Pointer* p = Primary();
    return p && p->down;
}

bool Input::GetPointer() {
    const Pointer* p = Primary();
    return p && p->held;
}

bool Input::GetPointerUp() {
    const Pointer* p = Primary();
    return p && p->up;
}

Vec2 Input::PointerPosition() {
    const Pointer* p = Primary();
    return p ? p->position : restPosition_;
}

Vec2 Input::PointerDelta() {
    const Pointer* p = Primary();
    return p ? p->delta : Vec2{};
}

bool Input::QueuedHeld(PointerId id) {
    return std::find(queuedHeld_.begin(), queuedHeld_.end(), id) != queuedHeld_.end();
}

void Input::Queue(Kind kind, PointerId id, Vec2 position) {
    pending_.push_back({kind, id, position});
    if (kind == Kind::Press && !QueuedHeld(id)) queuedHeld_.push_back(id);
    if (kind == Kind::Release) std::erase(queuedHeld_, id);
}

void Input::QueueMove(Vec2 position, PointerId id) { Queue(Kind::Move, id, position); }
void Input::QueuePress(Vec2 position, PointerId id) { Queue(Kind::Press, id, position); }
void Input::QueueRelease(Vec2 position, PointerId id) { Queue(Kind::Release, id, position); }

void Input::SimulatePointer(PointerId id, bool down, Vec2 position) {
    Queue(Kind::Move, id, position);
    if (down != QueuedHeld(id)) Queue(down ? Kind::Press : Kind::Release, id, position);
}

void Input::BeginFrame() {
    backDown_ = backQueued_;
    backQueued_ = false;
    if (const Pointer* p = Primary()) restPosition_ = p->position;
    std::erase_if(pointers_, [](const Pointer& p) { return p.up; });
    if (!Primary()) hasPrimary_ = false;
    for (Pointer& p : pointers_) {
        p.down = false;
        p.delta = -p.position;  // completed below, once the position is this frame's
    }

    std::vector<PointerId>& changed = changed_;
    changed.clear();
    size_t next = 0;  // the first event not played yet
    for (; next < pending_.size(); ++next) {
        const Pending e = pending_[next];
        Pointer* p = FindMutable(e.id);
        const bool held = p && p->held;
        if (e.kind == Kind::Move) {
            if (held) p->position = e.position;
            if (e.id == kMouse) restPosition_ = e.position;  // where the mouse is, held or hovering
            continue;
        }
        const bool press = e.kind == Kind::Press;
        if (press == held) continue;  // a repeat of the state it is in
        // A second change of one pointer in one frame waits for the next, with everything after
        // it; so does a press in the frame the primary pointer lifts, which it would follow.
        const Pointer* primary = Primary();
        if (std::find(changed.begin(), changed.end(), e.id) != changed.end() || (press && primary && primary->up)) break;
        changed.push_back(e.id);
        if (e.id == kMouse) restPosition_ = e.position;
        if (press) {
            Pointer added;
            added.id = e.id;
            added.position = added.pressPosition = e.position;
            added.down = true;
            added.delta = -e.position;
            pointers_.push_back(added);
        } else {
            p->held = false;
            p->up = true;
            p->position = e.position;
        }
    }
    // Shifted down rather than popped one by one: the queue keeps its storage.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
    for (Pointer& p : pointers_) p.delta += p.position;

    if (!hasPrimary_)
        for (const Pointer& p : pointers_)
            if (p.down) {
                hasPrimary_ = true;
                primary_ = p.id;
                break;
            }
}

void Input::Reset() {
    pending_.clear();
    queuedHeld_.clear();
    pointers_.clear();
    hasPrimary_ = false;
    restPosition_ = {};
    quitRequested_ = backQueued_ = backDown_ = false;
}

}  // namespace engine
