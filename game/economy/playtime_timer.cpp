/*
 * Accumulates the seconds of this run, adds them to a stored total at a fixed interval and turns
 * times into text. FrameUpdate advances the counter, while SaveRoutine, launched once from
 * OnConstruct, announces and then stores the total. The static stamp methods go through Instance,
 * so calling one can create the clock. Formats and minute values first cut a time to whole units
 * as an int and then split it with integer arithmetic, so no part is rounded up.
 */
#include "game/economy/playtime_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/digit_text.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/data/player_prefs_controller.h"

namespace {

constexpr int kHundredthsPerSecond = 100;
constexpr int kHundredthsPerMinute = 6000;
constexpr int kHundredthsPerHour = 360000;
constexpr int kIntMax = std::numeric_limits<int>::max();

// Whole units of t at `perSecond` a second, truncated. NaN and negative times
// are 0; a time beyond the int range (a corrupt stored total) stops at its end
// instead of overflowing.
[[nodiscard]] int WholeUnits(float t, float perSecond) noexcept {
    // NaN fails every comparison, so the negated test catches it, where t <= 0 would let it
    // through to the cast.
    if (!(t > 0)) return 0;
    const float units = t * perSecond;
    // The int maximum becomes 2147483648 as a float, so >= stops each value the cast below could
    // not hold.
    if (units >= static_cast<float>(kIntMax)) return kIntMax;
    return static_cast<int>(units);
}

[[nodiscard]] int Hundredths(float t) noexcept {
    return WholeUnits(t, static_cast<float>(kHundredthsPerSecond));
}

// The builder the formats share; its capacity covers the longest result.
std::string& Builder() {
    // One static buffer serves each format, so a caller must finish with it before another format
    // starts.
    static DigitText::Buffer builder;
    return builder.Emptied();
}

using DigitText::AppendTwoDigits;

// "mm:ss" without hours, "hh:mm:ss" with; the parts two digits at least.
std::string Clock(int hours, int minutes, int seconds) {
    std::string& builder = Builder();
    if (hours > 0) {
        AppendTwoDigits(builder, hours);
        builder.push_back(':');
    }
    AppendTwoDigits(builder, minutes);
    builder.push_back(':');
    AppendTwoDigits(builder, seconds);
    // Returns a copy, so the next format call cannot change a string already handed out.
    return builder;
}

// Cuts to hundredths before dividing: 90.509 s gives 9050 hundredths, and 9050 / 6000 is about
// 1.508 minutes.
[[nodiscard]] float Minutes(float t) noexcept {
    return static_cast<float>(Hundredths(t)) / static_cast<float>(kHundredthsPerMinute);
}

}  // namespace

// --- the clock ---

void PlaytimeTimer::OnConstruct() {
    engine::DontDestroyOnLoad(gameObject());
    // Gives tickAction a listener from the start; SaveRoutine fires it without the test it makes
    // on updatePlayTimeAction.
    tickAction.Add(&PlaytimeTimer::EmptyAction);
    time = 0;
    SetEnabled(false);
    SetEnabled(true);
    saveC = RoutineManager::LaunchRoutine(SaveRoutine());
}

void PlaytimeTimer::FrameUpdate() {
    const TimeManager* timeline = TimeManager::Instance();
    if (timeline != nullptr) time += timeline->GetDeltaTime(TimeManager::Timelines::Global);
}

PlaytimeTimer& PlaytimeTimer::Instance() {
    if (!instance) Init();
    return *instance;
}

void PlaytimeTimer::Init() {
    const engine::Template* source = engine::Resources::LoadTemplate(kTemplateName);
    engine::GameObject& made = source != nullptr ? engine::Instantiate(*source)
                                                 : engine::GameObject::Create(std::string(kTemplateName));
    if (source == nullptr)
        engine::LogError("PlaytimeTimer: no template \"PlaytimeHelper\"; a bare clock is made");
    // The template may already carry the component; adding one only when it is missing avoids two
    // clocks on the same object.
    PlaytimeTimer* clock = made.GetComponent<PlaytimeTimer>();
    if (clock == nullptr) clock = &made.AddComponent<PlaytimeTimer>();
    instance = engine::Ref<PlaytimeTimer>(*clock);
}

