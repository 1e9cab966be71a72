// The kill camera's content: the four bullet models, the kill-cam rig
// ("KillCamRig", a TwoCutsKillCamLong with its riding camera and its
// animation) and the third-person death camera ("KillCamDeathCamera"),
// configured from "sequences/KillCam".

#include "content/code/sequences/kill_cam_templates.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve_json.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/collision_detector.h"
#include "game/sequences/dino_camera_look.h"
#include "game/sequences/look_at.h"
#include "game/sequences/simple_look_at.h"
#include "game/sequences/two_cuts_kill_cam_long.h"

namespace content {
namespace {

// Turns the numbers of one JSON text into the templates of the kill camera: bullet shells, a death
// camera, and a rig that refers to that camera by its template. JsonFields lists tie the keys to
// the settings structs. The two camera builders take their values from Settings(), which loads the
// text on first use, so registration itself reads nothing. ReadKillCamSettings goes its own way:
// it reads the text afresh and tries the same conversions, so that bad content can be reported
// without building a rig, and it leaves the cached settings untouched.
struct CurveSettings {
    float duration = 0;
    engine::CurveData curve;
};

struct DeathCameraSettings {
    float rotateSpeed = 0;
    float slowDownSpeed = 0;
    // The type sets no length for the list; ToVector insists on exactly three numbers when the
    // value is used.
    std::vector<float> armOffset;  // x, y, z
    float bumperRadius = 0;
};

struct KillCamSettings {
    float maxSpeed = 0;
    float bulletRotateSpeed = 0;
    CurveSettings firstPartCurve;
    CurveSettings slowDownCurve;
    float slowDownDistance = 0;
    float hitDistance = 0;
    float part2raycastDistance = 0;
    float part2CamAngle = 0;
    std::vector<float> ridingCameraOffset;  // x, y, z
    std::vector<float> ridingLookRange;     // degrees: pitch, yaw
    float ridingLookFollowSpeed = 0;
    float killCamClipSeconds = 0;
    // This and the next two times are seconds from the start of the ride clip, so they belong
    // between 0 and killCamClipSeconds.
    float showMuzzleAt = 0;
    float showBulletAt = 0;
    float stopMuzzleAt = 0;
    DeathCameraSettings deathCamera;
};

}  // namespace
}  // namespace content

// A specialisation of an engine template cannot be written inside namespace content, so that
// namespace is closed here and reopened below. The lists must also stand before the first read
// that uses them.
template <>
struct engine::JsonFields<content::CurveSettings> {
    using S = content::CurveSettings;
    static constexpr auto fields =
        std::make_tuple(engine::Field("duration", &S::duration), engine::Field("curve", &S::curve));
};

template <>
struct engine::JsonFields<content::DeathCameraSettings> {
    using S = content::DeathCameraSettings;
    static constexpr auto fields = std::make_tuple(
        engine::Field("rotateSpeed", &S::rotateSpeed), engine::Field("slowDownSpeed", &S::slowDownSpeed),
        engine::Field("armOffset", &S::armOffset), engine::Field("bumperRadius", &S::bumperRadius));
};

template <>
struct engine::JsonFields<content::KillCamSettings> {
    using S = content::KillCamSettings;
    // A member left out of this list has no key, so it would keep its default whatever the text
    // holds. The curves and the death camera are read through their own lists above.
    static constexpr auto fields = std::make_tuple(
        engine::Field("maxSpeed", &S::maxSpeed), engine::Field("bulletRotateSpeed", &S::bulletRotateSpeed),
        engine::Field("firstPartCurve", &S::firstPartCurve),
        engine::Field("slowDownCurve", &S::slowDownCurve),
        engine::Field("slowDownDistance", &S::slowDownDistance),
        engine::Field("hitDistance", &S::hitDistance),
        engine::Field("part2raycastDistance", &S::part2raycastDistance),
        engine::Field("part2CamAngle", &S::part2CamAngle),
        engine::Field("ridingCameraOffset", &S::ridingCameraOffset),
        engine::Field("ridingLookRange", &S::ridingLookRange),
        engine::Field("ridingLookFollowSpeed", &S::ridingLookFollowSpeed),
        engine::Field("killCamClipSeconds", &S::killCamClipSeconds),
        engine::Field("showMuzzleAt", &S::showMuzzleAt), engine::Field("showBulletAt", &S::showBulletAt),
        engine::Field("stopMuzzleAt", &S::stopMuzzleAt), engine::Field("deathCamera", &S::deathCamera));
};

