// The sheet-access module's reader on a 10,000-row by 30-column export of
// short cells (grid and rows; target 50 MB/s or better), with "rowMaps_MiB"
// the heap the rows hold once read (mallinfo2, so every allocation of the
// read counts), and one RS256 signature of a service-account token with a
// throw-away 2048-bit key (target under 5 ms), whole and without opening
// the container.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "engine/core/resources.h"
#include "game/services/sheets/jwt.h"
#include "game/services/sheets/sheet_access_settings.h"
#include "game/services/sheets/tsv_data.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/services/sheets/throwaway_key.h"

namespace {

using Vexmo::GoogleDriveAccess::JWT;
using Vexmo::GoogleDriveAccess::SheetAccessSettings;
using Vexmo::GoogleDriveAccess::TSVData;

constexpr int kRows = 10'000;
constexpr int kColumns = 30;

// A title line as wide as the table (the first line sets the grid's width),
// the column names, then rows of short cells: the row's id, then numbers of
// one to four digits and a ";" list in every fifth column.
const std::string& ExportText() {
    static const std::string text = [] {
        std::string made = "Exported sheet" + std::string(kColumns - 1, '\t') + "\nid";
        for (int column = 1; column < kColumns; ++column) made += "\tname_" + std::to_string(column);
        for (int row = 0; row < kRows; ++row) {
            made += "\n" + std::to_string(row + 1);
            for (int column = 1; column < kColumns; ++column) {
                const int value = (row * 31 + column * 17) % 10'000;
                made += column % 5 == 0 ? "\t" + std::to_string(value) + ";" + std::to_string(column)
                                        : "\t" + std::to_string(value);
            }
        }
        return made;
    }();
    return text;
}

[[nodiscard]] double HeapInUseBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_GetMatrixFromTSVText(benchmark::State& state) {
    const std::string& text = ExportText();
    for (auto _ : state) {
        TSVData::Matrix grid = TSVData::GetMatrixFromTSVText(text);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GetMatrixFromTSVText)->Unit(benchmark::kMillisecond);

void BM_GetDataFromTSVText(benchmark::State& state) {
    const std::string& text = ExportText();
    double heldBytes = 0;
    int rows = 0;
    for (auto _ : state) {
        const double before = HeapInUseBytes();
        TSVData data = TSVData::GetDataFromTSVText(text, -1);
        heldBytes = HeapInUseBytes() - before;
        rows = data.Count();
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = rows;
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["rowMaps_MiB"] = heldBytes / (1 << 20);
}
BENCHMARK(BM_GetDataFromTSVText)->Unit(benchmark::kMillisecond);

void BM_SignServiceAccountToken(benchmark::State& state) {
    const engine::testing::TempFolder content;
    const auto previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content.path());
    sheets_testing::WriteBytes(content.path() / "key.bytes",
                               sheets_testing::ThrowawayKey::Get().Pkcs12(sheets_testing::kKeyPassword));
    SheetAccessSettings::SetCertificatePassword(sheets_testing::kKeyPassword);
    const JWT jwt("bench@sheets.test", "scope", "aud", 1'700'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(jwt.Get());
    SheetAccessSettings::ResetForTesting();
    engine::Resources::SetContentRoot(previousRoot);
}
BENCHMARK(BM_SignServiceAccountToken)->Unit(benchmark::kMillisecond);

// The RS256 signature alone, the container opened once: what Get spends
// beyond opening the container again, as it does for every token.
void BM_SignatureOnly(benchmark::State& state) {
    const auto container = sheets_testing::ThrowawayKey::Get().Pkcs12(sheets_testing::kKeyPassword);
    const auto key = engine::RsaPrivateKey::FromPkcs12(container, sheets_testing::kKeyPassword);
    if (!key) {
        state.SkipWithError(key.Error().c_str());
        return;
    }
    const std::string signingInput =
        JWT::EncodeToBase64Url(JWT::Header) + "." +
        JWT::EncodeToBase64Url(JWT("bench@sheets.test", "scope", "aud", 0).GetClaimJson());
    for (auto _ : state) benchmark::DoNotOptimize(key.Value().SignSha256(signingInput));
}
BENCHMARK(BM_SignatureOnly)->Unit(benchmark::kMillisecond);

}  // namespace
