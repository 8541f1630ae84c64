#pragma once
// Stand-in for the publisher's services kit: stage progress (start, completion, failure, with the
// kit's level number overridable by the game) and an information pop-up. Every call is recorded
// (sdk "PublisherKit"); nothing is sent or shown.
//
// The kit numbers stages itself from 1 and moves to the next number on each completion; a level
// override replaces the number until the next override. StageStart records that number.
//
// The pop-up is modelled as open until CloseInformationPopup() (the player's tap, in tests),
// which runs its close callback exactly once. A second pop-up requested while one is open is
// recorded with the result "already shown" and dropped: its callback never runs.

#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSettings.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class PublisherKit {
public:
    static constexpr const char* kSdkName = "PublisherKit";

    explicit PublisherKit(SdkRecorder& recorder);
    // The kit's core object, or null when this build has no kit (SdkSettings::publisherKitPresent).
    static PublisherKit* Core();
    // The core object back to a fresh launch (stage 1, no pop-up; a pending close callback is
    // dropped), whether or not this build has the kit.
    static void Relaunch();

    void SetLevelOverride(int levelNumber);
    void StageStart();
    // -1 is the kit's "no score"; the success flag, when given, is only recorded.
    void StageComplete(int levelSize = 1, int score = -1,
                       std::optional<bool> success = std::nullopt);
    void StageFailure(int score = -1);
    int LevelNumber() const { return levelNumber_; }

    // No body text keeps the kit's own.
    void ShowInformationPopup(std::function<void()> onClose = {},
                              std::optional<std::string> bodyText = std::nullopt);
    bool IsInformationPopupShown() const { return popupShown_; }
    void CloseInformationPopup();

private:
    SdkRecorder& recorder_;
    int levelNumber_ = 1;
    bool popupShown_ = false;
    std::function<void()> onPopupClosed_;
};

}  // namespace engine
