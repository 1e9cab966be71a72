// The game's sound: the mixer asset with its ten groups and three exposed
// levels, every clip as an asset (length only: there is no audio data), the
// persistent "SoundManager" with its players, ambience, QTE and kill-cam sets
// and mixer groups, the "SoundEnemyManager" with its clip registry, ducking
// amounts and per-map limits, and each map's ambient bed "AmbientSound_<map>".
// The set-up is read from "Audio/sounds".

#include "content/code/fx/sound_templates.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/fx/sound/ambient_sound.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_in_game_manager.h"
#include "game/fx/sound/sound_kill_cam_manager.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound/sound_qte_manager.h"
#include "game/fx/sound/walk_sound_player.h"
#include "game/fx/sound_manager.h"

namespace content {
namespace {

// One clip asset. The other records refer to it by `name`, and `loop` belongs to the clip rather
// than to its users: AddSource sets it on each source that is given the clip.
struct ClipRecord {
    std::string name;
    float length = 0;
    bool loop = false;
};
// One SoundPlayer of the manager. `field` does two jobs: it picks the SoundManager member through
// PlayerFields, and it names the child object that carries the player and its source.
struct PlayerRecord {
    std::string field;
    std::string clip;
    float volume = 1;
    bool loop = false;
    // Cast to SoundPlayer::MixerType as it stands, so the numbers in the file follow the order of
    // that enum.
    int mixer = 0;
    bool music = false;
};
// A clip with a volume but no source of its own; ElementOf turns it into the SoundElement that the
// manager keeps.
struct ElementRecord {
    std::string clip;
    float volume = 1;
};
struct SetupRecord {
    float maxDistance = 500;
    std::vector<std::vector<float>> curve;  // [time, value] pairs
};
// The lists are appended to the manager in file order, so a set-up's position in the file is its
// index in the manager's list.
struct SetupTables {
    std::vector<SetupRecord> step, roar, death;
};
struct InGameRecord {
    std::string calm, alert, ambient;
    float calmVolume = 1, ambientVolume = 1, bedVolume = 1, speed = 1;
    int minTimeRandom = 0, maxTimeRandom = 0;
    // Each key here needs an entry of the same key in `beds`, or RegisterSounds throws. An extra
    // key in `beds` is accepted but gets no template, because the templates are made by walking
    // `maps`.
    std::map<std::string, std::vector<std::string>> maps;
    std::map<std::string, std::string> beds;  // by the keys of `maps`: the map's looping ambient bed
};
// `sources` must list exactly eight clips. The spelling of the attack names is shared by the
// file's keys, these members and those of SoundQTEManager, so a change of one has to reach the key
// table and BuildQTEAndKillCam as well.
struct QTERecord {
    std::vector<std::string> sources;
    std::string attack_large, attack_medum, attack_small, attack_zoombi;
};
// `parameters` gives each exposed level its starting value. `groups` goes from a SoundMixerGroup
// member name, such as "sfxNormal", to the path under which the mixer creates that group.
struct MixerRecord {
    std::string name;
    std::map<std::string, float> parameters;
    std::map<std::string, std::string> groups;
};
// `groups` holds the words RegistryOf turns into flags: small, medium, large, underwater and
// zombies. One clip may carry several of them.
struct RegistryRecord {
    std::string clip;
    std::vector<std::string> groups;
};
struct Ducking {
    float musicMute = 0, enemiesMute = 0, bqSoundsMute = 0;
};
// The root of the file. RegisterSounds accepts a text that lacks keys and then leaves the defaults
// written here, for example a mainMusicFadeTime of 2, whereas CheckSounds insists on each listed
// key.
struct SoundFile {
    MixerRecord mixer;
    Ducking ducking;
    std::map<std::string, int> limits;
    int mainMusicFadeTime = 2;
    std::vector<ClipRecord> clips;
    std::vector<PlayerRecord> players;
    std::vector<std::string> walk;
    std::map<std::string, ElementRecord> elements;
    std::vector<ElementRecord> menuMusics;
    SetupTables setups;
    InGameRecord inGame;
    QTERecord qte;
    std::vector<std::string> killCam;
    std::map<std::string, std::vector<RegistryRecord>> registry;
};

}  // namespace
}  // namespace content

