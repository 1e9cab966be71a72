/*
 * Builds the whole QTE rig as one object tree from a JSON configuration and registers that builder
 * as a resource template. Loaded reads the file into plain records and caches them; BuildQTE then
 * makes the manager, cameras, interface and one object for each phase, copies the settings in and
 * wires the references among them. Named lookups go through Find, which throws on a missing entry.
 * Order matters: the interface and phase components must exist before the file's event calls can
 * be bound to them, and several objects stay inactive while they are wired. CheckQTEConfiguration
 * runs the reading and the main settings without building anything.
 */
#include "content/code/sequences/qte_rig_template.h"

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "content/code/sequences/qte_rig_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve_json.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/hud/hp_bar.h"
#include "game/player/look/my_shake.h"
#include "game/player/look/touch_screen_val.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_break_part_manager.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_helper.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_possible_to_win_string.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_prepare_tap_stage_manager.h"
#include "game/sequences/qte_success_part.h"
#include "game/sequences/qte_success_part_next_qte.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/sequences/qte_zoomed_pre_part_manager.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"
#include "game/ui/widgets/basic_button.h"

namespace content {
namespace {

// A curve as the file writes it. Fill turns it into the game's own curve types, so this record
// never reaches a component.
struct CurveRecord {
    float duration = 1;
    float value = 1;
    engine::CurveData curve;
};
struct TriggerRecord {
    float time = 0;
    std::vector<std::string> calls;  // "<component>.<method>"
};
// Has no value or curve of its own: AddTriggers sets only the duration and triggers of its target,
// and the target's other members stay as they were.
struct EventCurveRecord {
    float duration = 1;
    std::vector<TriggerRecord> triggers;
};
struct FovSkipRecord {
    float startTime = 0;
    CurveRecord curve;
};
// The point must hold exactly three numbers; PointOf checks this while the rig is being built.
struct BezierRecord {
    std::vector<float> bezierPoint;
    float power1 = 0;
    float power2 = 0;
};
// The file's top level. Most members are maps from a setting's name to its value, so the names
// inside them are data and not fields: a misspelt one is noticed only when Find asks for the right
// one. Loaded also takes an empty "times" to mean that nothing has been read yet.
struct QTEFile {
    std::map<std::string, float> times;
    std::map<std::string, CurveRecord> curves;
    std::vector<FovSkipRecord> fovSkips;
    std::map<std::string, EventCurveRecord> events;
    std::map<std::string, CurveRecord> partCurves;
    std::map<std::string, float> gui;
    std::map<std::string, std::vector<float>> guiColors;
    std::vector<BezierRecord> weaponBezierSetup;
    std::map<std::string, std::vector<float>> rig;
};

}  // namespace
}  // namespace content

// These specialisations stand outside content because a specialisation has to be declared in a
// namespace that encloses the template's own, here engine. They must also come before Loaded,
// whose read of QTEFile is the first to need them.
template <>
struct engine::JsonFields<content::CurveRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("duration", &content::CurveRecord::duration),
                                                   engine::Field("value", &content::CurveRecord::value),
                                                   engine::Field("curve", &content::CurveRecord::curve));
};
template <>
struct engine::JsonFields<content::TriggerRecord> {
    static constexpr auto fields = std::make_tuple(engine::Field("time", &content::TriggerRecord::time),
                                                   engine::Field("calls", &content::TriggerRecord::calls));
};
template <>
struct engine::JsonFields<content::EventCurveRecord> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("duration", &content::EventCurveRecord::duration),
                        engine::Field("triggers", &content::EventCurveRecord::triggers));
};
template <>
struct engine::JsonFields<content::FovSkipRecord> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("startTime", &content::FovSkipRecord::startTime),
                        engine::Field("curve", &content::FovSkipRecord::curve));
};
template <>
struct engine::JsonFields<content::BezierRecord> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("bezierPoint", &content::BezierRecord::bezierPoint),
                        engine::Field("power1", &content::BezierRecord::power1),
                        engine::Field("power2", &content::BezierRecord::power2));
};
// The strings are the file's top-level keys. A new member of QTEFile needs a row here before the
// reader can fill it.
template <>
struct engine::JsonFields<content::QTEFile> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("times", &content::QTEFile::times), engine::Field("curves", &content::QTEFile::curves),
        engine::Field("fovSkips", &content::QTEFile::fovSkips),
        engine::Field("events", &content::QTEFile::events),
        engine::Field("partCurves", &content::QTEFile::partCurves),
        engine::Field("gui", &content::QTEFile::gui),
        engine::Field("guiColors", &content::QTEFile::guiColors),
        engine::Field("weaponBezierSetup", &content::QTEFile::weaponBezierSetup),
        engine::Field("rig", &content::QTEFile::rig));
};

