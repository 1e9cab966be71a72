#pragma once
// The hint bubbles of one scene and their preset positions. Callers pick a
// bubble, a position, a text id, the page and the arrow; the holder sets the
// bubble up and shows it. The menu's holder is part of the menu tutorial's
// object (MenuTutorialController::elementsHolder); the mission's is made from
// a resource on first use. Also owns the two full-view overlays of the zoom
// and aim lessons.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/core/global.h"
#include "game/ui/tutorial/arrow_animator.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/widgets/ui_floating_element.h"

class TutorialElementsHolder final : public engine::Component {
public:                                                       // the current holder
    [[nodiscard]] static TutorialElementsHolder* Instance();  // made first when there is none
    static void Create();
    [[nodiscard]] static bool isUsed() noexcept { return static_cast<bool>(instance); }
    void InitMenu();
    void InitIngame();
    void Activate();
    void OnRemoved() override;

public:  // bubbles
    [[nodiscard]] TutorialElement* GetElement(int elementID) const;
    [[nodiscard]] TutorialElement* GetCurrentElement() const;
    void SetElement(int positionID, std::string_view tutorialTextId, bool adjustPosition,
                    UIFloatingElement::UIFloatSide side, UIFloatingElement::UIFloatType type, int elementID,
                    Global::MenuPages page, std::string_view clipnameIn, std::string_view clipNameOut,
                    const ArrowAnimator::ArrowSetup& arrowSetup, float _animInDelay, float _animOutDelay);
    void SetElementIngame(int positionID, std::string_view tutorialTextId, bool adjustPosition,
                          engine::Transform* parent, UIFloatingElement::UIFloatSide side,
                          UIFloatingElement::UIFloatType type, int elementID, Global::MenuPages assignedPage,
                          const ArrowAnimator::ArrowSetup& arrowSetup);
    void UpdateText(int elementID, std::string_view textId);
    void SetText(int elementID, const StringData& text);
    void ShowElement(int elementID);
    void ShowCurrentElement();
    void TryShowCurrentElement();
    void HideElement(int elementID);
    void HideCurrentElement();
    void HideAllElements();
    void HideElementBody(int elementID);
    void ShowElementBody(int elementID);
    void ResetElementTransform(int elementID);
    void SetElementParent(int elementID, engine::Transform& parent);
    void DelayedFadeOut(int elementID, float delay);

public:  // overlays
    void ShowZoomBlend();
    void HideZoomBlend();
    void ShowAimBlend();
    void HideAimBlend();

    static void ResetForTesting() noexcept { instance = nullptr; }

public:  // authored
    std::shared_ptr<engine::Shader> blendShader;
    engine::Ref<engine::Renderer> aimBlend;
    engine::Ref<engine::Renderer> zoomBlend;
    std::vector<engine::Ref<TutorialElement>> element;      // by element id
    std::vector<engine::Vector3> tutorialElementPositions;  // by position id: a bubble's local position

public:                         // state
    int currentElementID = -1;  // none
    static inline engine::Ref<TutorialElementsHolder> instance;

private:
    void FitToScreen(TutorialElement& bubble, bool adjustPosition, UIFloatingElement::UIFloatSide side,
                     UIFloatingElement::UIFloatType type);
    [[nodiscard]] engine::Vector3 Position(int positionID) const;
    static void SetActiveIfNeeded(engine::Renderer* overlay, bool on);

    // Made once and shared by both overlays; the engine never frees it while the holder lives.
    std::shared_ptr<engine::Material> blendMaterial;
};
