/*
 * Builds a mixer's group tree and its table of named float values. The tree is kept as a flat list
 * in which each group carries its full path, so adding and searching work by comparing paths, not
 * by following child links. The mixer owns the groups, while each group points back weakly.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/strings.h"

namespace engine {
namespace {

constexpr std::string_view kMasterName = "Master";

// True when `needle` occurs in `haystack` as a contiguous run of whole parts.
bool ContainsRun(const std::vector<std::string>& haystack, const std::vector<std::string>& needle) {
    // An empty needle matches every path, which is how an empty search finds all groups.
    if (needle.empty()) return true;
    if (needle.size() > haystack.size()) return false;
    for (size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        // For Master, Music, Underwater and the needle Music, Underwater, start 0 fails on Master
        // and start 1 matches.
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(start))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // The mixer must already be held by a shared_ptr here, since the group takes a weak reference
    // to it. Master goes in first because AddGroup and masterGroup read the front of the list.
    mixer->groups.push_back(std::shared_ptr<AudioMixerGroup>(
        new AudioMixerGroup(std::string(kMasterName), std::string(kMasterName), mixer)));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view path) {
    const std::vector<std::string> parts = Split(path, '/');
    const bool hasEmptyPart =
        std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); });
    if (parts.empty() || parts.front() != kMasterName || hasEmptyPart) {
        throw std::invalid_argument("Mixer group path \"" + std::string(path) +
                                    "\" must start at \"Master\"");
    }
    std::shared_ptr<AudioMixerGroup> group = groups.front();
    std::string walked(kMasterName);
    for (size_t i = 1; i < parts.size(); ++i) {
        // Grows the path one part at a time: for Master/Music/Underwater it looks up Master/Music,
        // then the full path, making whichever is absent. Parents therefore always precede their
        // children in the list.
        walked += '/';
        walked += parts[i];
        auto found =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g->path() == walked; });
        if (found != groups.end()) {
            group = *found;
            continue;
        }
        group = std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(parts[i], walked, weak_from_this()));
        groups.push_back(group);
    }
    return group;
}

void AudioMixer::ExposeParameter(std::string name, float value) {
    parameters[std::move(name)] = value;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    found->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto found = parameters.find(parameter);
    // The output is written even on failure, so a caller's earlier value does not survive.
    value = found == parameters.end() ? 0.0f : found->second;
    return found != parameters.end();
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::string> wanted = subPath.empty() ? std::vector<std::string>{} : Split(subPath, '/');
    std::vector<std::shared_ptr<AudioMixerGroup>> matches;
    for (const auto& group : groups) {
        if (ContainsRun(Split(group->path(), '/'), wanted)) matches.push_back(group);
    }
    return matches;
}

}  // namespace engine
