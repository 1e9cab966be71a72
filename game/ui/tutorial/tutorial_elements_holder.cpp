/*
 * Keeps a scene's bubbles by id and turns a caller's choice of bubble, position, text and arrow
 * into a shown hint. SetElement and SetElementIngame activate the bubble, place it, fit it to the
 * screen and record it as the current one; the show and hide calls then act on that bubble or on
 * one given by id. InitMenu or InitIngame supplies the camera for the fitting, so one of them
 * belongs before the first adjusted hint. Calls with an id that has no bubble do nothing.
 */
#include "game/ui/tutorial/tutorial_elements_holder.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "game/core/ortho_cam.h"
#include "game/core/static_reset.h"
#include "game/player/camera_holder.h"

static const StaticReset kReset{"TutorialElementsHolder", &TutorialElementsHolder::ResetForTesting};

namespace {

constexpr const char* kIngameResource = "Tutorial/TutorialElementsInGame";
constexpr engine::Vector3 kIngamePosition{0, 0, 12};  // in front of the mission's interface camera
constexpr float kOverlayAlpha = 0.3f;

}  // namespace

TutorialElementsHolder* TutorialElementsHolder::Instance() {
    // Builds the mission's holder if none is current, and may still return null when the resource
    // is missing. Use isUsed to ask without creating one.
    if (!instance) Create();
    return instance.Get();
}

void TutorialElementsHolder::Create() {
    const engine::Template* resource = engine::Resources::LoadTemplate(kIngameResource);
    if (!resource) return;
    engine::GameObject& copy = engine::Instantiate(*resource);
    instance = copy.GetComponent<TutorialElementsHolder>();
    copy.transform().SetPosition(kIngamePosition);
}

void TutorialElementsHolder::InitMenu() {
    // From here on Instance returns the menu's holder instead of building the mission's.
    instance = this;
    for (const auto& bubble : element) {
        if (auto* e = bubble.Get()) e->SetCam(OrthoCam::cam());
    }
}

void TutorialElementsHolder::InitIngame() {
    for (const auto& bubble : element) {
        if (auto* e = bubble.Get()) e->SetCam(CameraHolder::guiCamera.Get());
    }
}

void TutorialElementsHolder::Activate() {
    gameObject().SetActive(true);
}

void TutorialElementsHolder::OnRemoved() {
    // Another holder may have taken over already; removing the old one must not clear its entry.
    if (instance.Get() == this) instance = nullptr;
}

TutorialElement* TutorialElementsHolder::GetElement(int elementID) const {
    // Covers both ends of the range: with 4 bubbles, ids 0 to 3 pass while -1 and 4 give null. A
    // slot with an empty Ref gives null too, so callers need just one check.
    if (elementID < 0 || elementID >= static_cast<int>(element.size())) return nullptr;
    return element[elementID].Get();
}

TutorialElement* TutorialElementsHolder::GetCurrentElement() const {
    return currentElementID == -1 ? nullptr : GetElement(currentElementID);
}

void TutorialElementsHolder::SetElement(int positionID, std::string_view tutorialTextId, bool adjustPosition,
                                        UIFloatingElement::UIFloatSide side,
                                        UIFloatingElement::UIFloatType type, int elementID,
                                        Global::MenuPages page, std::string_view clipnameIn,
                                        std::string_view clipNameOut,
                                        const ArrowAnimator::ArrowSetup& arrowSetup, float _animInDelay,
                                        float _animOutDelay) {
    TutorialElement* bubble = GetElement(elementID);
    if (!bubble) return;
    // Must come before SetupElement, which starts the Show routine only on an active object and
    // otherwise skips the in-clip.
    bubble->gameObject().SetActive(true);
    bubble->ResetPosition();
    bubble->SetupElement(Position(positionID), page, arrowSetup, clipnameIn, clipNameOut, _animInDelay,
                         _animOutDelay);
    // Runs after SetupElement, which sets the bubble's local position, so that the adjustment
    // starts from the new place.
    FitToScreen(*bubble, adjustPosition, side, type);
    bubble->UpdateText(tutorialTextId);
    // Reached only with a valid bubble, so a bad id keeps the former current one. That former
    // bubble is not hidden here; a caller that switches ids has to hide it.
    currentElementID = elementID;
}

void TutorialElementsHolder::SetElementIngame(int positionID, std::string_view tutorialTextId,
                                              bool adjustPosition, engine::Transform* parent,
                                              UIFloatingElement::UIFloatSide side,
                                              UIFloatingElement::UIFloatType type, int elementID,
                                              Global::MenuPages assignedPage,
                                              const ArrowAnimator::ArrowSetup& arrowSetup) {
    TutorialElement* bubble = GetElement(elementID);
    if (!bubble) return;
    bubble->gameObject().SetActive(true);
    bubble->ResetPosition();
    // The parent is set before the position, because SetupElement stores the position as local to
    // the parent. Without a parent the bubble goes under the holder.
    bubble->transform().SetParent(parent ? parent : &transform(), false);
    bubble->SetupElement(Position(positionID), assignedPage, arrowSetup, "", "", 0, 0);
    FitToScreen(*bubble, adjustPosition, side, type);
    // Without a text id the bubble keeps the text it has, so one set through SetText survives.
    if (!tutorialTextId.empty()) bubble->UpdateText(tutorialTextId);
    currentElementID = elementID;
}

