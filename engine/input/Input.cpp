#include "engine/input/Input.h"

namespace engine {

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width < 1 ? 1 : width;
    screenHeight_ = height < 1 ? 1 : height;
}

void Input::Queue(Kind kind, Vec2 position) {
    pending_.push_back({kind, position});
    if (kind == Kind::Press) queuedHeld_ = true;
    if (kind == Kind::Release) queuedHeld_ = false;
}

void Input::QueueMove(Vec2 position) { Queue(Kind::Move, position); }
void Input::QueuePress(Vec2 position) { Queue(Kind::Press, position); }
void Input::QueueRelease(Vec2 position) { Queue(Kind::Release, position); }

void Input::SimulatePointer(bool down, Vec2 position) {
    Queue(Kind::Move, position);
    if (down != queuedHeld_) Queue(down ? Kind::Press : Kind::Release, position);
}

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    backDown_ = backQueued_;
    backQueued_ = false;
    bool changed = false;
    while (!pending_.empty()) {
        const Pending e = pending_.front();
        if (e.kind != Kind::Move) {
            const bool press = e.kind == Kind::Press;
            if (press == held_) {  // a repeat of the state we are in
                pending_.pop_front();
                continue;
            }
            // A second change in one frame waits for the next, with everything after it.
            if (changed) break;
            changed = true;
            held_ = press;
            (press ? down_ : up_) = true;
        }
        position_ = e.position;
        pending_.pop_front();
    }
    delta_ = position_ - lastFramePosition_;
    lastFramePosition_ = position_;
}

void Input::Reset() {
    pending_.clear();
    queuedHeld_ = held_ = down_ = up_ = false;
    position_ = lastFramePosition_ = delta_ = {};
    quitRequested_ = backQueued_ = backDown_ = false;
}

}  // namespace engine
