/*
 * Keeps a stage number and the state of one pop-up, and logs the calls that use them. Completing a
 * stage advances the number while a failure leaves it, so a retried stage starts under the same
 * one. The pop-up's callback is stored when it is shown and run when it is closed.
 */
#include "engine/sdk/PublisherKit.h"

#include <limits>
#include <utility>

namespace engine {

PublisherKit::PublisherKit(SdkRecorder& recorder) : recorder_(recorder) {}

namespace {
// Kept apart from Core() so that Relaunch() can reach the object without reading the settings.
PublisherKit& CoreObject() {
    static PublisherKit kit(SdkRecorder::Instance());
    return kit;
}
}  // namespace

PublisherKit* PublisherKit::Core() {
    if (!SdkSettings::Process().publisherKitPresent) {
        return nullptr;
    }
    return &CoreObject();
}

void PublisherKit::Relaunch() {
    PublisherKit& kit = CoreObject();
    kit.levelNumber_ = 1;
    kit.popupShown_ = false;
    kit.onPopupClosed_ = nullptr;
}

void PublisherKit::SetLevelOverride(int levelNumber) {
    levelNumber_ = levelNumber;
    recorder_.Record(kSdkName, "SetLevelOverride", {SdkRecorder::Argument(levelNumber_)});
}

void PublisherKit::StageStart() {
    recorder_.Record(kSdkName, "StageStart", {SdkRecorder::Argument(levelNumber_)});
}

void PublisherKit::StageComplete(int levelSize, int score, std::optional<bool> success) {
    std::vector<std::string> args{"levelSize=" + SdkRecorder::Argument(levelSize),
                                  "score=" + SdkRecorder::Argument(score)};
    if (success) {
        args.push_back("success=" + SdkRecorder::Argument(*success));
    }
    recorder_.Record(kSdkName, "StageComplete", std::move(args));
    // The number stays at the largest int, since incrementing past it would be signed overflow,
    // which is undefined.
    if (levelNumber_ < std::numeric_limits<int>::max()) {
        ++levelNumber_;
    }
}

void PublisherKit::StageFailure(int score) {
    recorder_.Record(kSdkName, "StageFailure", {"score=" + SdkRecorder::Argument(score)});
}

void PublisherKit::ShowInformationPopup(std::function<void()> onClose,
                                        std::optional<std::string> bodyText) {
    std::vector<std::string> args{bodyText ? *bodyText : std::string("(default text)")};
    // Returns before the assignment below, so the open pop-up keeps its own callback.
    if (popupShown_) {
        recorder_.Record(kSdkName, "ShowInformationPopup", std::move(args), "already shown");
        return;
    }
    recorder_.Record(kSdkName, "ShowInformationPopup", std::move(args), "shown");
    popupShown_ = true;
    onPopupClosed_ = std::move(onClose);
}

void PublisherKit::CloseInformationPopup() {
    if (!popupShown_) {
        recorder_.Record(kSdkName, "CloseInformationPopup", {}, "nothing shown");
        return;
    }
    recorder_.Record(kSdkName, "CloseInformationPopup", {}, "closed");
    popupShown_ = false;
    // Moved out first: the callback may show the pop-up again.
    std::function<void()> callback = std::move(onPopupClosed_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly, and
    // before the call, which may store a new callback here.
    onPopupClosed_ = nullptr;
    if (callback) {
        callback();
    }
}

}  // namespace engine
