// The analytics counters and the remote content cipher. A counter update is
// what the weapon does per shot: a read and a write of the in-memory store,
// which must stay under 1 µs, never flush and allocate nothing once the key is
// stored (the benchmark fails otherwise; "allocations" counts them).
// The cipher enciphers and deciphers a 10 KB text, each with its 1000 rounds
// of PBKDF2, under 10 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "engine/app/prefs.h"
#include "game/services/des_encryption.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {

void BM_CounterUpdatePerShot(benchmark::State& state) {
    engine::Prefs::ResetForTesting();
    using Attributes = SwrveUserAttributesManager;
    Attributes::SetNonQTEShoots(0);
    const int saves = engine::Prefs::SaveCount();
    const long allocationsBefore = bench::allocationCount();
    for (auto _ : state) Attributes::SetNonQTEShoots(Attributes::nonQTEShoots() + 1);
    const long allocated = bench::allocationCount() - allocationsBefore;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (engine::Prefs::SaveCount() != saves) state.SkipWithError("a counter update flushed the store");
    if (allocated != 0) state.SkipWithError("a counter update allocated");
    benchmark::DoNotOptimize(Attributes::nonQTEShoots());
}
BENCHMARK(BM_CounterUpdatePerShot);

void BM_CounterIncreaseByName(benchmark::State& state) {
    engine::Prefs::ResetForTesting();
    for (auto _ : state) SwrveUserAttributesManager::IncreaseCounter("totalWins");
}
BENCHMARK(BM_CounterIncreaseByName);

const std::string& TenKilobytes() {
    static const std::string text = [] {
        std::string made;
        while (made.size() < 10 * 1024) made += "id\treward\tTrophäe\t";
        made.resize(10 * 1024);
        return made;
    }();
    return text;
}

void BM_DesEncrypt10KB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DESEncryption::Encrypt(TenKilobytes(), "password"));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * TenKilobytes().size()));
}
BENCHMARK(BM_DesEncrypt10KB)->Unit(benchmark::kMillisecond);

void BM_DesDecrypt10KB(benchmark::State& state) {
    const std::string stored = DESEncryption::Encrypt(TenKilobytes(), "password");
    std::string plain;
    for (auto _ : state) {
        if (!DESEncryption::TryDecrypt(stored, "password", plain)) state.SkipWithError("no round trip");
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * TenKilobytes().size()));
}
BENCHMARK(BM_DesDecrypt10KB)->Unit(benchmark::kMillisecond);

}  // namespace
