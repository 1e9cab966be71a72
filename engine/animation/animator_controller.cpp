/*
 * Appends blank entries to the controller's lists and hands back references for the caller to fill
 * in, and gathers the clips its states use. Apart from a repeated parameter name, nothing is
 * checked while building.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
    // The scan runs before anything is appended, so a throw leaves the list unchanged.
    for (const AnimatorControllerParameter& existing : parameterList) {
        if (existing.name == name) {
            throw std::invalid_argument("Animator controller '" + controllerName +
                                        "' already has a parameter '" + name + "'");
        }
    }
    parameterList.push_back({});
    parameterList.back().name = std::move(name);
    parameterList.back().type = type;
    return parameterList.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    layerList.push_back({});
    layerList.back().name = std::move(name);
    return layerList.back();
}

std::vector<SharedClip> AnimatorController::animationClips() const {
    std::vector<SharedClip> clips;
    for (const AnimatorControllerLayer& layer : layerList) {
        for (const AnimatorState& state : layer.states) {
            // Searching the result itself, not a set, keeps the order of first meeting.
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end()) {
                clips.push_back(state.motion);
            }
        }
    }
    return clips;
}

}  // namespace engine
