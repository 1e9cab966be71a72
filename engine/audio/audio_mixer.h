#pragma once
// A mixer asset: a tree of groups under "Master" that sources play into, and
// the float parameters the mixer exposes by name. Content builds mixers and
// registers them as assets (Resources::RegisterAsset); sources and game code
// hold shared references to the mixer's groups.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return groupName; }
    // From the master down: "Master/Music/Underwater".
    [[nodiscard]] const std::string& path() const noexcept { return groupPath; }
    // None once the mixer itself is gone.
    [[nodiscard]] std::shared_ptr<AudioMixer> audioMixer() const noexcept { return mixer.lock(); }

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::string path, std::weak_ptr<AudioMixer> owner)
        : groupName(std::move(name)), groupPath(std::move(path)), mixer(std::move(owner)) {}

    std::string groupName;
    std::string groupPath;
    std::weak_ptr<AudioMixer> mixer;  // the mixer owns its groups, not the other way round
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:  // creation, by content
    // A mixer with its "Master" group.
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string name);
    // The group at `path` ("Master/Music/Underwater"), made with any missing
    // parents; an existing group is returned as it is. Throws
    // std::invalid_argument unless the path starts at "Master" and has no
    // empty part.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view path);
    // Exposes a float parameter with its starting value (a second call resets it).
    void ExposeParameter(std::string name, float value);

public:  // commands
    // False, changing nothing, for a name the mixer does not expose.
    bool SetFloat(std::string_view parameter, float value);

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return mixerName; }
    // False for a name the mixer does not expose; `value` is then 0.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Every group whose path holds the parts of `subPath` as a run of whole
    // parts ("Music" finds "Master/Music" and "Master/Music/Underwater"),
    // in the order the groups were made; an empty `subPath` finds them all.
    [[nodiscard]] std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view subPath) const;
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> masterGroup() const { return groups.front(); }

private:
    explicit AudioMixer(std::string name) : mixerName(std::move(name)) {}

    std::string mixerName;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;  // in the order made; the master first
    std::map<std::string, float, std::less<>> parameters;
};

}  // namespace engine
