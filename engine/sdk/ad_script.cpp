/*
 * Makes the scripted answers as plain values: each failing fill goes through Fail, which pairs a
 * code with its text, and After changes only the delay of a copy.
 */
#include "engine/sdk/ad_script.h"

#include <stdexcept>

namespace engine {

std::string AdErrorMessage(int code) {
    // The enum has a fixed underlying type, so the cast is valid for any int: 7 matches no case
    // and gives "Error 7".
    switch (static_cast<AdErrorCode>(code)) {
        case AdErrorCode::InternalError:
            return "Internal error";
        case AdErrorCode::InvalidRequest:
            return "Invalid request";
        case AdErrorCode::NetworkError:
            return "Network Error";
        case AdErrorCode::NoFill:
            return "No fill";
    }
    return "Error " + std::to_string(code);
}

AdFill AdFill::Always() {
    return {};
}

AdFill AdFill::Never() {
    return Fail(static_cast<int>(AdErrorCode::NoFill));
}

AdFill AdFill::Offline() {
    return Fail(static_cast<int>(AdErrorCode::NetworkError));
}

AdFill AdFill::Fail(int code) {
    AdFill fill;
    fill.answer = Answer::FailedToLoad;
    fill.errorCode = code;
    fill.message = AdErrorMessage(code);
    return fill;
}

AdFill AdFill::FailWithoutMessage(int code) {
    AdFill fill = Fail(code);
    fill.message.reset();
    return fill;
}

AdFill AdFill::NoAnswer() {
    AdFill fill;
    fill.answer = Answer::Nothing;
    return fill;
}

AdFill AdFill::After(int frames) const {
    if (frames < 0) throw std::invalid_argument("AdFill::After needs 0 or more frames");
    AdFill fill = *this;
    fill.delayFrames = frames;
    return fill;
}

AdShow AdShow::Watched() {
    return {};
}

AdShow AdShow::Skipped() {
    AdShow show;
    // Only the reward goes; closeAfterFrames keeps its default of 0, so the close still comes.
    show.rewardAfterFrames.reset();
    return show;
}

}  // namespace engine