void TutorialElementsHolder::FitToScreen(TutorialElement& bubble, bool adjustPosition,
                                         UIFloatingElement::UIFloatSide side,
                                         UIFloatingElement::UIFloatType type) {
    UIFloatingElement* floating = bubble.floatingElement.Get();
    if (!floating) return;
    // Clears the shift left by the last hint, even when this one is not adjusted. Bubble 0 needs
    // that when the boss hint, which has no side, follows a freelance hint adjusted to the left.
    floating->transform().SetLocalPosition(engine::Vector3::zero());
    if (!adjustPosition) return;
    floating->cam = bubble.elementCam;
    floating->side = side;
    floating->type = type;
    floating->AdjustPosition();
}

engine::Vector3 TutorialElementsHolder::Position(int positionID) const {
    // An unknown id places the bubble at its parent's origin instead of failing. The menu hints
    // use ids up to 13, so the menu's list needs at least 14 entries.
    if (positionID < 0 || positionID >= static_cast<int>(tutorialElementPositions.size())) {
        return engine::Vector3::zero();
    }
    return tutorialElementPositions[positionID];
}

void TutorialElementsHolder::UpdateText(int elementID, std::string_view textId) {
    if (auto* bubble = GetElement(elementID)) bubble->UpdateText(textId);
}

void TutorialElementsHolder::SetText(int elementID, const StringData& text) {
    if (auto* bubble = GetElement(elementID)) bubble->UpdateLabelText(text);
}

void TutorialElementsHolder::ShowElement(int elementID) {
    if (auto* bubble = GetElement(elementID)) bubble->StartShow(0);
}

void TutorialElementsHolder::ShowCurrentElement() {
    if (auto* bubble = GetCurrentElement()) bubble->StartShow(0);
}

void TutorialElementsHolder::TryShowCurrentElement() {
    TutorialElement* bubble = GetCurrentElement();
    // Unlike ShowCurrentElement, leaves a visible bubble alone, so its show routine is not started
    // over.
    if (bubble && !bubble->BodyActive()) bubble->StartShow(0);
}

void TutorialElementsHolder::HideElement(int elementID) {
    TutorialElement* bubble = GetElement(elementID);
    // The check keeps a bubble that is already off from playing its out-clip.
    if (bubble && bubble->BodyActive()) bubble->StartHide();
}

void TutorialElementsHolder::HideCurrentElement() {
    TutorialElement* bubble = GetCurrentElement();
    if (bubble && bubble->BodyActive()) bubble->StartHide();
}

void TutorialElementsHolder::HideAllElements() {
    for (int id = 0; id < static_cast<int>(element.size()); ++id) HideElement(id);
}

// Switches the body off directly, with no clip, arrow or routine involved. It tests the body's own
// flag, so it also works while a parent is inactive, where BodyActive would say false.
void TutorialElementsHolder::HideElementBody(int elementID) {
    TutorialElement* bubble = GetElement(elementID);
    engine::GameObject* body = bubble ? bubble->holder.Get() : nullptr;
    if (body && body->activeSelf()) body->SetActive(false);
}

void TutorialElementsHolder::ShowElementBody(int elementID) {
    TutorialElement* bubble = GetElement(elementID);
    engine::GameObject* body = bubble ? bubble->holder.Get() : nullptr;
    if (body && !body->activeSelf()) body->SetActive(true);
}

// Changes the parent alone; the bubble's text, page and arrow stay as they were.
void TutorialElementsHolder::ResetElementTransform(int elementID) {
    if (auto* bubble = GetElement(elementID)) bubble->transform().SetParent(&transform(), false);
}

void TutorialElementsHolder::SetElementParent(int elementID, engine::Transform& parent) {
    if (auto* bubble = GetElement(elementID)) bubble->transform().SetParent(&parent, false);
}

void TutorialElementsHolder::DelayedFadeOut(int elementID, float delay) {
    if (auto* bubble = GetElement(elementID)) bubble->DelayedFadeOut(delay);
}

void TutorialElementsHolder::ShowZoomBlend() {
    SetActiveIfNeeded(zoomBlend.Get(), true);
    // The material is made at the first call and kept, so later calls only assign it again.
    if (!blendMaterial) {
        blendMaterial = std::make_shared<engine::Material>(blendShader);
        blendMaterial->SetColor(engine::Color{1, 1, 1, kOverlayAlpha});
        blendMaterial->hideFlags = engine::HideFlags::DontSave;
    }
    if (auto* overlay = zoomBlend.Get()) overlay->SetSharedMaterial(blendMaterial);
    // ShowAimBlend assigns no material itself, so the aim overlay gets the shared one only once
    // ShowZoomBlend has run.
    if (auto* overlay = aimBlend.Get()) overlay->SetSharedMaterial(blendMaterial);
}

void TutorialElementsHolder::HideZoomBlend() {
    SetActiveIfNeeded(zoomBlend.Get(), false);
}

void TutorialElementsHolder::ShowAimBlend() {
    SetActiveIfNeeded(aimBlend.Get(), true);
}

void TutorialElementsHolder::HideAimBlend() {
    SetActiveIfNeeded(aimBlend.Get(), false);
}

// The condition is only that the overlay exists; the active flag is set without looking at its
// present value.
void TutorialElementsHolder::SetActiveIfNeeded(engine::Renderer* overlay, bool on) {
    if (overlay) overlay->gameObject().SetActive(on);
}
