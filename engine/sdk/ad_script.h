#pragma once
// How the mobile ads stand-in answers, as a test or the program scripts it.
// A fill is the answer to one load; a show is what happens once a loaded
// interstitial or rewarded video is shown. Delays are in frames after the
// call: 0 hands the callback to the SDK's thread inside the call; n hands it
// over in the Input phase of the n-th frame after it. Callbacks always run on
// the SDK's own thread, never on the main thread.

#include <optional>
#include <string>

#include "engine/sdk/ad_events.h"

namespace engine {

// The SDK's error codes.
enum class AdErrorCode : int { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

// "Internal error", "Invalid request", "Network Error", "No fill"; "Error <code>" for others.
[[nodiscard]] std::string AdErrorMessage(int code);

struct AdFill {
    enum class Answer { Loaded, FailedToLoad, Nothing };

    Answer answer = Answer::Loaded;
    int errorCode = 0;
    std::optional<std::string> message;  // of a failure; none: the callback carries no message
    int delayFrames = 0;

    [[nodiscard]] static AdFill Always();
    // A device online with no advert to give: "No fill".
    [[nodiscard]] static AdFill Never();
    // A device without a network: "Network Error". The program's default.
    [[nodiscard]] static AdFill Offline();
    [[nodiscard]] static AdFill Fail(int code);
    [[nodiscard]] static AdFill FailWithoutMessage(int code = 0);
    // The load never answers: the placement stays loading.
    [[nodiscard]] static AdFill NoAnswer();
    // The same answer `frames` frames after the load (0 or more).
    [[nodiscard]] AdFill After(int frames) const;
};

struct AdShow {
    // Frames after the show; none: that callback never comes. Opening comes at
    // once, then the click when there is one. The reward is for rewarded
    // videos only. Equal delays keep this order: opening, click, reward, close.
    std::optional<int> rewardAfterFrames = 0;
    std::optional<int> closeAfterFrames = 0;
    bool isClicked = false;
    Reward reward{"coins", 1};

    // Watched to the end: opening, reward, closed, all at once.
    [[nodiscard]] static AdShow Watched();
    // Closed early: opening, closed, no reward.
    [[nodiscard]] static AdShow Skipped();
};

}  // namespace engine
