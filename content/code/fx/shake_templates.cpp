/*
 * Fills a ShakeFPSCamera component from a JSON text. The registered template loads the text at
 * each build and hands it, with a newly added component, to ApplyShakeSettings, which takes the
 * parsed settings from ParsedSettings and copies them across. Parsing tries a direct read first;
 * when that does not succeed, the text goes through a kept JSON document, from which the first
 * absent key can be named. The last parsed settings sit in function statics that the builds share,
 * so applying belongs on one thread, while CheckShakeSettings stores nothing and can be called by
 * itself.
 */
#include "content/code/fx/shake_templates.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/animation_curve_json.h"
#include "game/fx/shake/shake_fps_camera.h"

namespace content {
namespace {

// The file's settings before they become engine curves and arrays. Both ways of reading demand
// each listed key, so the defaults here do not survive a successful read. The two lists have no
// fixed length until CopyStrengths compares them with the gun groups.
struct ShakeSettings {
    engine::CurveData defaultCurveShootFPS;
    engine::CurveData defaultCurveShootCamera;
    float defaultCurveShootTime = 0;
    engine::CurveData defaultCurveShootKillCamX;
    engine::CurveData defaultCurveShootKillCamY;
    float defaultCurveShootKillTime = 0;
    float KillCam_4_3 = 0.5f;
    float KillCam_16_9 = 0.5f;
    engine::CurveData defaultCurveShootKillBigCamX;
    engine::CurveData defaultCurveShootKillBigCamY;
    engine::CurveData force;
    float boundsForce = 0;
    float weaponForce = 0;
    float maxDistanceShakeDeath = 0;
    float defaultCurveShootKillBigTime = 0;
    float KillCamBig_4_3 = 0.5f;
    float KillCamBig_16_9 = 0.5f;
    std::vector<float> CurveShootWeapon_4_3;
    std::vector<float> CurveShootZoomWeapon_16_9;
};

}  // namespace
}  // namespace content

// Ties the JSON keys to the members. The specialization has to stand outside namespace content and
// ahead of the first read of ShakeSettings. A new setting needs a member above, an entry here and
// an assignment in ApplyShakeSettings.
template <>
struct engine::JsonFields<content::ShakeSettings> {
    using S = content::ShakeSettings;
    static constexpr auto fields = std::make_tuple(
        engine::Field("defaultCurveShootFPS", &S::defaultCurveShootFPS),
        engine::Field("defaultCurveShootCamera", &S::defaultCurveShootCamera),
        engine::Field("defaultCurveShootTime", &S::defaultCurveShootTime),
        engine::Field("defaultCurveShootKillCamX", &S::defaultCurveShootKillCamX),
        engine::Field("defaultCurveShootKillCamY", &S::defaultCurveShootKillCamY),
        engine::Field("defaultCurveShootKillTime", &S::defaultCurveShootKillTime),
        engine::Field("KillCam_4_3", &S::KillCam_4_3), engine::Field("KillCam_16_9", &S::KillCam_16_9),
        engine::Field("defaultCurveShootKillBigCamX", &S::defaultCurveShootKillBigCamX),
        engine::Field("defaultCurveShootKillBigCamY", &S::defaultCurveShootKillBigCamY),
        engine::Field("force", &S::force), engine::Field("boundsForce", &S::boundsForce),
        engine::Field("weaponForce", &S::weaponForce),
        engine::Field("maxDistanceShakeDeath", &S::maxDistanceShakeDeath),
        engine::Field("defaultCurveShootKillBigTime", &S::defaultCurveShootKillBigTime),
        engine::Field("KillCamBig_4_3", &S::KillCamBig_4_3),
        engine::Field("KillCamBig_16_9", &S::KillCamBig_16_9),
        engine::Field("CurveShootWeapon_4_3", &S::CurveShootWeapon_4_3),
        engine::Field("CurveShootZoomWeapon_16_9", &S::CurveShootZoomWeapon_16_9));
};

