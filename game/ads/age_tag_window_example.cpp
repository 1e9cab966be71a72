/*
 * Lets the player pick a birth date from three lists and hands a valid one to the age filter. The
 * first activation fills the lists and pre-selects a date from the configuration then in force, so
 * one that arrives later does not change the selection. Entry 0 of each list is blank, and the
 * index arithmetic in PreSelect and ChosenDate depends on that. SetAge closes the window only for
 * a date before today; otherwise the error text appears and the window stays open.
 */
#include "game/ads/age_tag_window_example.h"

#include <algorithm>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/ads/ad_helper.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/static_reset.h"
#include "game/data/string_manager.h"

namespace {

constexpr int kDays = 31;
constexpr int kMonths = 12;
constexpr std::string_view kDefaultDatePattern = "dd.MM.yyyy";

std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string SelectedText(const engine::Dropdown* list) {
    // A missing list or an index outside its options reads as a blank choice.
    if (list == nullptr || list->value() < 0 || list->value() >= static_cast<int>(list->options.size()))
        return {};
    return list->options[static_cast<size_t>(list->value())].text;
}

void Select(engine::Dropdown* list, int index) {
    if (list == nullptr) return;
    list->SetValue(index);
    list->RefreshShownValue();
}

}  // namespace

static const StaticReset kReset{"AgeTagWindowExample", &AgeTagWindowExample::ResetForTesting};

void AgeTagWindowExample::OnActivated() {
    // Filling again on a later activation would throw away what the player has already chosen.
    if (filled) return;
    filled = true;
    FillLists();
    PreSelect();
}

void AgeTagWindowExample::Show() {
    if (engine::GameObject* root = parent.Get()) root->SetActive(true);
    // Fired even when the root object is missing, so listeners can't take the event as proof that
    // something is on screen.
    WindowShown.Fire();
}

void AgeTagWindowExample::Hide() {
    if (engine::GameObject* root = parent.Get()) root->SetActive(false);
    WindowClosed.Fire();
}

void AgeTagWindowExample::FillLists() {
    std::vector<std::string> days{""};
    for (int d = 1; d <= kDays; ++d) days.push_back(TwoDigits(d));
    std::vector<std::string> months{""};
    for (int m = 1; m <= kMonths; ++m)
        months.push_back(StringManager::Get(std::string(kMonthTextPrefix) + std::to_string(m)));
    // Kept for PreSelect, which has to count back from the same year that heads the list.
    listedYear = engine::DateTime::Now().Year();
    std::vector<std::string> years{""};
    for (int y = listedYear; y >= listedYear - kYearsListed; --y) years.push_back(std::to_string(y));
    const std::pair<engine::Dropdown*, const std::vector<std::string>*> lists[] = {
        {day.Get(), &days}, {month.Get(), &months}, {year.Get(), &years}};
    for (const auto& [list, entries] : lists) {
        if (list == nullptr) continue;
        list->ClearOptions();
        list->AddOptions(*entries);
    }
}

void AgeTagWindowExample::PreSelect() {
    const AgeTagConfig& config = AgeTagManager::GetCurrentConfig();
    const std::optional<engine::DateTime> date =
        config.AutoComplete ? engine::DateTime::ParseExact(config.DefaultDate, kDefaultDatePattern)
                            : std::nullopt;
    if (!date) {
        SetEmptyDate();
        return;
    }
    // With the blank at 0, day and month numbers are their own indexes. For the year, a list
    // headed by 2024 puts 2000 at 2024 - 2000 + 1 = 25, and a year after 2024 falls back to the
    // blank.
    Select(day.Get(), date->Day());
    Select(month.Get(), date->Month());
    // Select clamps a year older than the list to its last entry.
    Select(year.Get(), std::max(listedYear - date->Year() + 1, 0));
}

void AgeTagWindowExample::SetEmptyDate() {
    for (engine::Dropdown* list : {day.Get(), month.Get(), year.Get()}) Select(list, 0);
}

std::optional<engine::DateTime> AgeTagWindowExample::ChosenDate() const {
    const engine::Dropdown* months = month.Get();
    const int index = months != nullptr ? months->value() : 0;
    // The month comes from the index because its shown text is translated. Day 5, March, 2000
    // gives "05-03-2000"; with no month chosen it is "05--2000". Nothing before the parse checks
    // the day against the length of the month.
    const std::string monthText = index <= 0 ? "" : TwoDigits(index);
    const std::string text = SelectedText(day.Get()) + "-" + monthText + "-" + SelectedText(year.Get());
    return engine::DateTime::ParseExact(text, pattern);
}

void AgeTagWindowExample::SetAge() {
    const std::optional<engine::DateTime> date = ChosenDate();
    // Today itself is refused along with later dates.
    if (!date || *date >= engine::DateTime::Today()) {
        ShowError();
        return;
    }
    // The filter is set before Hide, so listeners of WindowClosed run after the date has been
    // handed over.
    AdHelper::SetAgeFilter(*date);
    Hide();
}

void AgeTagWindowExample::ShowError() {
    if (engine::Text* line = error.Get()) line->text = std::string(kWrongDate);
    if (engine::GameObject* line = errorText.Get()) line->SetActive(true);
    if (engine::GameObject* line = firstText.Get()) line->SetActive(false);
}

void AgeTagWindowExample::OpenURL() {
    engine::Application::OpenURL(url);
}
