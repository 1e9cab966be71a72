// The countdown formats of the import timers, the energy texts and the
// mission timer, over times from 0 to beyond ten hours: none allocates after
// its first call.

#include "bench/format_bench.h"
#include "game/menus/gun_lock_updater.h"

namespace {

constexpr float kStep = 0.0413f;  // a million calls reach 11.5 hours

BENCHMARK(bench::FormatSweep<&GunLockUpdater::FormatTime, kStep>)
    ->Name("BM_GunFormatTime")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::FormatSweep<&GunLockUpdater::FormatSeconds, kStep>)
    ->Name("BM_GunFormatSeconds")
    ->Unit(benchmark::kMillisecond);

}  // namespace