namespace content {
namespace {

void CopyStrengths(const std::vector<float>& from, std::array<float, ShakeFPSCamera::kGunGroups>& to,
                   const char* name) {
    // The target array has a fixed size: a longer list would be copied past its end and a shorter
    // one would leave the last groups unset. With 14 groups, a list of 13 throws and nothing of it
    // is copied.
    if (from.size() != to.size()) {
        throw engine::JsonError(std::string("Effects/ShakeFPSCamera: \"") + name +
                                "\" needs one strength per gun group");
    }
    std::copy(from.begin(), from.end(), to.begin());
}

void RegisterShakeTemplates() {
    // The file is loaded when the template is built, not when it is registered, so registering
    // succeeds without it and a build then throws.
    engine::Resources::RegisterTemplate("ShakeFPSCamera", [](engine::GameObject& root) {
        const std::optional<engine::TextAsset> file = engine::Resources::LoadText("Effects/ShakeFPSCamera");
        if (!file) throw std::runtime_error("The content has no \"Effects/ShakeFPSCamera\"");
        ApplyShakeSettings(file->text, root.AddComponent<ShakeFPSCamera>());
    });
}

}  // namespace

void CheckShakeSettings(std::string_view jsonText) {
    if (ShakeSettings direct; TryReadEveryKey(jsonText, direct)) return;
    // Reached only when the direct read refuses the text. The converted settings are thrown away:
    // this read is made for its errors and for the document that the key check walks through.
    engine::Json document;
    (void)FromJsonKeeping<ShakeSettings>(jsonText, document);
    RequireEveryKeyIn<ShakeSettings>(document, "Effects/ShakeFPSCamera.json");
}

namespace {

// The settings of the text read last: every map's build places the shakes,
// and a text equal to the last one is not parsed again. Main thread only.
const ShakeSettings& ParsedSettings(std::string_view jsonText) {
    static std::string lastText;
    static std::optional<ShakeSettings> last;
    // The text is remembered only after a successful parse. When a text throws, `last` stays
    // empty, so the next call parses again whatever text it brings.
    if (!last || lastText != jsonText) {
        last.reset();
        if (ShakeSettings direct; TryReadEveryKey(jsonText, direct)) {
            last = std::move(direct);
        } else {
            CheckShakeSettings(jsonText);
            last = engine::FromJson<ShakeSettings>(jsonText, engine::JsonReading::Strict);
        }
        lastText = jsonText;
    }
    return *last;
}

}  // namespace

void ApplyShakeSettings(std::string_view jsonText, ShakeFPSCamera& shakes) {
    // The reference points into ParsedSettings' static and holds only until another text is
    // parsed, so everything is copied out of it here.
    const ShakeSettings& s = ParsedSettings(jsonText);
    shakes.defaultCurveShootFPS = engine::ToAnimationCurve(s.defaultCurveShootFPS);
    shakes.defaultCurveShootCamera = engine::ToAnimationCurve(s.defaultCurveShootCamera);
    shakes.defaultCurveShootTime = s.defaultCurveShootTime;
    shakes.defaultCurveShootKillCamX = engine::ToAnimationCurve(s.defaultCurveShootKillCamX);
    shakes.defaultCurveShootKillCamY = engine::ToAnimationCurve(s.defaultCurveShootKillCamY);
    shakes.defaultCurveShootKillTime = s.defaultCurveShootKillTime;
    shakes.KillCam_4_3 = s.KillCam_4_3;
    shakes.KillCam_16_9 = s.KillCam_16_9;
    shakes.defaultCurveShootKillBigCamX = engine::ToAnimationCurve(s.defaultCurveShootKillBigCamX);
    shakes.defaultCurveShootKillBigCamY = engine::ToAnimationCurve(s.defaultCurveShootKillBigCamY);
    shakes.force = engine::ToAnimationCurve(s.force);
    shakes.boundsForce = s.boundsForce;
    shakes.weaponForce = s.weaponForce;
    shakes.maxDistanceShakeDeath = s.maxDistanceShakeDeath;
    shakes.defaultCurveShootKillBigTime = s.defaultCurveShootKillBigTime;
    shakes.KillCamBig_4_3 = s.KillCamBig_4_3;
    shakes.KillCamBig_16_9 = s.KillCamBig_16_9;
    // The lists come last: when a length is refused, the curves and numbers above are already on
    // the component.
    CopyStrengths(s.CurveShootWeapon_4_3, shakes.CurveShootWeapon_4_3, "CurveShootWeapon_4_3");
    CopyStrengths(s.CurveShootZoomWeapon_16_9, shakes.CurveShootZoomWeapon_16_9, "CurveShootZoomWeapon_16_9");
}

static const ContentRegistration kShakeTemplates{"fx-shakes", &RegisterShakeTemplates};

}  // namespace content