namespace content {
namespace {

constexpr const char* kRadialShader = "QTE/Radial";

// Being noreturn lets the callers carry on after their check as if it had passed, with no dummy
// value to return. The text goes inside quotes, so a lost "deathTime" reads: No "deathTime" in,
// then the file's name.
[[noreturn]] void Missing(const std::string& what) {
    throw std::runtime_error("No \"" + what + "\" in \"" + std::string(kQTEConfigurationFile) + "\"");
}

// One lookup for maps of numbers, curves, colours, points and events. The result refers into the
// map, so it holds only as long as the map keeps that entry; in this code that is the record
// cached by Loaded.
template <class Map>
const typename Map::mapped_type& Find(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) Missing(key);
    return found->second;
}

// The name serves only the error. Two numbers under "part1EndCamPos" are reported as a missing
// "part1EndCamPos as three numbers".
engine::Vector3 PointOf(const std::vector<float>& xyz, const std::string& name) {
    if (xyz.size() != 3) Missing(name + " as three numbers");
    return {xyz[0], xyz[1], xyz[2]};
}

// Red, green, blue and alpha in that order, passed on unscaled. Alpha must be written out: three
// numbers are refused and not taken as opaque.
engine::Color ColorOf(const std::vector<float>& rgba, const std::string& name) {
    if (rgba.size() != 4) Missing(name + " as four numbers");
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A template because its targets are of different types, such as CurveAnim and CurveAnimSimple,
// that share these three members. The triggers of a CurveAnim are not touched; those come from
// AddTriggers.
template <class Curve>
void Fill(Curve& into, const CurveRecord& record) {
    into.duration = record.duration;
    into.value = record.value;
    into.curve = engine::ToAnimationCurve(record.curve);
}

// Reads the file on first use and again whenever the content root changes, and otherwise returns
// the cached record. The record is refilled in place, so a reference from an earlier call shows
// the new values after a reload and should not be kept beyond one build.
const QTEFile& Loaded() {
    static std::filesystem::path root;
    static QTEFile file;
    if (root != engine::Resources::ContentRoot() || file.times.empty()) {
        const auto text = engine::Resources::LoadText(kQTEConfigurationFile);
        if (!text) Missing("file");
        const std::string name = std::string(kQTEConfigurationFile) + ".json";
        // The direct read is tried first. If it refuses the text, the text is read a second time
        // with its JSON document kept, so that the error can be precise: a parse failure is
        // rethrown with the file's name in front, and the document is then checked for every key
        // of QTEFile.
        if (!TryReadEveryKey(text->text, file)) {
            engine::Json document;
            try {
                file = FromJsonKeeping<QTEFile>(text->text, document);
            } catch (const engine::JsonError& error) {
                throw std::runtime_error(name + ": " + error.what());
            }
            RequireEveryKeyIn<QTEFile>(document, name);
        }
        // Recorded last. If reading from a new root throws, the old root is still stored here, so
        // the next call reads again instead of returning a record that was never completed.
        root = engine::Resources::ContentRoot();
    }
    return file;
}

// -- the configuration record --

void FillConfiguration(QTEConfiguration& config, const QTEFile& file) {
    // Pairs each key of "times" with the member it fills. A new number needs a row here and an
    // entry in the file, and the order of rows has no effect. Values are copied without a range
    // check.
    const std::pair<const char*, float QTEConfiguration::*> times[] = {
        {"aimFollowDamp", &QTEConfiguration::aimFollowDamp},
        {"prePartTime", &QTEConfiguration::prePartTime},
        {"prePartEndCamFov", &QTEConfiguration::prePartEndCamFov},
        {"prePartCamSwitchFov", &QTEConfiguration::prePartCamSwitchFov},
        {"part1EndCamFov", &QTEConfiguration::part1EndCamFov},
        {"part1Time", &QTEConfiguration::part1Time},
        {"part1EndShake", &QTEConfiguration::part1EndShake},
        {"notEnoughDmgPartTime", &QTEConfiguration::notEnoughDmgPartTime},
        {"breakPartSlow", &QTEConfiguration::breakPartSlow},
        {"breakPartTime", &QTEConfiguration::breakPartTime},
        {"breakPartFovZoomAmount", &QTEConfiguration::breakPartFovZoomAmount},
        {"breakPartProgressBarEndSize", &QTEConfiguration::breakPartProgressBarEndSize},
        {"part2Time", &QTEConfiguration::part2Time},
        {"deathTime", &QTEConfiguration::deathTime},
        {"successPartTime", &QTEConfiguration::successPartTime},
        {"successNextQteTime", &QTEConfiguration::successNextQteTime},
        {"newQTEPreparationTime", &QTEConfiguration::newQTEPreparationTime},
        {"newQTERotationTime", &QTEConfiguration::newQTERotationTime},
        {"newQTECamTime", &QTEConfiguration::newQTECamTime}};
    // A missing key throws midway, leaving the members of earlier rows already written.
    for (const auto& [key, member] : times) config.*member = Find(file.times, key);
    // A pointer to member carries its member's type, so the CurveAnim members need a table apart
    // from the CurveAnimSimple ones below. Both tables look in the same "curves" map, so a name
    // can serve only one curve across the two.
    const std::pair<const char*, CurveAnim QTEConfiguration::*> eventCurves[] = {
        {"fpsCamMotion", &QTEConfiguration::fpsCamMotion},
        {"gunCamMotion", &QTEConfiguration::gunCamMotion},
        {"prePartEnemySlow", &QTEConfiguration::prePartEnemySlow},
        {"prePartNearClipPlane", &QTEConfiguration::prePartNearClipPlane},
        {"prePartPlayerRotation", &QTEConfiguration::prePartPlayerRotation},
        {"prePartFov", &QTEConfiguration::prePartFov}};
    for (const auto& [key, member] : eventCurves) Fill(config.*member, Find(file.curves, key));
    const std::pair<const char*, CurveAnimSimple QTEConfiguration::*> curves[] = {
        {"part1CamPosMotion", &QTEConfiguration::part1CamPosMotion},
        {"part1CamFov", &QTEConfiguration::part1CamFov},
        {"breakPartTimeSlow", &QTEConfiguration::breakPartTimeSlow},
        {"breakPartFov", &QTEConfiguration::breakPartFov},
        {"breakPartProgressBarFill", &QTEConfiguration::breakPartProgressBarFill},
        {"breakPartProgressBarSize", &QTEConfiguration::breakPartProgressBarSize},
        {"breakPartAimSize", &QTEConfiguration::breakPartAimSize},
        {"successPartCamPosMotion", &QTEConfiguration::successPartCamPosMotion},
        {"newQTEPlayerRotation", &QTEConfiguration::newQTEPlayerRotation},
        {"newQTECamMotion", &QTEConfiguration::newQTECamMotion},
        {"newQTECamRotation", &QTEConfiguration::newQTECamRotation}};
    for (const auto& [key, member] : curves) Fill(config.*member, Find(file.curves, key));
    // Emptied first, so filling the same configuration twice does not double the list. The skips
    // keep the file's order; they are not sorted by start time.
    config.fovSkips.clear();
    for (const FovSkipRecord& record : file.fovSkips) {
        QTEConfiguration::FovSkip skip;
        skip.startTime = record.startTime;
        Fill(skip.curveAnim, record.curve);
        config.fovSkips.push_back(std::move(skip));
    }
}

// -- objects --

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
    // The offset is applied after parenting and is relative to the parent. Left out, it puts the
    // object at the parent's origin.
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(local);
    return object;
}

std::shared_ptr<engine::Material> RadialMaterial() {
    return std::make_shared<engine::Material>(engine::Shader::Find(kRadialShader));
}

// Each ring element has its own material: writes to one must not move another.
engine::MeshRenderer& Ring(engine::Transform& parent, const std::string& name, AlphaPulseMultiple& fader) {
    engine::GameObject& object = Child(parent, name);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(RadialMaterial());
    auto& pulse = object.AddComponent<AlphaPulseMeshRenderer>();
    pulse.meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    // The shared material is safe to name here because RadialMaterial made it for this renderer
    // alone; with one material for several rings, a fade of one would show on the others.
    pulse.useSharedMaterials = true;
    // The fader belongs to the group and not to this ring, so one fader drives every ring that was
    // added to it.
    fader.renderers.emplace_back(&pulse);
    return renderer;
}

// Unlike a ring, a button carries its own fader with a single pulse, so the tap and shoot buttons
// can fade apart from each other. The fader is also the handle kept by QTEGui, through which
// BindTapButton gets back to the button's object.
AlphaPulseMultiple& Button(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = Child(parent, name);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    auto& pulse = object.AddComponent<AlphaPulseSpriteRenderer>();
    pulse._renderer = engine::Ref<engine::SpriteRenderer>(sprite);
    auto& fader = object.AddComponent<AlphaPulseMultiple>();
    fader.renderers.emplace_back(&pulse);
    return fader;
}

// Copies settings only and touches none of the object references, so it can run before the
// interface's children exist. Numbers come from "gui", curves from "partCurves" and colours from
// "guiColors".
void FillGui(QTEGui& gui, const QTEFile& file) {
    QTEGui::GUIAnimConfig& ring = gui.config;
    ring.fadeInTime = Find(file.gui, "fadeInTime");
    ring.showAnimsTime = Find(file.gui, "showAnimsTime");
    ring.hideAnimsTime = Find(file.gui, "hideAnimsTime");
    ring.fadeStartSize = Find(file.gui, "fadeStartSize");
    ring.minSize = Find(file.gui, "minSize");
    ring.maxSize = Find(file.gui, "maxSize");
    Fill(ring.sizeAnim, Find(file.partCurves, "guiSizeAnim"));
    Fill(ring.successBarAnim, Find(file.partCurves, "guiSuccessBarAnim"));
    Fill(ring.fadeAnim, Find(file.partCurves, "guiFadeAnim"));
    // The key is given twice: once for the lookup, once for the message if the list does not have
    // four numbers.
    ring.progressBarNormalColor =
        ColorOf(Find(file.guiColors, "progressBarNormalColor"), "progressBarNormalColor");
    ring.progressBarSuccessColor =
        ColorOf(Find(file.guiColors, "progressBarSuccessColor"), "progressBarSuccessColor");
    gui.tapButtonConfig.fadeInTime = Find(file.gui, "tapButtonFadeInTime");
    gui.tapButtonConfig.fadeStartSize = Find(file.gui, "tapButtonFadeStartSize");
    gui.tapButtonConfig.minSize = Find(file.gui, "tapButtonMinSize");
    Fill(gui.tapButtonConfig.sizeAnim, Find(file.partCurves, "tapButtonSizeAnim"));
    // The hiding animation uses the same member names as the showing one, so "tapButtonHideTime"
    // lands in fadeInTime and "tapButtonHideStartSize" in fadeStartSize. Match keys to members by
    // these lines and not by their names.
    gui.tapButtonFadeConfig.fadeInTime = Find(file.gui, "tapButtonHideTime");
    gui.tapButtonFadeConfig.fadeStartSize = Find(file.gui, "tapButtonHideStartSize");
    gui.tapButtonFadeConfig.minSize = Find(file.gui, "tapButtonHideMinSize");
    Fill(gui.tapButtonFadeConfig.sizeAnim, Find(file.partCurves, "tapButtonFadeSizeAnim"));
    gui.shootButtonConfig.fadeStartSize = Find(file.gui, "shootButtonFadeStartSize");
    gui.shootButtonConfig.minSize = Find(file.gui, "shootButtonMinSize");
    Fill(gui.shootButtonConfig.sizeAnim, Find(file.partCurves, "shootButtonSizeAnim"));
    gui.part2CircleConfig.showAnimTime = Find(file.gui, "part2ShowAnimTime");
    gui.part2CircleConfig.baseColor = ColorOf(Find(file.guiColors, "part2BaseColor"), "part2BaseColor");
    gui.part2CircleConfig.passColor = ColorOf(Find(file.guiColors, "part2PassColor"), "part2PassColor");
    Fill(gui.part2CircleConfig.sizeAnim, Find(file.partCurves, "part2SizeAnim"));
    Fill(gui.part2CircleConfig.colorAnim, Find(file.partCurves, "part2ColorAnim"));
}

QTEGui& BuildGui(engine::Transform& root, const QTEFile& file) {
    engine::GameObject& object = Child(root, "QTEGui");
    object.SetActive(false);  // wired before its creation resets it
    auto& gui = object.AddComponent<QTEGui>();
    FillGui(gui, file);
    engine::GameObject& holder = Child(object.transform(), "AimHolder");
    auto& fader = holder.AddComponent<AlphaPulseMultiple>();
    gui.aimRenderers = &fader;
    gui.aimHolder = &holder;
    // These four rings join the holder's fader and so fade together. For the aim circle the
    // interface keeps the transform and not the renderer.
    gui.successZoneRenderer = &Ring(holder.transform(), "SuccessZone", fader);
    gui.rimProgressRenderer = &Ring(holder.transform(), "RimProgress", fader);
    gui.timeLeftRenderer = &Ring(holder.transform(), "TimeLeft", fader);
    gui.aimCircleTr = &Ring(holder.transform(), "AimCircle", fader).transform();
    // The second phase's two circles have a fader of their own, so they can be shown or hidden
    // without the aim rings above.
    AlphaPulseMultiple& part2 = Child(object.transform(), "Part2").AddComponent<AlphaPulseMultiple>();
    gui.part2CircleRenderer = &Ring(part2.transform(), "Part2Circle", part2);
    gui.part2CircleMergedRenderer = &Ring(part2.transform(), "Part2CircleMerged", part2);
    gui.part2CircleTr = &gui.part2CircleRenderer->transform();
    gui.tapButton = &Button(object.transform(), "TapButton");
    gui.shootButton = &Button(object.transform(), "ShootButton");
    engine::GameObject& bar = Child(object.transform(), "HPBar");
    auto& barSprite = bar.AddComponent<engine::SpriteRenderer>();
    barSprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    auto& hpBar = bar.AddComponent<HPBar>();
    hpBar.barRenderer = engine::Ref<engine::SpriteRenderer>(barSprite);
    gui.hpBarHolder = &hpBar;
    // Any further reference on the interface has to be set above this line, while the object is
    // still inactive.
    object.SetActive(true);
    return gui;
}

// Sets qteMainCam, which BuildRigGrading needs, and puts MyShake on the same object as the
// QTECamera, where BuildQTE later looks for it. The object, and both cameras under it, is switched
// off once all is in place.
QTECamera& BuildCameras(engine::Transform& root, float rotationSpeed) {
    engine::GameObject& object = Child(root, "QTECameras");
    auto& rig = object.AddComponent<QTECamera>();
    rig.rotationSpeed = rotationSpeed;
    rig.qteEnviCam = &Child(object.transform(), "QTEEnviCam").AddComponent<engine::Camera>();
    rig.qteMainCam = &Child(object.transform(), "QTEMainCam").AddComponent<engine::Camera>();
    object.AddComponent<MyShake>();
    object.SetActive(false);
    return rig;
}

// The call "<owner>.<method>" on the named component of the rig.
void AddTriggers(CurveAnim& curve, const EventCurveRecord& record,
                 const std::map<std::string, engine::Component*>& owners) {
    // Old triggers and their events are cleared together, so a second call replaces them and the
    // two lists do not drift apart. Trigger times are passed on as written, not scaled by the
    // duration.
    curve.duration = record.duration;
    curve.triggers.clear();
    curve.triggerEvents.clear();
    for (const TriggerRecord& trigger : record.triggers) {
        // One list holds all the calls of one trigger, in the file's order.
        engine::SceneEventList event;
        for (const std::string& call : trigger.calls) {
            // Splits at the first dot. The test for npos is needed besides the owner's: for
            // "prePart" with no dot, substr gives the whole word, which is a known owner, and dot
            // + 1 would wrap round to 0 and make "prePart" the method's name as well.
            const size_t dot = call.find('.');
            const auto owner = owners.find(call.substr(0, dot));
            if (dot == std::string::npos || owner == owners.end()) Missing("owner of the call " + call);
            event.AddCall(engine::Ref<engine::Component>(owner->second), call.substr(dot + 1));
        }
        AnimTrigger at;
        at.triggerTime = trigger.time;
        curve.AddTrigger(at, std::move(event));
    }
}

// Gives each phase its own object, inactive before the component is added. BuildQTE wires the
// parts in this state and does not switch them on.
template <class Part>
Part& PartObject(engine::Transform& root, const std::string& name) {
    engine::GameObject& object = Child(root, name);
    object.SetActive(false);
    return object.AddComponent<Part>();
}

// Fills in both of the death part's references, the animation and the camera. The clip lowers the
// camera's object by 1.2 units over clipSeconds, easing from a local height of 0 to -1.2.
engine::Camera& BuildDeathCamera(engine::Transform& root, QTEDeathPart& death, float clipSeconds) {
    engine::GameObject& object = Child(root, "DeathCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& animation = object.AddComponent<engine::Animation>();
    // Switching the camera's object on is not meant to start the fall; that is left to the holder
    // of deathAnimation.
    animation.SetPlayAutomatically(false);
    // The clip's own name and its entry in the animation both come from the death part's constant.
    // Changing only one of them would leave the two names apart.
    auto clip = std::make_shared<engine::AnimationClip>(std::string(QTEDeathPart::kDeathClip), clipSeconds);
    clip->SetCurve("", engine::TransformProperty::LocalPositionY,
                   engine::AnimationCurve::EaseInOut(0, 0, clipSeconds, -1.2f));
    animation.AddClip(clip, std::string(QTEDeathPart::kDeathClip));
    animation.SetClip(clip);
    death.deathAnimation = &animation;
    death.deathCamera = &camera;
    object.SetActive(false);
    return camera;
}

// The cannot-win hint over the overlay and the dark background plane.
void BuildHintAndBackground(engine::Transform& root) {
    engine::GameObject& hint = Child(root, "QtePossibleToWinString");
    auto& text = hint.AddComponent<engine::SpriteRenderer>();
    text.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    // Only the renderer is off. The object stays active, so the component that holds this renderer
    // is on an active object.
    text.SetEnabled(false);
    hint.AddComponent<QtePossibleToWinString>().text = &text;
    engine::GameObject& helper = Child(root, "QTEHelper");
    helper.SetActive(false);  // takes its plane's renderer on creation
    engine::GameObject& plane = Child(helper.transform(), "CameraBlend");
    auto& quad = plane.AddComponent<engine::MeshRenderer>();
    quad.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    // The plane has its own switch, so it stays hidden when its parent is turned on below.
    plane.SetActive(false);
    helper.AddComponent<QTEHelper>().cameraBlend = &plane;
    // Has to follow the line that sets cameraBlend, since the helper reads the plane as it comes
    // on.
    helper.SetActive(true);
}

// The tap button takes the taps of the tap phase: on the pressed layer with a
// box, so the HUD's touch router finds it through the HUD camera (the rig and
// the HUD both sit at the world's origin: the button is the screen's middle),
// and every press calls the manager's tap. It has no click flash, so taps in
// quick succession all count; the box is on only during the tap phase.
void BindTapButton(QTEGui& gui, QTEManager& manager) {
    constexpr engine::Vector2 kTapBox{2.0f, 2.0f};  // HUD units: a quarter of the screen's height
    // Requires BuildGui to have run, as that sets tapButton.
    engine::GameObject& object = gui.tapButton->gameObject();
    object.SetLayer(TouchScreenVal::kPressedLayer);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.size = kTapBox;
    box.SetEnabled(false);  // the manager turns it on for the tap phase
    gui.tapButtonBox = &box;
    auto& press = object.AddComponent<BasicButton>();
    press.control = &manager;
    // The method is named by text, so the compiler will not notice if the manager's method is
    // renamed; this string must change with it.
    press.methodToCall = "QTEButtonTap";
}

// Runs once for each rig made from the template. The manager is added first because the aim
// controller and several parts point to it, and it gets its own pointers to the parts at the end.
// A missing setting throws from the middle of the build, when part of the tree already hangs under
// the root.
void BuildQTE(engine::GameObject& root) {
    const QTEFile& file = Loaded();
    auto& manager = root.AddComponent<QTEManager>();
    FillConfiguration(manager.qteConfig, file);
    engine::Transform& tr = root.transform();
    // Entries of "rig" are lists even for a single number, hence at(0): an empty list throws, and
    // numbers after the first are ignored.
    QTECamera& rig = BuildCameras(tr, Find(file.rig, "rotationSpeed").at(0));
    BuildRigGrading(rig);
    QTEGui& gui = BuildGui(tr, file);
    BuildTapBar(gui.transform());
    manager.qteGUI = &gui;
    BindTapButton(gui, manager);
    // The three camera marks are direct children of the root, so their positions are relative to
    // it. This one is shared by the first phase, the death part and the break part: moving it
    // moves the camera's mark for all three.
    engine::Transform& part1End =
        Child(tr, "Part1EndCamPos", PointOf(Find(file.rig, "part1EndCamPos"), "part1EndCamPos")).transform();
    engine::Transform& successEnd =
        Child(tr, "SuccessEndCamPos", PointOf(Find(file.rig, "successEndCamPos"), "successEndCamPos"))
            .transform();
    engine::Transform& zoomedStart =
        Child(tr, "PrePartCamStartTr", PointOf(Find(file.rig, "prePartCamStartTr"), "prePartCamStartTr"))
            .transform();

    engine::GameObject& aimObject = Child(tr, "QTEAimController");
    auto& aim = aimObject.AddComponent<QTEAimController>();
    aim.qteGUI = &gui;
    aim.qteManager = &manager;

    auto& pre = PartObject<QTEPrePartManager>(tr, "PrePart");
    pre.qteCams = &rig;
    pre.qteGUI = &gui;
    pre.aimController = &aim;
    engine::Transform& bends = Child(tr, "BezierPoints").transform();
    // Points are named by index, BezierPoint0, BezierPoint1 and so on, and the same name appears
    // in the error if a point lacks three numbers. The list keeps the file's order, and an empty
    // list simply leaves no points.
    for (size_t i = 0; i < file.weaponBezierSetup.size(); ++i) {
        const BezierRecord& record = file.weaponBezierSetup[i];
        const std::string name = "BezierPoint" + std::to_string(i);
        QTEPrePartManager::BezierSetup setup;
        setup.bezierPoint = &Child(bends, name, PointOf(record.bezierPoint, name)).transform();
        setup.power1 = record.power1;
        setup.power2 = record.power2;
        pre.weaponBezierSetup.push_back(setup);
    }
    auto& zoomed = PartObject<QTEZoomedPrePartManager>(tr, "ZoomedPrePart");
    zoomed.qteCams = &rig;
    zoomed.qteGUI = &gui;
    zoomed.aimController = &aim;
    zoomed.prePartCamStartTr = &zoomedStart;
    auto& prepare = PartObject<QTEPreparePart1Manager>(tr, "PreparePart1");
    prepare.qteCams = &rig;
    prepare.qteGUI = &gui;
    prepare.aimController = &aim;
    auto& part1 = PartObject<QTEPart1Manager>(tr, "Part1");
    part1.qteCams = &rig;
    part1.qteGUI = &gui;
    part1.aimController = &aim;
    part1.part1EndCamPos = &part1End;
    part1.camShake = rig.GetComponent<MyShake>();
    auto& success = PartObject<QTESuccessPart>(tr, "SuccessPart");
    auto& next = PartObject<QTESuccessPartNextQTE>(tr, "SuccessPartNextQTE");
    // The two success parts differ in type, and a braced list needs one element type, so the
    // second pointer is cast to its base. Both get the same references and curves here; their
    // event curves are bound separately below.
    for (QTESuccessPart* part : {&success, static_cast<QTESuccessPart*>(&next)}) {
        part->qteCams = &rig;
        part->qteGUI = &gui;
        part->aimController = &aim;
        part->qteManager = &manager;
        part->successEndCamPos = &successEnd;
        Fill(part->successLutAnim, Find(file.partCurves, "successLutAnim"));
        Fill(part->qteTimeAnim, Find(file.partCurves, "successQteTimeAnim"));
        Fill(part->particlesTimeAnim, Find(file.partCurves, "successParticlesTimeAnim"));
    }
    auto& death = PartObject<QTEDeathPart>(tr, "DeathPart");
    death.qteCams = &rig;
    death.qteGUI = &gui;
    death.aimController = &aim;
    death.qteManager = &manager;
    death.part1EndCamPos = &part1End;
    Fill(death.failLutAnim, Find(file.partCurves, "failLutAnim"));
    Fill(death.deathLutAnim, Find(file.partCurves, "deathLutAnim"));
    Fill(death.qteTimeAnim, Find(file.partCurves, "deathQteTimeAnim"));
    Fill(death.particlesTimeAnim, Find(file.partCurves, "deathParticlesTimeAnim"));
    BuildDeathCamera(tr, death, Find(file.rig, "deathClipSeconds").at(0));

    // The words the file may write before the dot in a call. The zoomed, prepare, first-phase and
    // break parts are not among them, so a call naming one is refused, though events of the zoomed
    // and prepare parts may still call these five. To open a part to calls, build it above and add
    // it here.
    const std::map<std::string, engine::Component*> owners = {
        {"manager", &manager}, {"prePart", &pre}, {"success", &success}, {"next", &next}, {"death", &death}};
    // Each curve takes its own entry of "events", and all six entries must be present, even if
    // their trigger lists are empty.
    AddTriggers(pre.prePartEvents, Find(file.events, "prePartEvents"), owners);
    AddTriggers(zoomed.prePartEvents, Find(file.events, "zoomedPrePartEvents"), owners);
    AddTriggers(prepare.prePartEvents, Find(file.events, "preparePartEvents"), owners);
    AddTriggers(success.successAnim, Find(file.events, "successAnim"), owners);
    AddTriggers(next.successAnim, Find(file.events, "nextSuccessAnim"), owners);
    AddTriggers(death.deathAnim, Find(file.events, "deathAnim"), owners);

    // Has no events of its own and is no owner of calls, so it can be built after the triggers are
    // bound.
    auto& breakPart = PartObject<QTEBreakPartManager>(tr, "BreakPart");
    breakPart.qteCams = &rig;
    breakPart.qteGUI = &gui;
    breakPart.aimController = &aim;
    breakPart.part1EndCamPos = &part1End;
    manager.BreakPartManager = &breakPart;
    BuildHintAndBackground(tr);

    manager.prePartManager = &pre;
    manager.zoomedPrePartManager = &zoomed;
    manager.preparePart1Manager = &prepare;
    manager.part1Manager = &part1;
    manager.successPartManager = &success;
    manager.successPartNextQTEManager = &next;
    manager.deathPart = &death;
}

// Only hands over the function. The configuration is read when a rig is built or checked, not at
// registration.
void RegisterQTETemplates() {
    engine::Resources::RegisterTemplate(std::string(kQTETemplate), &BuildQTE);
}

}  // namespace

// Fills a throwaway configuration, which covers the reading of the file and the names under
// "times" and "curves". Names inside "gui", "guiColors", "partCurves", "events" and "rig" are
// looked up only by BuildQTE.
void CheckQTEConfiguration() {
    QTEConfiguration config;
    try {
        FillConfiguration(config, Loaded());
    } catch (const std::exception& error) {
        const std::string name = std::string(kQTEConfigurationFile) + ".json";
        const std::string reason = error.what();
        // Puts the file's name in front just once. A parse error from Loaded already starts with
        // it and passes unchanged, while a message from Missing starts with the word No and gets
        // the prefix. Searching backwards from position 0 can match only at the very start.
        throw std::runtime_error(reason.rfind(name, 0) == 0 ? reason : name + ": " + reason);
    }
}

// Nothing refers to this object by name; its constructor, run during static initialisation, is
// what hands the registering function over.
static const ContentRegistration kQTE{"sequences-qte", &RegisterQTETemplates};

}  // namespace content
