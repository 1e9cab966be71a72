/*
 * Toggles the game language between English and the device's language and keeps the button caption
 * in step. The caption is worked out from the current language, so it is set on activation and
 * again after a switch.
 */
#include "game/menus/lang_popup.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "game/data/string_manager.h"
#include "game/ui/widgets/basic_button.h"

namespace {
constexpr std::string_view kEnglish = "en";
}

void LangPopup::OnActivated() {
    // Looked up before ButtonEnable, which works through PB and does nothing while it is empty.
    if (auto* button = Button.Get()) PB = engine::Ref<BasicButton>(button->GetComponent<BasicButton>());
    ButtonEnable(StringManager::SystemLang() != kEnglish);
    if (auto* caption = textButton.Get()) caption->text = langText();
}

void LangPopup::DeclareMethods(engine::MethodTable& table) const {
    table.Add("Switch", &LangPopup::Switch);
}

void LangPopup::ButtonEnable(bool enable) {
    if (auto* button = PB.Get()) button->SetButtonActiveInstant(enable);
}

std::string LangPopup::langText() {
    // On a German device the caption is German while the game runs in English, and English while
    // it runs in German.
    const engine::SystemLanguage next = StringManager::currentLangId() == kEnglish
                                            ? engine::Application::systemLanguage()
                                            : engine::SystemLanguage::English;
    return std::string(engine::EnglishDisplayName(next));
}

// SwitchTo stores the choice and refreshes every registered label.
void LangPopup::Switch() {
    // Copied before the switch, since the log line needs the old id afterwards.
    const std::string from = StringManager::currentLangId();
    StringManager::SwitchTo(from == kEnglish ? StringManager::SystemLang() : std::string(kEnglish));
    engine::Log("[LangPopup] language " + from + " -> " + StringManager::currentLangId());
    if (auto* caption = textButton.Get()) caption->text = langText();
}