using namespace content;
// The specializations must be declared at this scope and before ReadSoundFile first uses them,
// which is why namespace content is closed above and its record names are brought in with a using
// directive. A member added to a record also needs its entry in the matching table.
template <>
struct engine::JsonFields<ClipRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("name", &ClipRecord::name),
                                                   engine::Field("length", &ClipRecord::length),
                                                   engine::Field("loop", &ClipRecord::loop));
};
template <>
struct engine::JsonFields<PlayerRecord> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("field", &PlayerRecord::field), engine::Field("clip", &PlayerRecord::clip),
        engine::Field("volume", &PlayerRecord::volume), engine::Field("loop", &PlayerRecord::loop),
        engine::Field("mixer", &PlayerRecord::mixer), engine::Field("music", &PlayerRecord::music));
};
template <>
struct engine::JsonFields<ElementRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("clip", &ElementRecord::clip),
                                                   engine::Field("volume", &ElementRecord::volume));
};
template <>
struct engine::JsonFields<SetupRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("maxDistance", &SetupRecord::maxDistance),
                                                   engine::Field("curve", &SetupRecord::curve));
};
template <>
struct engine::JsonFields<SetupTables> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("step", &SetupTables::step), engine::Field("roar", &SetupTables::roar),
                        engine::Field("death", &SetupTables::death));
};
template <>
struct engine::JsonFields<InGameRecord> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("calm", &InGameRecord::calm), engine::Field("alert", &InGameRecord::alert),
        engine::Field("ambient", &InGameRecord::ambient),
        engine::Field("calmVolume", &InGameRecord::calmVolume),
        engine::Field("ambientVolume", &InGameRecord::ambientVolume),
        engine::Field("bedVolume", &InGameRecord::bedVolume), engine::Field("speed", &InGameRecord::speed),
        engine::Field("minTimeRandom", &InGameRecord::minTimeRandom),
        engine::Field("maxTimeRandom", &InGameRecord::maxTimeRandom),
        engine::Field("maps", &InGameRecord::maps), engine::Field("beds", &InGameRecord::beds));
};
template <>
struct engine::JsonFields<QTERecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("sources", &QTERecord::sources),
                                                   engine::Field("attack_large", &QTERecord::attack_large),
                                                   engine::Field("attack_medum", &QTERecord::attack_medum),
                                                   engine::Field("attack_small", &QTERecord::attack_small),
                                                   engine::Field("attack_zoombi", &QTERecord::attack_zoombi));
};
template <>
struct engine::JsonFields<MixerRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("name", &MixerRecord::name),
                                                   engine::Field("parameters", &MixerRecord::parameters),
                                                   engine::Field("groups", &MixerRecord::groups));
};
template <>
struct engine::JsonFields<RegistryRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("clip", &RegistryRecord::clip),
                                                   engine::Field("groups", &RegistryRecord::groups));
};
template <>
struct engine::JsonFields<Ducking> {
    static constexpr auto fields = std::make_tuple(engine::Field("musicMute", &Ducking::musicMute),
                                                   engine::Field("enemiesMute", &Ducking::enemiesMute),
                                                   engine::Field("bqSoundsMute", &Ducking::bqSoundsMute));
};
// The top-level keys. The nested records are described by their own tables above, so a change
// inside one of them does not touch this list.
template <>
struct engine::JsonFields<SoundFile> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("mixer", &SoundFile::mixer), engine::Field("ducking", &SoundFile::ducking),
        engine::Field("limits", &SoundFile::limits),
        engine::Field("mainMusicFadeTime", &SoundFile::mainMusicFadeTime),
        engine::Field("clips", &SoundFile::clips), engine::Field("players", &SoundFile::players),
        engine::Field("walk", &SoundFile::walk), engine::Field("elements", &SoundFile::elements),
        engine::Field("menuMusics", &SoundFile::menuMusics), engine::Field("setups", &SoundFile::setups),
        engine::Field("inGame", &SoundFile::inGame), engine::Field("qte", &SoundFile::qte),
        engine::Field("killCam", &SoundFile::killCam), engine::Field("registry", &SoundFile::registry));
};

