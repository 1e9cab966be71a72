/*
 * Builds a small mixer tree and checks how groups are found by path, how they relate to their
 * mixer, and how exposed parameters are read and written. Groups are addressed by slash-separated
 * paths that begin at the master, while searches may name a run of parts from anywhere in a path.
 * Failure takes two forms: a malformed path throws, and an unknown parameter returns false.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::AudioMixer;

// The game's layout: a normal and an underwater set of five groups.
std::shared_ptr<AudioMixer> GameMixer() {
    auto mixer = AudioMixer::Create("GameMixer");
    for (const char* set : {"Normal", "Underwater"}) {
        for (const char* kind : {"Enemies", "Weapon", "Music", "Background", "Sfx"}) {
            // Ten leaf paths are added, and the two set groups between them and the master come
            // into being on the way. With the master that makes the 13 groups counted further
            // down.
            mixer->AddGroup(std::string("Master/") + set + "/" + kind);
        }
    }
    mixer->ExposeParameter("VolumeMusic", 0);
    mixer->ExposeParameter("VolumeEnemies", -5);
    mixer->ExposeParameter("VolumeBg", -10);
    return mixer;
}

// Keeps the order of the groups, so comparing the result checks the order of a search as well as
// its matches.
std::vector<std::string> PathsOf(const std::vector<std::shared_ptr<engine::AudioMixerGroup>>& groups) {
    std::vector<std::string> paths;
    for (const auto& group : groups) paths.push_back(group->path());
    return paths;
}

TEST(AudioMixerTest, FindMatchingGroupsByRunsOfWholeParts) {
    auto mixer = GameMixer();
    struct Case {
        const char* name;
        const char* subPath;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"a leaf by its full path", "Master/Normal/Music", {"Master/Normal/Music"}},
        {"a name found in both sets", "Music", {"Master/Normal/Music", "Master/Underwater/Music"}},
        {"a set and everything under it",
         "Underwater",
         {"Master/Underwater", "Master/Underwater/Enemies", "Master/Underwater/Weapon",
          "Master/Underwater/Music", "Master/Underwater/Background", "Master/Underwater/Sfx"}},
        {"a run inside the path", "Normal/Sfx", {"Master/Normal/Sfx"}},
        {"part of a name is no match", "Mus", {}},
        {"parts out of order are no match", "Music/Normal", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathsOf(mixer->FindMatchingGroups(c.subPath)), c.paths);
    }
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 13u);  // master, two sets, ten groups
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 13u);
}

TEST(AudioMixerTest, GroupsKnowTheirMixerAndAreMadeOnce) {
    auto mixer = GameMixer();
    // This path was already added by GameMixer, so the call hands back the existing group, the
    // same object the search finds.
    auto music = mixer->AddGroup("Master/Normal/Music");
    EXPECT_EQ(music, mixer->FindMatchingGroups("Normal/Music").front());
    EXPECT_EQ(music->name(), "Music");
    EXPECT_EQ(music->audioMixer(), mixer);
    EXPECT_EQ(mixer->masterGroup()->audioMixer(), mixer);
    // A group must not own its mixer: with a strong pointer back, this reset would not free the
    // mixer and the next check would still find it.
    mixer.reset();
    EXPECT_EQ(music->audioMixer(), nullptr);  // the group outlived its mixer
}

TEST(AudioMixerTest, PathsMustStartAtTheMaster) {
    auto mixer = AudioMixer::Create("m");
    for (const char* path : {"", "Music", "Master//Music", "Master/Music/", "/Master"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(mixer->AddGroup(path), std::invalid_argument);
    }
}

TEST(AudioMixerTest, OnlyExposedParametersAreSetAndRead) {
    auto mixer = GameMixer();
    // 99 differs from the expected results, so a call that leaves the output untouched is noticed.
    float value = 99;
    EXPECT_TRUE(mixer->GetFloat("VolumeEnemies", value));
    EXPECT_EQ(value, -5.0f);
    EXPECT_TRUE(mixer->SetFloat("VolumeMusic", -12.5f));
    EXPECT_TRUE(mixer->GetFloat("VolumeMusic", value));
    EXPECT_EQ(value, -12.5f);

    // Not exposed: the write changes nothing and the read gives 0.
    EXPECT_FALSE(mixer->SetFloat("VolumeVoice", 3));
    value = 99;
    EXPECT_FALSE(mixer->GetFloat("VolumeVoice", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(mixer->GetFloat("volumemusic", value));  // names are exact
}

}  // namespace
}  // namespace enginetest
