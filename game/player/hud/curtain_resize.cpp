/*
 * Moves and stretches the curtain so that it covers the objective text and the pause button, then
 * hangs the timer under its lower edge. OnConstruct caches the components that Resize measures;
 * the first fit comes from a delayed call by name, later ones through the static UpdateText, which
 * finds the curtain by Instance. A fit changes nothing if the text renderer, the pause collider or
 * the curtain's own sprite is missing.
 */
#include "game/player/hud/curtain_resize.h"

#include <algorithm>

#include "engine/core/method_table.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"CurtainResize", &CurtainResize::ResetForTesting};

constexpr float kFirstFitDelay = 0.9f;
constexpr float kWidthMargin = 0.1f;
constexpr float kLift = 0.01f;
}  // namespace

void CurtainResize::OnConstruct() {
    Instance = engine::Ref<CurtainResize>(*this);
    if (const engine::TextMesh* label = text.Get()) textMR = label->GetComponent<engine::Renderer>();
    if (const engine::GameObject* pause = PauseO.Get())
        pauseBoxCollider = pause->GetComponent<engine::BoxCollider2D>();
    sr = GetComponent<engine::SpriteRenderer>();
}

void CurtainResize::OnFirstFrame() {
    Invoke("Resize", kFirstFitDelay);
}

void CurtainResize::OnRemoved() {
    // A curtain that is no longer the current one leaves the newer Instance alone.
    if (Instance.Get() == this) Instance = {};
}

void CurtainResize::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The name must match the string OnFirstFrame gives to Invoke.
    table.Add("Resize", &CurtainResize::Resize);
}

void CurtainResize::UpdateText() {
    if (CurtainResize* curtain = Instance.Get()) curtain->Resize();
}

void CurtainResize::Resize() {
    const engine::Renderer* label = textMR.Get();
    engine::BoxCollider2D* pause = pauseBoxCollider.Get();
    const engine::SpriteRenderer* curtain = sr.Get();
    if (label == nullptr || pause == nullptr || curtain == nullptr) return;
    StartSize = curtain->bounds().size();
    const engine::Vector3 startScale = transform().localScale();
    StartX = startScale.x;
    StartY = startScale.y;
    StartZ = startScale.z;

    // A disabled collider has no extent: measure it as if enabled.
    const bool wasEnabled = pause->enabled();
    if (!wasEnabled) pause->SetEnabled(true);
    const engine::Bounds textBox = label->bounds();
    const engine::Bounds pauseBox = pause->bounds();
    if (!wasEnabled) pause->SetEnabled(false);

    const engine::Vector3 textRight{textBox.center.x + textBox.size().x / 2, textBox.center.y,
                                    textBox.center.z};
    const engine::Vector3 pauseLeft{pauseBox.center.x - pauseBox.size().x / 2, pauseBox.center.y,
                                    pauseBox.center.z};
    const float height = std::max(textBox.size().y, pause->size.y);
    const engine::Vector3 middle = engine::Vector3::Slerp(textRight, pauseLeft, 0.5f);
    transform().SetPosition({middle.x, middle.y + kLift, transform().position().z});
    const float width = textBox.size().x + pauseBox.size().x + kWidthMargin;
    // StartSize was measured at scale StartX, so the ratio turns a wanted width into a scale: 4
    // units wide at scale 2 and a wanted width of 6 give 6 * 2 / 4 = 3. A sprite of zero width
    // keeps its scale.
    const float widthScale = StartSize.x != 0 ? width * StartX / StartSize.x : StartX;
    transform().SetLocalScale({widthScale, height * yScaleMod, startScale.z});

    if (engine::GameObject* timer = Timer.Get()) {
        // Bounds are read again after the move and the rescale, so the timer follows the new edge.
        const float bottom = curtain->bounds().min().y;
        engine::Vector3 p = timer->transform().position();
        p.y = bottom - timerSize;
        timer->transform().SetPosition(p);
    }
}