namespace content {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;
using PlayerField = engine::Ref<SoundPlayer> SoundManager::*;

// The loop flag is kept next to the clip because AudioClip::Create is not given it; without this
// pair AddSource would have to search the file's records again.
struct PackClip {
    Clip clip;
    bool loop = false;
};

// Clips and players by the names the set-up file uses; the clips are keyed
// by the names in the pack's own file, which stays as read.
struct SoundPack {
    // The keys of `clips` are views into the names held in file.clips. Once the clips are entered,
    // that list must not grow or be replaced, and the pack must not be copied: a copy's keys would
    // still look into the first pack's strings. Hence it is passed around by shared pointer.
    SoundFile file;
    // The text `file` was read from, when it holds every key the start's
    // check asks for: the check then finds the same text read and need not
    // read it again.
    std::optional<std::string> everyKeyText;
    std::map<std::string_view, PackClip, std::less<>> clips;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::map<std::string, std::shared_ptr<engine::AudioMixerGroup>, std::less<>> groups;

    // An unknown name throws here with the name in the message, so the builders that go through
    // this lookup need no null test of their own. The reference stays good while the pack lives,
    // since map nodes do not move.
    [[nodiscard]] const PackClip& EntryOf(const std::string& name) const {
        const auto found = clips.find(name);
        if (found == clips.end()) throw std::runtime_error("Audio/sounds: no clip \"" + name + "\"");
        return found->second;
    }
    [[nodiscard]] Clip ClipOf(const std::string& name) const { return EntryOf(name).clip; }
    // Looks up by the SoundMixerGroup member name, not by the group's path inside the mixer.
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> Group(const std::string& field) const {
        const auto found = groups.find(field);
        if (found == groups.end()) throw std::runtime_error("Audio/sounds: no mixer group \"" + field + "\"");
        return found->second;
    }
};

// Turns a record's `field` into a pointer to a SoundManager member, so one loop can fill them all.
// A name in the file that is not listed stops the build; a listed name without a record leaves its
// member as the manager made it. A new player needs an entry here as well as a record.
const std::map<std::string, PlayerField, std::less<>>& PlayerFields() {
    static const std::map<std::string, PlayerField, std::less<>> fields{
        {"Flashbang", &SoundManager::Flashbang},
        {"buttonClick", &SoundManager::buttonClick},
        {"buttonSwitch", &SoundManager::buttonSwitch},
        {"topBarChange", &SoundManager::topBarChange},
        {"achievementClaim", &SoundManager::achievementClaim},
        {"gunStatsUpgradeAnim", &SoundManager::gunStatsUpgradeAnim},
        {"gunUpgradeAnim", &SoundManager::gunUpgradeAnim},
        {"gunSelect", &SoundManager::gunSelect},
        {"addItem", &SoundManager::addItem},
        {"switchGun", &SoundManager::switchGun},
        {"changeGameMode", &SoundManager::changeGameMode},
        {"changeMap", &SoundManager::changeMap},
        {"changePage", &SoundManager::changePage},
        {"popupVerticalMove", &SoundManager::popupVerticalMove},
        {"stoneMotion", &SoundManager::stoneMotion},
        {"specialOfferPopup", &SoundManager::specialOfferPopup},
        {"scope", &SoundManager::scope},
        {"LevelUp", &SoundManager::LevelUp},
        {"CrystalBullet", &SoundManager::CrystalBullet},
        {"Zooming", &SoundManager::Zooming},
        {"infravisionRecharge", &SoundManager::infravisionRecharge},
        {"menuMusic", &SoundManager::menuMusic},
        {"idleGamePlaySound", &SoundManager::idleGamePlaySound},
        {"combatGamePlaySound", &SoundManager::combatGamePlaySound},
        {"winGamePlaySound", &SoundManager::winGamePlaySound},
        {"loseGamePlaySound", &SoundManager::loseGamePlaySound},
    };
    return fields;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Creates a source that stays silent at the start unless the caller asks otherwise. An empty clip
// name is allowed and leaves the source without a clip, with its loop setting untouched; other
// names must be in the pack. Volume and mixer group are left to the caller.
engine::AudioSource& AddSource(engine::GameObject& object, const SoundPack& pack, const std::string& clip,
                               bool playOnAwake = false) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(playOnAwake);
    if (!clip.empty()) {
        const PackClip& entry = pack.EntryOf(clip);
        source.SetClip(entry.clip);
        source.SetLoop(entry.loop);
    }
    return source;
}

SoundManager::Sound3DSetup SetupOf(const SetupRecord& record) {
    SoundManager::Sound3DSetup setup;
    setup.maxDistance = record.maxDistance;
    std::vector<engine::Keyframe> keys;
    // Each inner list must be a time and a value: [10, 0.5] becomes the key {10, 0.5, 0, 0}, and a
    // list of one or three numbers throws. The keys are passed on in file order without sorting,
    // and an empty list gives a curve without keys.
    for (const std::vector<float>& key : record.curve) {
        if (key.size() != 2)
            throw std::runtime_error("Audio/sounds: a roll-off key needs a time and a value");
        keys.push_back({key[0], key[1], 0, 0});
    }
    setup.rollOffCurve = engine::AnimationCurve(std::move(keys));
    return setup;
}

SoundManager::SoundElement ElementOf(const SoundPack& pack, const ElementRecord& record) {
    return {pack.ClipOf(record.clip), record.volume};
}

// Keeps the order and the repeats of the names, so a clip listed twice also stands twice in the
// result.
SoundInGameManager::Clips ClipsOf(const SoundPack& pack, const std::vector<std::string>& names) {
    SoundInGameManager::Clips clips;
    for (const std::string& name : names) clips.push_back(pack.ClipOf(name));
    return clips;
}

// All ten names must be present or the build throws at the first absent one. CheckSounds holds the
// same ten in its own list, so a new group has to be added in both places.
void BuildMixerGroups(engine::GameObject& root, const SoundPack& pack) {
    auto& groups = root.AddComponent<SoundMixerGroup>();
    groups.enemisNormal = pack.Group("enemisNormal");
    groups.enemisUnderwater = pack.Group("enemisUnderwater");
    groups.weaponNormal = pack.Group("weaponNormal");
    groups.weaponUnderwater = pack.Group("weaponUnderwater");
    groups.musicNormal = pack.Group("musicNormal");
    groups.musicUnderwater = pack.Group("musicUnderwater");
    groups.bgSoundsNormal = pack.Group("bgSoundsNormal");
    groups.bgSoundsUnderwater = pack.Group("bgSoundsUnderwater");
    groups.sfxNormal = pack.Group("sfxNormal");
    groups.sfxUnderwater = pack.Group("sfxUnderwater");
}

// Puts three sources on one child object, calm, alert and ambient in that order, and then the
// component. No field passes the sources to the component, so keep their number and order when
// changing this. The finished component is handed to the manager at the end.
void BuildAmbience(engine::GameObject& root, SoundManager& manager, const SoundPack& pack) {
    const InGameRecord& record = pack.file.inGame;
    engine::GameObject& object = Child(root, "SoundInGameManager");
    // The calm layer plays from creation; the game starts it again only after a kill cam.
    AddSource(object, pack, record.calm, true).SetVolume(record.calmVolume);
    AddSource(object, pack, record.alert);
    AddSource(object, pack, record.ambient).SetVolume(record.ambientVolume);
    auto& ambience = object.AddComponent<SoundInGameManager>();
    ambience.speed = record.speed;
    ambience.minTimeRandom = record.minTimeRandom;
    ambience.maxTimeRandom = record.maxTimeRandom;
    // These keys are spelled as in the file. "mapudenrwater" also appears in BuildAmbientBed, in
    // AmbientSoundTemplateName and in CheckSounds, and the spellings must agree or the lookup of
    // that map fails.
    const std::pair<const char*, SoundInGameManager::Clips SoundInGameManager::*> maps[] = {
        {"map1", &SoundInGameManager::map1}, {"map2", &SoundInGameManager::map2},
        {"map3", &SoundInGameManager::map3}, {"map4", &SoundInGameManager::map4},
        {"map5", &SoundInGameManager::map5}, {"mapudenrwater", &SoundInGameManager::mapudenrwater}};
    for (const auto& [key, member] : maps) {
        const auto found = record.maps.find(key);
        if (found == record.maps.end())
            throw std::runtime_error(std::string("Audio/sounds: no ambience of ") + key);
        ambience.*member = ClipsOf(pack, found->second);
    }
    manager.soundInGameManager = ambience;
}

// A map's ambient bed, on the background group: silent behind the loading
// screen, it starts with the scene's other ambient sounds once the screen has
// opened on the map.
void BuildAmbientBed(engine::GameObject& root, const SoundPack& pack, const std::string& map) {
    const InGameRecord& record = pack.file.inGame;
    // at() finds its entry because RegisterSounds refuses a map without a bed before it registers
    // the template. The source does not play on awake, and it repeats only if the bed's clip is
    // marked as looping in the clip list.
    engine::AudioSource& source = AddSource(root, pack, record.beds.at(map));
    source.SetVolume(record.bedVolume);
    source.SetOutputAudioMixerGroup(
        pack.Group(map == "mapudenrwater" ? "bgSoundsUnderwater" : "bgSoundsNormal"));
    root.AddComponent<AmbientSound>().source = source;
}

void BuildQTEAndKillCam(engine::GameObject& root, const SoundPack& pack) {
    const QTERecord& record = pack.file.qte;
    // Counted before the child object is made, so a wrong number leaves no half-filled QTE object
    // behind. As with the ambience, the component gets no references to its sources; they are
    // simply added to the same object in file order.
    if (record.sources.size() != 8) throw std::runtime_error("Audio/sounds: the QTE set needs eight sources");
    engine::GameObject& qteObject = Child(root, "SoundQTEManager");
    for (const std::string& clip : record.sources) AddSource(qteObject, pack, clip);
    auto& qte = qteObject.AddComponent<SoundQTEManager>();
    qte.attack_large = pack.ClipOf(record.attack_large);
    qte.attack_medum = pack.ClipOf(record.attack_medum);
    qte.attack_small = pack.ClipOf(record.attack_small);
    qte.attack_zoombi = pack.ClipOf(record.attack_zoombi);

    // The same rule for the kill cam, with three sources. By this point the QTE object is already
    // complete.
    if (pack.file.killCam.size() != 3)
        throw std::runtime_error("Audio/sounds: the kill-cam set needs three sources");
    engine::GameObject& killCamObject = Child(root, "SoundKillCamManager");
    for (const std::string& clip : pack.file.killCam) AddSource(killCamObject, pack, clip);
    killCamObject.AddComponent<SoundKillCamManager>();
}

// Assembles the whole manager under `root`. The steps throw at the first name or count that does
// not fit, and what was added before that stays on the root. The ambience comes late because it
// stores its component in the manager made at the top.
void BuildSoundManager(engine::GameObject& root, const SoundPack& pack) {
    auto& manager = root.AddComponent<SoundManager>();
    manager.mainMusicFadeTime = pack.file.mainMusicFadeTime;
    manager.audioSource = AddSource(root, pack, "");
    BuildMixerGroups(root, pack);
    // Each record becomes a child object with a source and a player. If two records share a
    // `field`, two children are made and the manager refers to the later one.
    for (const PlayerRecord& record : pack.file.players) {
        const auto field = PlayerFields().find(record.field);
        if (field == PlayerFields().end())
            throw std::runtime_error("Audio/sounds: no player \"" + record.field + "\"");
        engine::GameObject& object = Child(root, record.field);
        engine::AudioSource& source = AddSource(object, pack, record.clip);
        auto& player = object.AddComponent<SoundPlayer>();
        player.source = source;
        player.maxVolume = record.volume;
        player.mixer = static_cast<SoundPlayer::MixerType>(record.mixer);
        player.typeSound = record.music ? SoundManager::typeSource::music : SoundManager::typeSource::sound;
        // field->second is a pointer to member, so a record with the field "scope" sets
        // manager.scope.
        manager.*(field->second) = player;
    }
    // Checked first because the two clips are taken by index below; the walk player alternates no
    // list, it has exactly the members clip1 and clip2.
    if (pack.file.walk.size() != 2) throw std::runtime_error("Audio/sounds: the walk needs two clips");
    engine::GameObject& walkObject = Child(root, "walk");
    auto& walk = walkObject.AddComponent<WalkSoundPlayer>();
    walk.source = AddSource(walkObject, pack, "");
    walk.clip1 = pack.ClipOf(pack.file.walk[0]);
    walk.clip2 = pack.ClipOf(pack.file.walk[1]);
    manager.walk = walk;

    // These five names are fixed: at() throws std::out_of_range when the file lacks one. Other
    // entries in the map are ignored.
    const auto& elements = pack.file.elements;
    manager.lvlUp1Sound = ElementOf(pack, elements.at("lvlUp1Sound"));
    manager.lvlUp2Sound = ElementOf(pack, elements.at("lvlUp2Sound"));
    manager.zoomSound = ElementOf(pack, elements.at("zoomSound"));
    manager.winSound = ElementOf(pack, elements.at("winSound"));
    manager.loseSound = ElementOf(pack, elements.at("loseSound"));
    for (const ElementRecord& music : pack.file.menuMusics)
        manager.menuMusics.push_back(ElementOf(pack, music));
    for (const SetupRecord& setup : pack.file.setups.step) manager.stepSoundSetups.push_back(SetupOf(setup));
    for (const SetupRecord& setup : pack.file.setups.roar) manager.roarSoundSetups.push_back(SetupOf(setup));
    for (const SetupRecord& setup : pack.file.setups.death)
        manager.deathSoundSetups.push_back(SetupOf(setup));

    BuildAmbience(root, manager, pack);
    BuildQTEAndKillCam(root, pack);
}

// Converts one named list to the enemy manager's records, in file order. A list that is absent
// throws, while a list that is present but empty gives an empty result.
std::vector<SoundTypeGeneral> RegistryOf(const SoundPack& pack, const std::string& list) {
    const auto found = pack.file.registry.find(list);
    if (found == pack.file.registry.end()) throw std::runtime_error("Audio/sounds: no registry list " + list);
    std::vector<SoundTypeGeneral> records;
    for (const RegistryRecord& entry : found->second) {
        SoundTypeGeneral record;
        record.sound = pack.ClipOf(entry.clip);
        // Flags add up: ["small", "underwater"] sets both and leaves the other three as they were.
        // Repeating a word changes nothing, and an unknown word throws, so a typing error cannot
        // silently drop a clip from its group.
        for (const std::string& group : entry.groups) {
            if (group == "small")
                record.small = true;
            else if (group == "medium")
                record.medium = true;
            else if (group == "large")
                record.large = true;
            else if (group == "underwater")
                record.underwater = true;
            else if (group == "zombies")
                record.zombies = true;
            else
                throw std::runtime_error("Audio/sounds: no enemy sound group \"" + group + "\"");
        }
        records.push_back(std::move(record));
    }
    return records;
}

void BuildSoundEnemyManager(engine::GameObject& root, const SoundPack& pack) {
    auto& manager = root.AddComponent<SoundEnemyManager>();
    manager.SoundGeneral = RegistryOf(pack, "SoundGeneral");
    manager.SoundHit = RegistryOf(pack, "SoundHit");
    manager.SoundStep = RegistryOf(pack, "SoundStep");
    manager.SoundDeath = RegistryOf(pack, "SoundDeath");
    manager.SoundQTEAttack = RegistryOf(pack, "SoundQTEAttack");
    manager.musicMute = pack.file.ducking.musicMute;
    manager.enemiesMute = pack.file.ducking.enemiesMute;
    manager.bqSoundsMute = pack.file.ducking.bqSoundsMute;
    // File keys and members carry the same names. CheckSounds builds these twelve keys from a kind
    // and a map name, so a limit for a new map has to be added there too.
    const std::pair<const char*, int32_t SoundEnemyManager::*> limits[] = {
        {"MaxStepMap1", &SoundEnemyManager::MaxStepMap1},
        {"MaxStepMap2", &SoundEnemyManager::MaxStepMap2},
        {"MaxStepMap3", &SoundEnemyManager::MaxStepMap3},
        {"MaxStepMap4", &SoundEnemyManager::MaxStepMap4},
        {"MaxStepMap5", &SoundEnemyManager::MaxStepMap5},
        {"MaxStepMapUnderwater", &SoundEnemyManager::MaxStepMapUnderwater},
        {"MaxGeneralMap1", &SoundEnemyManager::MaxGeneralMap1},
        {"MaxGeneralMap2", &SoundEnemyManager::MaxGeneralMap2},
        {"MaxGeneralMap3", &SoundEnemyManager::MaxGeneralMap3},
        {"MaxGeneralMap4", &SoundEnemyManager::MaxGeneralMap4},
        {"MaxGeneralMap5", &SoundEnemyManager::MaxGeneralMap5},
        {"MaxGeneralMapUnderwater", &SoundEnemyManager::MaxGeneralMapUnderwater}};
    for (const auto& [key, member] : limits) {
        const auto found = pack.file.limits.find(key);
        if (found == pack.file.limits.end())
            throw std::runtime_error(std::string("Audio/sounds: no limit ") + key);
        manager.*member = found->second;
    }
}

// Names the file in error messages; LoadSoundText asks the resources for the same path without the
// extension.
constexpr const char* kSoundFile = "Audio/sounds.json";

// The pack the registration made, while its templates are registered.
std::weak_ptr<const SoundPack>& RegisteredPack() {
    // Weak, so that this static does not keep the pack alive: the closures of the registered
    // templates own it. When they are gone, lock() gives null and CheckSounds reads the file for
    // itself.
    static std::weak_ptr<const SoundPack> pack;
    return pack;
}

std::string LoadSoundText() {
    std::optional<engine::TextAsset> text = engine::Resources::LoadText("Audio/sounds");
    if (!text) throw std::runtime_error(std::string(kSoundFile) + " is missing");
    return std::move(text->text);
}

// `keys`: Every for the start's check, which wants each key the record lists.
SoundFile ReadSoundFile(const std::string& text, engine::JsonKeys keys) {
    SoundFile file;
    // The direct read answers only yes or no. On a no, the text is read again through a document,
    // which yields an error that says what is wrong.
    if (engine::TryReadJsonDirect(text, file, keys)) return file;
    engine::Json document;
    try {
        // Replaces whatever the failed direct read may have left in `file`. A JsonError leaves
        // this function as a runtime_error with the file's name in front.
        file = FromJsonKeeping<SoundFile>(text, document);
    } catch (const engine::JsonError& error) {
        throw std::runtime_error(std::string(kSoundFile) + ": " + error.what());
    }
    // Needed because the document read accepts absent keys; only this call turns one into an
    // error, and only for a caller that asked for every key.
    if (keys == engine::JsonKeys::Every) RequireEveryKeyIn<SoundFile>(document, kSoundFile);
    return file;
}

// Reads the file, then creates the mixer, its groups and the clips, and only then registers the
// templates. The builders run later and find everything through the shared pack, so nothing may
// change the pack after this function returns.
void RegisterSounds() {
    auto pack = std::make_shared<SoundPack>();
    std::string text = LoadSoundText();
    // A text with every key reads the same either way: read so, the start's
    // check takes this read rather than parse the file a second time.
    if (engine::TryReadJsonDirect(text, pack->file, engine::JsonKeys::Every))
        pack->everyKeyText = std::move(text);
    else
        pack->file = ReadSoundFile(text, engine::JsonKeys::Present);

    pack->mixer = engine::AudioMixer::Create(pack->file.mixer.name);
    // Both maps are walked in key order, not in file order. The groups are stored under their
    // member name, which is how Group() finds them, while the mixer itself knows them by path.
    for (const auto& [parameter, value] : pack->file.mixer.parameters)
        pack->mixer->ExposeParameter(parameter, value);
    for (const auto& [field, path] : pack->file.mixer.groups)
        pack->groups[field] = pack->mixer->AddGroup(path);
    engine::Resources::RegisterAsset("Audio/" + pack->file.mixer.name, pack->mixer);

    for (const ClipRecord& record : pack->file.clips) {
        // No audio data ships: clips load on demand, as the game preloads them ahead of use.
        Clip clip = engine::AudioClip::Create(record.name, record.length, 44100, 2, false);
        // The key is a view of record.name, which outlives it because the loop refers to the
        // pack's own record and not to a copy. For a repeated name the later clip and loop flag
        // win. The clip is copied into the pack before the handle is moved to the resources below.
        pack->clips.insert_or_assign(std::string_view(record.name), PackClip{clip, record.loop});
        engine::Resources::RegisterAsset("Audio/Clips/" + record.name, std::move(clip));
    }
    // The closures hold the pack by shared pointer, so the clips, groups and file records last as
    // long as a template can still be built.
    engine::Resources::RegisterTemplate("SoundManager",
                                        [pack](engine::GameObject& root) { BuildSoundManager(root, *pack); });
    engine::Resources::RegisterTemplate(
        "SoundEnemyManager", [pack](engine::GameObject& root) { BuildSoundEnemyManager(root, *pack); });
    // One template for each map in the file, so "map3" is registered as "AmbientSound_map3".
    // Testing for the bed here makes a gap show at registration rather than when that map is
    // built.
    for (const auto& [map, clips] : pack->file.inGame.maps) {
        if (!pack->file.inGame.beds.contains(map))
            throw std::runtime_error("Audio/sounds: no ambient bed of " + map);
        engine::Resources::RegisterTemplate(
            AmbientSoundTemplateName(map),
            [pack, map](engine::GameObject& root) { BuildAmbientBed(root, *pack, map); });
    }
    // Set last: if a step above throws, no half-made pack is offered to CheckSounds.
    RegisteredPack() = pack;
}

}  // namespace