namespace content {
namespace {

constexpr const char* kSettingsPath = "sequences/KillCam";
// Registration and the lookup in BuildRig share this constant, so the two names cannot drift
// apart.
constexpr const char* kDeathCameraName = "KillCamDeathCamera";

KillCamSettings LoadSettings() {
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText(kSettingsPath);
    if (!file) throw std::runtime_error(std::string("The content has no \"") + kSettingsPath + "\"");
    try {
        // Whatever goes wrong in the read is thrown again as a JsonError that begins with the
        // path, since the reader is given only the text and cannot name its source.
        return engine::FromJson<KillCamSettings>(file->text, engine::JsonReading::Strict);
    } catch (const std::exception& error) {
        throw engine::JsonError(std::string(kSettingsPath) + ".json: " + error.what());
    }
}

const KillCamSettings& Settings() {
    // Loaded once, on the first call; later changes to the text have no effect. If the load
    // throws, the static stays unset and the next call tries again.
    static const KillCamSettings settings = LoadSettings();
    return settings;
}

// Hands back the caller's own vector, so the check can stand inside an expression and the vector
// must outlive the result. Too many numbers are refused as well as too few: a size of 2 turns away
// both 1 and 3.
const std::vector<float>& Sized(const std::vector<float>& v, size_t size, const char* name) {
    if (v.size() != size)
        throw engine::JsonError(std::string(kSettingsPath) + ": \"" + name + "\" needs " +
                                std::to_string(size) + " numbers");
    return v;
}

engine::Vector3 ToVector(const std::vector<float>& v, const char* name) {
    const std::vector<float>& xyz = Sized(v, 3, name);
    return {xyz[0], xyz[1], xyz[2]};
}

CurveAnim ToCurveAnim(const CurveSettings& s) {
    CurveAnim anim;
    anim.duration = s.duration;
    anim.curve = engine::ToAnimationCurve(s.curve);
    return anim;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    // With false the child keeps its local values, so it starts at the parent's origin, and
    // offsets set afterwards are measured from the parent.
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A bullet model: a small shell whose length and look tell the kinds apart.
void BuildBullet(engine::GameObject& root, float length) {
    engine::GameObject& shell = Child(root, "Shell");
    // The length runs along z, and only the child is scaled, so the root keeps its own scale. A
    // length of 0.06 gives a shell three times as long as it is thick, 0.1 one five times as long.
    shell.transform().SetLocalScale({0.02f, 0.02f, length});
    shell.AddComponent<engine::MeshRenderer>();
}

void BuildDeathCamera(engine::GameObject& root) {
    const DeathCameraSettings& s = Settings().deathCamera;
    auto& look = root.AddComponent<DinoCameraLook>();
    look.rotateSpeed = s.rotateSpeed;
    look.slowDownSpeed = s.slowDownSpeed;
    // The root turns about the target point; the arm holds the camera off it.
    engine::GameObject& arm = Child(root, "Arm");
    arm.transform().SetLocalPosition(ToVector(s.armOffset, "armOffset"));
    look.lookAt = &arm.AddComponent<LookAt>();
    // The camera hangs below this node, so moving it shakes the view alone and leaves the arm and
    // its bumper in place.
    engine::GameObject& shake = Child(arm, "Shake");
    look.shake = &shake.transform();
    shake.AddComponent<engine::Camera>();
    engine::GameObject& bumper = Child(arm, "Bumper");
    auto& sphere = bumper.AddComponent<engine::SphereCollider>();
    sphere.radius = s.bumperRadius;
    // As a trigger the sphere reports overlaps without pushing against what it meets.
    sphere.isTrigger = true;
    auto& detector = bumper.AddComponent<CollisionDetector>();
    detector.script = &look;
    // The method is named by a string, so this spelling has to stay in step with the one
    // DinoCameraLook uses.
    detector.methodName = "OnCollissionDetected";
}

// The clip has no curves and moves nothing; it is a timer whose events name the calls to make
// during the ride.
std::shared_ptr<const engine::AnimationClip> KillCamClip(const KillCamSettings& s) {
    auto clip = std::make_shared<engine::AnimationClip>("KillCamRide", s.killCamClipSeconds);
    clip->AddEvent(s.showMuzzleAt, "ShowMuzzle");
    clip->AddEvent(s.showBulletAt, "ShowBullet");
    clip->AddEvent(s.stopMuzzleAt, "StopKillCamParticles");
    return clip;
}

void BuildRig(engine::GameObject& root) {
    const KillCamSettings& s = Settings();
    // Kept inactive while it is put together, so that the components do not start up before their
    // references are set. The matching SetActive(true) must therefore stay last.
    root.SetActive(false);
    auto& sequence = root.AddComponent<TwoCutsKillCamLong>();
    sequence.maxSpeed = s.maxSpeed;
    sequence.bulletRotateSpeed = s.bulletRotateSpeed;
    sequence.config.firstPartCurve = ToCurveAnim(s.firstPartCurve);
    sequence.config.slowDownCurve = ToCurveAnim(s.slowDownCurve);
    sequence.config.slowDownDistance = s.slowDownDistance;
    sequence.config.hitDistance = s.hitDistance;
    // Looked up when the rig is built; the death camera is registered ahead of the rig, so its
    // name is known by then.
    sequence.config.part2Camera = engine::Resources::LoadTemplate(kDeathCameraName);
    sequence.config.part2raycastDistance = s.part2raycastDistance;
    sequence.config.part2CamAngle = s.part2CamAngle;

    auto& animation = root.AddComponent<engine::Animation>();
    animation.SetPlayAutomatically(false);
    animation.SetClip(KillCamClip(s));
    sequence.killCamAnimation = &animation;

    sequence.bullet = &Child(root, "Bullet");
    engine::GameObject& holder = Child(root, "CamHolder");
    holder.transform().SetLocalPosition(ToVector(s.ridingCameraOffset, "ridingCameraOffset"));
    sequence.camHolder = &holder.transform();
    engine::GameObject& riding = Child(holder, "KillCamCamera");
    auto& camera = riding.AddComponent<engine::Camera>();
    // Starts switched off, so that building the rig does not put its picture over the game's; the
    // sequence receives a pointer to it.
    camera.SetEnabled(false);
    sequence.killCamCamera = &camera;
    auto& follow = riding.AddComponent<SimpleLookAt>();
    // The count is checked before the indexing below, which has no bounds check of its own.
    const std::vector<float>& range = Sized(s.ridingLookRange, 2, "ridingLookRange");
    follow.m_RotationRange = {range[0], range[1]};
    follow.m_FollowSpeed = s.ridingLookFollowSpeed;
    sequence.bulletLookAt = &follow;
    root.SetActive(true);
}

void RegisterKillCamTemplates() {
    struct Model {
        BaseKillCamSequence::BulletType type;
        float length;
    };
    using Type = BaseKillCamSequence::BulletType;
    for (const Model model :
         {Model{Type::NormalBullet, 0.06f}, Model{Type::CrystalBullet, 0.07f},
          Model{Type::UnderwaterBullet, 0.09f}, Model{Type::CrystalBulletUnderwater, 0.1f}}) {
        // The name comes from the same function the sequence class offers for its types, so no
        // second list of names is needed. The length is captured by value because model is gone by
        // the time a bullet is built.
        engine::Resources::RegisterTemplate(
            BaseKillCamSequence::BulletModelName(model.type),
            [length = model.length](engine::GameObject& root) { BuildBullet(root, length); });
    }
    engine::Resources::RegisterTemplate(kDeathCameraName, &BuildDeathCamera);
    engine::Resources::RegisterTemplate("KillCamRig", &BuildRig);
}

}  // namespace

static const ContentRegistration kKillCamTemplates{"sequences-kill-cam", &RegisterKillCamTemplates};

// Nothing read here is kept; the call is made for the exceptions it throws.
void ReadKillCamSettings() {
    const std::string file = std::string(kSettingsPath) + ".json";
    KillCamSettings settings;
    // A plain text with every key reads in one pass; any other is read as
    // the rig reads it, then checked for its keys, for their messages.
    if (const auto text = engine::Resources::LoadText(kSettingsPath);
        !text || !TryReadEveryKey(text->text, settings)) {
        // This also deals with an absent text: LoadSettings throws for it, so the dereference in
        // the next statement is reached only once the text has been found. The assignment replaces
        // anything the quick read had filled in.
        settings = LoadSettings();
        RequireEveryKey<KillCamSettings>(engine::Resources::LoadText(kSettingsPath)->text, file);
    }
    // The conversions the rig's builders make inside a mission.
    try {
        (void)ToVector(settings.deathCamera.armOffset, "armOffset");
        (void)ToCurveAnim(settings.firstPartCurve);
        (void)ToCurveAnim(settings.slowDownCurve);
        (void)ToVector(settings.ridingCameraOffset, "ridingCameraOffset");
        (void)Sized(settings.ridingLookRange, 2, "ridingLookRange");
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // reason begins. One from Sized, such as sequences/KillCam: "armOffset" needs 3 numbers,
        // already names its source and passes unchanged; a reason without the path gets the file
        // name in front.
        throw std::runtime_error(reason.rfind(kSettingsPath, 0) == 0 ? reason : file + ": " + reason);
    }
}

}  // namespace content
