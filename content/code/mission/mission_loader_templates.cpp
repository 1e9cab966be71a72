/*
 * Builds the object trees of the loading screens and of the boss camera rig in code, and registers
 * each builder under its template name. The two mission loaders share BuildCommon, which lays out
 * the stone screen, the loading marks, the texts and the enemy stage; the boss loader has a layout
 * of its own and refers to the camera rig by template. Later movement comes from components and
 * clips. Clip events name methods as plain strings, so a method renamed in a receiving component
 * has to be renamed here too. Pictures come from one cache, kept by name for the whole process.
 */
#include "content/code/mission/mission_loader_templates.h"

#include <map>
#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/loading/loader_templates.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/data/string_label.h"
#include "game/fx/sound/sound_player.h"
#include "game/loading/startup/loader_progress_mask.h"
#include "game/loading/startup/loading_animation.h"
#include "game/mission/boss_avatar.h"
#include "game/mission/boss_loader.h"
#include "game/mission/boss_presentation.h"
#include "game/mission/hint.h"
#include "game/mission/mission_loader.h"
#include "game/mission/underwater_mission_loader.h"

namespace content {
namespace {

// Used by the normal mission loader alone; the underwater one gets no spawn groups.
constexpr int kSpawnGroups = 3;
constexpr float kMaskSpeed = 2;  // local units a second

// Callers that need a place set it afterwards as a local position, so a child keeps its offset
// when its parent moves.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Makes a new texture and sprite at each call, with the pivot in the middle. Nothing here fills
// the pixels; the name, put on both objects, tells one picture from another. Builders go through
// SharedPicture, since a direct call would give each loader pictures of its own.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(128, 128);
    texture->name = name;
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 128, 128}, engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// Every copy of a loader shares its pictures, as copies of one asset do.
const std::shared_ptr<engine::Sprite>& SharedPicture(const std::string& name) {
    // The map holds a share in each picture, so a picture once made stays for the rest of the
    // process. Map entries do not move when others are added, so the returned reference stays
    // valid. No lock guards the map: calls must not overlap on different threads.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> made;
    // For a new name operator[] puts in an empty pointer, which the next line fills. A later
    // request for "icon_prey" by the boss rig gets the very sprite a mission loader was given.
    auto& picture = made[name];
    if (!picture) picture = Picture(name);
    return picture;
}

// The text mesh goes on before the StringLabel, so it is already on the object when the label is
// added.
engine::Ref<StringLabel> Label(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& line = Child(parent, name);
    line.AddComponent<engine::TextMesh>();
    auto& label = line.AddComponent<StringLabel>();
    label.usesOnlyMainFont = true;
    return label;
}

// Hint sits on the label's own object and refers back to that label, so text and hint go on and
// off together.
engine::Ref<Hint> HintLine(engine::GameObject& parent) {
    engine::Ref<StringLabel> label = Label(parent, "Hint");
    auto& hint = label->gameObject().AddComponent<Hint>();
    hint.hint = label;
    return hint;
}

// The stage: a stand per enemy id, each holding that enemy's placement.
void BuildShowcaseStage(EnemyShowcaseLoader& loader, engine::GameObject& root) {
    engine::GameObject& stage = Child(root, "DinoPresentation");
    loader.dinoPresentation = stage;
    // One slot more than the highest id, 27 for ids up to 26, so an enemy's id is its index
    // without any shift. Slot 0 belongs to no enemy and stays null.
    loader.dinoSpawnPos.assign(kHighestEnemyID + 1, nullptr);
    for (int id = 1; id <= kHighestEnemyID; ++id) {
        engine::GameObject& stand = Child(stage, "Stand" + std::to_string(id));
        engine::GameObject& placement = Child(stand, "DinoSpawnPos" + std::to_string(id));
        placement.transform().SetLocalPosition({0, 0, 6});
        loader.dinoSpawnPos[id] = placement.transform();
        // Each stand is off on its own account, besides the stage as a whole. Showing an enemy
        // therefore takes two switches: the stage and that enemy's stand.
        stand.SetActive(false);
    }
    stage.SetActive(false);
}

// While the screen waits: the wheel turning in steps, the three dots filling
// one by one and the shine sweeping across the logo.
void BuildLoadingMarks(engine::GameObject& root) {
    engine::GameObject& wheel = Child(root, "LoadingWheel");
    engine::GameObject& circles = Child(wheel, "Circles");
    circles.AddComponent<engine::SpriteRenderer>().SetSprite(SharedPicture("loading_circles"));
    wheel.AddComponent<LoadingAnimation>().circles = &circles.transform();
    engine::GameObject& dotsRow = Child(root, "LoadingDots");
    auto& dots = dotsRow.AddComponent<LoadingDots>();
    // The count comes from the component's own array, so each entry gets an object. Names count
    // from 1 and indices from 0: dots[0] is "Dot1".
    for (size_t i = 0; i < dots.dots.size(); ++i) {
        engine::GameObject& dot = Child(dotsRow, "Dot" + std::to_string(i + 1));
        dot.AddComponent<engine::SpriteRenderer>().SetSprite(SharedPicture("loading_dot"));
        dot.SetActive(false);
        dots.dots[i] = &dot;
    }
    engine::GameObject& logo = Child(root, "Logo");
    auto& logoPicture = logo.AddComponent<engine::SpriteRenderer>();
    logoPicture.SetSprite(SharedPicture("logo"));
    logo.AddComponent<LogoShine>()._renderer = &logoPicture;
}

// Takes the base type so that both mission loaders can be filled by the same code.
void BuildCommon(EnemyShowcaseLoader& loader, engine::GameObject& root) {
    BuildStoneScreen(root);
    BuildLoadingMarks(root);
    // Nothing in this function adds an Animation or a "LoaderCamera"; both are looked up on the
    // root after BuildStoneScreen, so that call has to stay ahead of these lines.
    loader.loaderAnimation = root.GetComponent<engine::Animation>();
    loader.loaderCameraTr = root.transform().Find("LoaderCamera");
    loader.enemyInformation = Label(root, "EnemyInformation");
    loader.missionDescription = Label(root, "MissionDescription");
    loader.hint = HintLine(root);
    loader.enemyTypeIcon = Child(root, "EnemyTypeIcon").AddComponent<engine::SpriteRenderer>();
    loader.hunterIcon = SharedPicture("icon_hunter");
    loader.preyIcon = SharedPicture("icon_prey");
    BuildShowcaseStage(loader, root);
}

// BuildCommon has to run before the loop, because it sets dinoPresentation, the parent of the
// spawn groups. The groups hang beside the stands and, unlike them, are left on, so the stage's
// switch alone hides or shows them.
void BuildMissionLoader(engine::GameObject& root) {
    root.SetName("MissionLoader");
    auto& loader = root.AddComponent<MissionLoader>();
    BuildCommon(loader, root);
    for (int group = 0; group < kSpawnGroups; ++group) {
        loader.spawnGroups.emplace_back(
            Child(*loader.dinoPresentation, "SpawnGroup" + std::to_string(group)));
    }
}

void BuildUnderwaterMissionLoader(engine::GameObject& root) {
    root.SetName("UnderwaterMissionLoader");
    BuildCommon(root.AddComponent<UnderwaterMissionLoader>(), root);
}

// Staggers the avatars by 0.05 s and passes each slot's number as the event's argument: slot 0
// starts at 0 s, slot 3 at 0.15 s and slot 5 at 0.25 s. StartMovingMask follows at 0.4 s, once the
// last avatar has started. That order holds for up to eight slots, the eighth starting at 0.35 s;
// with more, the mask's time has to move as well.
std::vector<engine::AnimationEvent> BossCloseEvents() {
    std::vector<engine::AnimationEvent> events;
    for (int slot = 0; slot < BossLoader::kSlots; ++slot) {
        events.push_back({0.05f * static_cast<float>(slot), "PlayAvatarAnim", slot});
    }
    events.push_back({0.4f, "StartMovingMask", {}});
    return events;
}

void BuildBossLoader(engine::GameObject& root) {
    root.SetName("BossLoader");
    auto& loader = root.AddComponent<BossLoader>();
    // The stone screen takes two event lists here, where the mission loaders pass none.
    // PlayBossAnim, the second list's only event, is tied to kStoneClipSeconds, so it follows a
    // change of that length.
    BuildStoneScreen(root, BossCloseEvents(), {{kStoneClipSeconds, "PlayBossAnim", {}}});
    BuildLoadingMarks(root);
    loader.loaderAnimation = root.GetComponent<engine::Animation>();
    loader.loaderCameraTr = root.transform().Find("LoaderCamera");
    // Entries are pushed in rising order of boss id, so a boss's picture and clip lie at its id
    // minus kFirstBossID. Skipping or reordering a kind would shift the entries after it.
    for (int kind = BossLoader::kFirstBossID; kind <= BossLoader::kLastBossID; ++kind) {
        const std::string name = "boss_avatar_" + std::to_string(kind);
        // Over half a second the height grows evenly from 0.8 to full size; at 0.25 s it is 0.9.
        auto clip = std::make_shared<engine::AnimationClip>(name, 0.5f);
        clip->SetCurve("", engine::TransformProperty::LocalScaleY,
                       engine::AnimationCurve::Linear(0, 0.8f, 0.5f, 1));
        loader.bossAvatarsData.push_back({SharedPicture(name), clip});
    }
    engine::GameObject& row = Child(root, "Avatars");
    for (int slot = 0; slot < BossLoader::kSlots; ++slot) {
        engine::GameObject& slotObject = Child(row, "Avatar" + std::to_string(slot));
        // Centres the row on its parent: slot 0 lies at -1.25, each next one half a unit further,
        // slot 5 at 1.25. The starting value suits six slots, so another count needs another
        // start.
        slotObject.transform().SetLocalPosition({-1.25f + 0.5f * static_cast<float>(slot), 0, 0});
        auto& avatar = slotObject.AddComponent<BossAvatar>();
        avatar.avatarRenderer = Child(slotObject, "Picture").AddComponent<engine::SpriteRenderer>();
        avatar.statusRenderer = Child(slotObject, "Status").AddComponent<engine::SpriteRenderer>();
        avatar.bossLocked = Child(slotObject, "Locked");
        // Gets no clip here. The clips lie in bossAvatarsData, and one has to be set on this
        // component before it has anything to play.
        auto& clips = slotObject.AddComponent<engine::Animation>();
        clips.SetPlayAutomatically(false);
        avatar.anim = clips;
        avatar.checkedSprite = SharedPicture("boss_checked");
        avatar.padlockSprite = SharedPicture("boss_padlock");
        loader.avatars[slot] = avatar;
    }
    engine::GameObject& maskObject = Child(root, "ProgressMask");
    auto& mask = maskObject.AddComponent<LoaderProgressMask>();
    mask.tr = maskObject.transform();
    mask.speed = kMaskSpeed;
    loader.mask = mask;
    engine::GameObject& holder = Child(root, "ObjectiveHolder");
    loader.objectiveHolder = holder;
    loader.objectiveLoaderLabel = Label(holder, "Objective");
    loader.hint = HintLine(root);
    // The rig is looked up by name, not built here, so it must be registered before this builder
    // runs. RegisterMissionLoaderTemplates registers it ahead of the loaders.
    loader.bossCamHolder = engine::Resources::LoadTemplate(kBossCamHolder);
}

// The rig stays at the boss's spawn point; its camera flies in towards the boss.
engine::SharedClip CameraClip(const std::string& name, bool withEvents) {
    // Both kinds last 4 s. With events, the child "BossCam" moves from z -6 to -3 at 0.75 units a
    // second, so it is at -5.625 when ChangeTimeSpeed fires and at -4.875 when PlayTextAnim does.
    // OnEnd sits on the clip's last moment: change the length, the curve's end and that event
    // together. Without events the clip has no curve either and only carries a name and a length.
    auto clip = std::make_shared<engine::AnimationClip>(name, 4.0f);
    if (withEvents) {
        clip->SetCurve("BossCam", engine::TransformProperty::LocalPositionZ,
                       engine::AnimationCurve::Linear(0, -6, 4, -3));
        clip->AddEvent(0.5f, "ChangeTimeSpeed");
        clip->AddEvent(1.5f, "PlayTextAnim");
        clip->AddEvent(4.0f, "OnEnd");
    }
    return clip;
}

void BuildBossCamHolder(engine::GameObject& root) {
    root.SetName("BossCamHolder");
    // The roar's voice on the rig's own object, ahead of the presentation: the
    // presentation plays it as it comes on, when its children are not on yet.
    auto& voice = root.AddComponent<engine::AudioSource>();
    auto& player = root.AddComponent<SoundPlayer>();
    player.source = voice;
    auto& rig = root.AddComponent<BossPresentation>();
    engine::GameObject& camera = Child(root, "BossCam");
    // Sits on the root because the flight curve names "BossCam" as a path below the object that
    // plays it; renaming the camera child would cut that link. The lens clips are played on the
    // camera object itself.
    auto& position = root.AddComponent<engine::Animation>();
    position.SetPlayAutomatically(false);
    auto& fov = camera.AddComponent<engine::Animation>();
    fov.SetPlayAutomatically(false);
    engine::GameObject& texts = Child(root, "Texts");
    auto& text = texts.AddComponent<engine::Animation>();
    text.SetPlayAutomatically(false);
    text.SetClip(std::make_shared<engine::AnimationClip>("texts_in", 1.0f));
    // One set-up a boss: the rig clip "close_up<n>" and the lens clip "FX_cam_<n>".
    for (int kind = BossLoader::kFirstBossID; kind <= BossLoader::kLastBossID; ++kind) {
        // Clip numbers count from 1: the first boss gets "close_up1" and "FX_cam_1", the next one
        // 2. The same number goes into BossCamSetup twice, once for each clip, so names and set-up
        // have to change together.
        const int number = kind - BossLoader::kFirstBossID + 1;
        position.AddClip(CameraClip("close_up" + std::to_string(number), true),
                         "close_up" + std::to_string(number));
        fov.AddClip(CameraClip("FX_cam_" + std::to_string(number), false),
                    "FX_cam_" + std::to_string(number));
        rig.cameraSetups.Add(kind, BossCamSetup{number, number});
    }
    rig.camPositionAnim = position;
    rig.camFovAnim = fov;
    rig.textAnimation = text;
    rig.previewObjectiveLabel = Label(texts, "PreviewObjective");
    rig.previewBossNameLabel = Label(texts, "PreviewBossName");
    rig.enemyInformationLabel = Label(texts, "EnemyInformation");
    rig.enemyTypeIcon = Child(texts, "EnemyTypeIcon").AddComponent<engine::SpriteRenderer>();
    rig.hunterIcon = SharedPicture("icon_hunter");
    rig.preyIcon = SharedPicture("icon_prey");
    // The Global timeline slows to a fifth in the middle of the roar and comes back.
    rig.animCurve = engine::AnimationCurve({{0, 1}, {0.5f, 0.2f}, {1, 1}});
    rig.timeSlowMo = 2;
    rig.trex = engine::AudioClip::Create("roar_trex", 2.5f);
    rig.monolpousaura = engine::AudioClip::Create("roar_monolophosaurus", 2.0f);
    rig.aucasaura = engine::AudioClip::Create("roar_aucasaurus", 2.0f);
    rig.spinosaurusa = engine::AudioClip::Create("roar_spinosaurus", 2.5f);
    rig.suchomimusa = engine::AudioClip::Create("roar_suchomimus", 2.0f);
    rig.soundPlayer = player;
}

}  // namespace

void RegisterMissionLoaderTemplates() {
    engine::Resources::RegisterTemplate(kBossCamHolder, BuildBossCamHolder);
    engine::Resources::RegisterTemplate(MissionLoader::kTemplate, BuildMissionLoader);
    engine::Resources::RegisterTemplate(UnderwaterMissionLoader::kTemplate, BuildUnderwaterMissionLoader);
    engine::Resources::RegisterTemplate(BossLoader::kTemplate, BuildBossLoader);
}

// Constructed during static initialisation, this object passes the registering function on;
// nothing else in this file calls it.
static const ContentRegistration kMissionLoaders{"mission-loaders", &RegisterMissionLoaderTemplates};

}  // namespace content