// The total is read once: this run's time is added to it, never counted twice.
engine::Routine PlaytimeTimer::SaveRoutine() {
    // The routine sleeps between rounds and the clock may be destroyed meanwhile, so it is looked
    // up again through this reference after each wait.
    const engine::Ref<PlaytimeTimer> self(this);
    const float last = engine::Prefs::GetFloat(PlayerPrefsController::timeSpentInGamePrefs, 0);
    while (true) {
        co_await engine::WaitSeconds(kSaveIntervalSeconds);
        PlaytimeTimer* clock = self.Get();
        if (clock == nullptr) co_return;
        // With 1000 s stored at the start, the rounds at 5 s and 10 s write 1005 and 1010; adding
        // to a freshly read total would give 1015.
        const float total = last + clock->time;
        if (clock->updatePlayTimeAction) clock->updatePlayTimeAction.Fire(FormatTimeWithLetter(total));
        clock->tickAction.Fire();
        if (!self) co_return;  // a listener may end the clock
        engine::Prefs::SetFloat(PlayerPrefsController::timeSpentInGamePrefs, total);
    }
}

// --- stamps ---

TimeStamp* PlaytimeTimer::FindStamp(std::string_view name) {
    const auto found = std::find_if(timeStamps.begin(), timeStamps.end(),
                                    [name](const TimeStamp& stamp) { return stamp.name == name; });
    // The pointer leads into the vector, so it holds only until a stamp is added or removed.
    return found == timeStamps.end() ? nullptr : &*found;
}

bool PlaytimeTimer::AddTimeStamp(std::string_view name) {
    PlaytimeTimer& clock = Instance();
    if (clock.FindStamp(name) != nullptr) return false;
    clock.timeStamps.emplace_back(clock.time, std::string(name));
    return true;
}

float PlaytimeTimer::GetTimeStamp(std::string_view name) {
    const TimeStamp* stamp = Instance().FindStamp(name);
    return stamp != nullptr ? stamp->timestamp : -1;
}

float PlaytimeTimer::GetTimeStampAndUpdate(std::string_view name) {
    PlaytimeTimer& clock = Instance();
    TimeStamp* stamp = clock.FindStamp(name);
    if (stamp == nullptr) return -1;
    // The old time is kept before it is overwritten: a stamp at 10 s read at 25 s returns 10 and
    // then stands at 25.
    const float previous = stamp->timestamp;
    stamp->timestamp = clock.time;
    return previous;
}

void PlaytimeTimer::RemoveTimeStamp(std::string_view name) {
    std::vector<TimeStamp>& stamps = Instance().timeStamps;
    std::erase_if(stamps, [name](const TimeStamp& stamp) { return stamp.name == name; });
}

// --- counting ---

void PlaytimeTimer::Run() {
    SetEnabled(true);
}

void PlaytimeTimer::Stop() {
    SetEnabled(false);
}

// Stamps are kept, so one taken before the reset can lie ahead of the clock.
void PlaytimeTimer::ResetTime() {
    SetEnabled(false);
    time = 0;
}

std::string PlaytimeTimer::FormattedTime() const {
    return FormatTime(time);
}

float PlaytimeTimer::GetPlaytimeInMinutes() const {
    return Minutes(time);
}

float PlaytimeTimer::MinutesPlayed(float t) {
    return Minutes(t);
}

float PlaytimeTimer::GetPlaytimeInMinutesFromTime(float startTime) const {
    // A start time later than the clock gives a negative difference, which counts as 0; a start of
    // 30 s at 120 s gives 1.5.
    return Minutes(time - startTime);
}

// --- formats ---

std::string PlaytimeTimer::FormatTime(float t) {
    // For 3725.5 s, c is 372550: 1 hour, then 12550 / 6000 = 2 minutes, then 550 / 100 = 5
    // seconds, so "01:02:05".
    const int c = Hundredths(t);
    const int hours = c / kHundredthsPerHour;
    return Clock(hours, (c % kHundredthsPerHour) / kHundredthsPerMinute,
                 (c % kHundredthsPerMinute) / kHundredthsPerSecond);
}

std::string PlaytimeTimer::FormatTimeWithLetter(float t) {
    const int c = Hundredths(t);
    std::string& builder = Builder();
    // Hours are written even when they are 0, unlike in Clock.
    AppendTwoDigits(builder, c / kHundredthsPerHour);
    builder.append("H ");
    AppendTwoDigits(builder, (c % kHundredthsPerHour) / kHundredthsPerMinute);
    builder.push_back('M');
    return builder;
}

std::string PlaytimeTimer::FormatSeconds(float t) {
    const int s = WholeUnits(t, 1);
    return Clock(s / 3600, (s % 3600) / 60, s % 60);
}

void PlaytimeTimer::ResetForTesting() noexcept {
    // Drops only the reference, so the next Instance call goes through Init again.
    instance.Reset();
}

static const StaticReset kReset{"PlaytimeTimer", &PlaytimeTimer::ResetForTesting};
