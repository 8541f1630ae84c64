#include "engine/sdk/PublisherKit.h"

#include <limits>
#include <utility>

namespace engine {

PublisherKit::PublisherKit(SdkRecorder& recorder_) : recorder(recorder_) {}

PublisherKit* PublisherKit::Core() {
    if (!SdkSettings::Process().publisherKitPresent) {
        return nullptr;
    }
    static PublisherKit kit(SdkRecorder::Instance());
    return &kit;
}

void PublisherKit::SetLevelOverride(int levelNumber_) {
    levelNumber = levelNumber_;
    recorder.Record(kSdkName, "SetLevelOverride", {SdkRecorder::Argument(levelNumber_)});
}

void PublisherKit::StageStart() {
    recorder.Record(kSdkName, "StageStart", {SdkRecorder::Argument(levelNumber)});
}

void PublisherKit::StageComplete(int levelSize, int score, std::optional<bool> success) {
    std::vector<std::string> args{"levelSize=" + SdkRecorder::Argument(levelSize),
                                  "score=" + SdkRecorder::Argument(score)};
    if (success) {
        args.push_back("success=" + SdkRecorder::Argument(*success));
    }
    recorder.Record(kSdkName, "StageComplete", std::move(args));
    if (levelNumber < std::numeric_limits<int>::max()) {
        ++levelNumber;
    }
}

void PublisherKit::StageFailure(int score) {
    recorder.Record(kSdkName, "StageFailure", {"score=" + SdkRecorder::Argument(score)});
}

void PublisherKit::ShowInformationPopup(std::function<void()> onClose,
                                        std::optional<std::string> bodyText) {
    std::vector<std::string> args{bodyText ? *bodyText : std::string("(default text)")};
    if (popupShown) {
        recorder.Record(kSdkName, "ShowInformationPopup", std::move(args), "already shown");
        return;
    }
    recorder.Record(kSdkName, "ShowInformationPopup", std::move(args), "shown");
    popupShown = true;
    onPopupClosed = std::move(onClose);
}

void PublisherKit::CloseInformationPopup() {
    if (!popupShown) {
        recorder.Record(kSdkName, "CloseInformationPopup", {}, "nothing shown");
        return;
    }
    recorder.Record(kSdkName, "CloseInformationPopup", {}, "closed");
    popupShown = false;
    // Moved out first: the callback may show the pop-up again.
    std::function<void()> callback = std::move(onPopupClosed);
    onPopupClosed = nullptr;
    if (callback) {
        callback();
    }
}

}  // namespace engine
