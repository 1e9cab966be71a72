/*
 * Drives camera shader replacement and a material mask for trying out the infravision look. One
 * component sets the replacement at its first frame, another switches it on command, and the third
 * writes its mask value to two renderers.
 */
#include "game/tools/infravision_testers.h"

#include "engine/render/material.h"

void InfravisionTest::OnFirstFrame() {
    if (engine::Camera* camera = _camera.Get())
        camera->SetReplacementShader(infravisionShader, kReplacementTag);
}

void InfravisionTester::Init() const {
    engine::Shader::SetGlobalColor(kLuminanceProperty, luminance);
}

void InfravisionTester::Click() {
    // The flag changes only here; the two methods it picks between touch just the camera.
    infravisionActive = !infravisionActive;
    if (infravisionActive) {
        TurnOnInfravision();
    } else {
        TurnOffInravision();
    }
}

void InfravisionTester::TurnOnInfravision() {
    if (engine::Camera* camera = cam.Get()) camera->SetReplacementShader(infravisionShader, kReplacementTag);
}

void InfravisionTester::TurnOffInravision() {
    if (engine::Camera* camera = cam.Get()) camera->ResetReplacementShader();
}

void ReplacementTest::OnFirstFrame() {
    for (const engine::Ref<engine::Renderer>& renderer : {inner, outer}) {
        engine::Renderer* target = renderer.Get();
        // An unset renderer is skipped, so the other one still gets its mask.
        if (target == nullptr) continue;
        // Each renderer's own copies, so a shared material elsewhere keeps its mask.
        for (const std::shared_ptr<engine::Material>& material : target->materials())
            if (material) material->SetFloat(kMaskProperty, i);
    }
}