std::string AmbientSoundTemplateName(int level) {
    // Level 100 is the underwater map and gives "AmbientSound_mapudenrwater"; other levels use
    // their number, so 3 gives "AmbientSound_map3". Both branches yield a std::string, which
    // selects the overload below instead of calling this one again.
    return AmbientSoundTemplateName(level == 100 ? std::string("mapudenrwater")
                                                 : "map" + std::to_string(level));
}

std::string AmbientSoundTemplateName(const std::string& map) {
    return "AmbientSound_" + map;
}

// What the sound manager, the enemies' sound manager and the ambient beds look
// up by name when they are built, inside the first scene or a mission.
void CheckSounds() {
    const std::string text = LoadSoundText();
    const std::shared_ptr<const SoundPack> registered = RegisteredPack().lock();
    std::optional<SoundFile> read;
    // A pack whose text lacked keys has an empty everyKeyText, which compares unequal to any text,
    // so the file is then read anew with all keys demanded. The same happens when no pack is
    // registered or the text has changed since.
    if (registered == nullptr || registered->everyKeyText != text)
        read = ReadSoundFile(text, engine::JsonKeys::Every);
    // Either the fresh read or the registered pack's file. `registered` holds a strong pointer for
    // the rest of the function, so the reference cannot dangle.
    const SoundFile& file = read ? *read : registered->file;
    // Always throws, so the code after a failed find() is reached only when the entry exists and
    // may use `found` and `bed` directly.
    const auto fail = [](const std::string& problem) {
        throw std::runtime_error(std::string(kSoundFile) + ": " + problem);
    };
    for (const char* group :
         {"enemisNormal", "enemisUnderwater", "weaponNormal", "weaponUnderwater", "musicNormal",
          "musicUnderwater", "bgSoundsNormal", "bgSoundsUnderwater", "sfxNormal", "sfxUnderwater"}) {
        if (!file.mixer.groups.contains(group)) fail(std::string("no mixer group \"") + group + "\"");
    }
    // Only the keys matter. A separate set of names is built because a freshly read file has no
    // pack, and so no clip table to ask.
    std::map<std::string, bool, std::less<>> clips;
    for (const ClipRecord& record : file.clips) clips[record.name] = true;
    const auto clip = [&](const std::string& name) {
        if (!clips.contains(name)) fail("no clip \"" + name + "\"");
    };
    const InGameRecord& inGame = file.inGame;
    for (const std::string* name : {&inGame.calm, &inGame.alert, &inGame.ambient}) clip(*name);
    // Asks for the same six maps as BuildAmbience, and for each also for its bed and for the clips
    // behind both. An empty clip list passes, since the builder accepts one too.
    for (const char* map : {"map1", "map2", "map3", "map4", "map5", "mapudenrwater"}) {
        const auto found = inGame.maps.find(map);
        if (found == inGame.maps.end()) fail(std::string("no ambience of ") + map);
        for (const std::string& name : found->second) clip(name);
        const auto bed = inGame.beds.find(map);
        if (bed == inGame.beds.end()) fail(std::string("no ambient bed of ") + map);
        clip(bed->second);
    }
    // Joins kind and map to the keys BuildSoundEnemyManager looks up: "MaxStep" and "Map1" give
    // "MaxStepMap1". Six maps with two kinds make the twelve limits.
    for (const char* map : {"Map1", "Map2", "Map3", "Map4", "Map5", "MapUnderwater"}) {
        for (const char* kind : {"MaxStep", "MaxGeneral"}) {
            if (!file.limits.contains(std::string(kind) + map)) fail(std::string("no limit ") + kind + map);
        }
    }
}

// Hands over the function by address. RegisterSounds loads the file as its first real step and
// throws without it, so the resources must be able to find "Audio/sounds" before it is run.
static const ContentRegistration kSounds{"fx-sounds", &RegisterSounds};

}  // namespace content
