/*
 * Holds the behaviour of several independent test components: touch movement, an object toggle, a
 * camera's shader replacement, a focus item and a copy button. Only the focus item works with
 * shared state: it registers with FlowManager when activated, deregisters when deactivated, and
 * shows being selected, deselected or accepted as a colour on its renderer.
 */
#include "game/tools/test_scripts.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/gui.h"
#include "game/player/input/flow_manager.h"

void Move::FrameUpdate() {
    float h = 0;
    float v = 0;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // Without a moving first touch both values stay 0 and the translation below adds nothing.
        if (touch.phase == engine::TouchPhase::Moved) {
            h = touch.deltaPosition.x;
            v = touch.deltaPosition.y;
        }
    }
    transform().Translate(engine::Vector3(h, v, 0) * speed * engine::Time::deltaTime(), engine::Space::World);
}

void Move::GetDesktop(float& h, float& v) {
    h = engine::Input::GetAxis("Horizontal");
    v = engine::Input::GetAxis("Vertical");
}

void Test1::FrameUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !go) return;
    // The state is read through the hierarchy, so an object hidden only by its parent is set
    // active here, not switched off.
    go->SetActive(!go->activeInHierarchy());
}

void TestCamera::FrameUpdate() {
    if (!cam) return;
    if (useReplacement)
        cam->SetReplacementShader(shader, kReplacementTag);
    else
        cam->ResetReplacementShader();
}

void TestFlowItem::OnFirstFrame() {
    FlowManager::Create();
}

void TestFlowItem::OnActivated() {
    FlowManager::RegisterItem(*this);
}

void TestFlowItem::OnDeactivated() {
    FlowManager::DeregisterItem(*this);
}

void TestFlowItem::Select() {
    Paint(engine::Color::red());
}

void TestFlowItem::Deselect() {
    Paint(engine::Color::white());
}

bool TestFlowItem::Accept() {
    Paint(engine::Color::green());
    return true;
}

engine::Vector2 TestFlowItem::GetFlowPos() {
    const engine::Vector3 position = transform().position();
    return {position.x, position.y};
}

std::string TestFlowItem::ToString() const {
    return "[TestFlowItem=" + name() + "]";
}

void TestFlowItem::Paint(engine::Color color) {
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material()->SetColor(color);
}

void TriggerTest::OnTriggerEnter(engine::Collider& /*other*/) {}

void ReferenceSpawner::DrawImmediateGui() {
    // The button is evaluated first, so it is drawn even while `go` is unset.
    if (engine::GUI::Button(engine::Rect{0, 0, 300, 100}, "INSTANTIATE") && go)
        (void)engine::Instantiate(*go);
}
