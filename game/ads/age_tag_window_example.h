#pragma once
// The age window of the first scene: day, month and year lists, a confirm
// button, an error line and a link to the privacy policy. The start-up shows
// it once the age-gate configuration is in force, while the gate is on and no
// age is stored, and goes on when WindowClosed is raised. Only a birth date
// that exists and lies before today is taken; it becomes the stored age and
// the advert content filter.
//
// The lists are filled when the window first becomes active, so the window
// must stay inactive until the configuration it pre-selects from is in force.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

namespace engine {
class Dropdown;
class GameObject;
class Text;
}  // namespace engine

class AgeTagWindowExample final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // commands
    // Activates `parent`, then raises WindowShown.
    void Show();
    // Deactivates `parent`, then raises WindowClosed.
    void Hide();
    // The confirm button's action.
    void SetAge();
    // The privacy link's action.
    void OpenURL();
    // Selects the blank entry of the three lists.
    void SetEmptyDate();

public:  // queries
    // The chosen date, when the three choices name a calendar day.
    [[nodiscard]] std::optional<engine::DateTime> ChosenDate() const;

public:  // set-up, from the scene
    engine::Ref<engine::Dropdown> day;
    engine::Ref<engine::Dropdown> month;
    engine::Ref<engine::Dropdown> year;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> firstText;  // the instruction line
    engine::Ref<engine::GameObject> errorText;  // the error line
    engine::Ref<engine::Text> error;            // the error line's text
    std::string url;                            // the privacy-policy page
    std::string pattern = "dd-MM-yyyy";

    static constexpr std::string_view kWrongDate = "Wrong date!";
    static constexpr std::string_view kMonthTextPrefix = "age_tag_popup_month_";
    static constexpr int kYearsListed = 150;  // below the current year

public:
    static inline EventExtensions::EventDelegate<> WindowShown;
    static inline EventExtensions::EventDelegate<> WindowClosed;
    static void ResetForTesting() noexcept {
        WindowShown.Clear();
        WindowClosed.Clear();
    }

private:
    void FillLists();
    void PreSelect();
    void ShowError();

    bool filled = false;
    int listedYear = 0;  // the newest year of the year list
};
