// The play-time clock's three formats, over times from 0 to beyond a day:
// none allocates after its first call.

#include "bench/format_bench.h"
#include "game/economy/playtime_timer.h"

namespace {

constexpr float kStep = 0.173f;  // a million calls reach two days

BENCHMARK(bench::FormatSweep<&PlaytimeTimer::FormatTime, kStep>)
    ->Name("BM_FormatTime")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::FormatSweep<&PlaytimeTimer::FormatTimeWithLetter, kStep>)
    ->Name("BM_FormatTimeWithLetter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::FormatSweep<&PlaytimeTimer::FormatSeconds, kStep>)
    ->Name("BM_FormatSeconds")
    ->Unit(benchmark::kMillisecond);

}  // namespace
