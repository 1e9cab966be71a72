// Read time and peak heap of TSVData on the two kinds of large table the game
// reads at every start-up: a translation table of about 3 MB (few columns,
// long texts) and a content table of 150 rows by 80 columns (many short
// cells). "peak_MiB" is the most heap the read held above what was live
// before it (the text is already in memory, as a loaded resource is); "rows"
// the rows read. A downloaded table of a very wide header is read on the main
// thread too: its time should grow with the width alone (four times the
// columns, about four times the time).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "game/data/tsv_data.h"

// The benchmark programs link the engine only, so the reader's sources are
// compiled in here.

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Count(long long delta) {
    const long long live = liveBytes.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

}  // namespace

// Every allocation of the program is counted by its usable size, so that the
// sized and unsized deletes give back exactly what the new took.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    Count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// A translation table: string_id, string, size_mod, as the translation store reads it.
std::string TranslationText(std::size_t targetBytes) {
    const std::string words[] = {"hunt",  "the",    "raptor",  "before",  "it",   "reaches",
                                 "river", "gold",   "scope",   "upgrade", "your", "rifle",
                                 "daily", "reward", "mission", "energy"};
    std::string text = "string_id\tstring\tsize_mod\tnote\n";
    for (int row = 0; text.size() < targetBytes; ++row) {
        text.append("text_id_").append(std::to_string(row)).append("\t");
        for (int word = 0; word < 14 + row % 9; ++word) {
            text += words[(row * 7 + word * 3) % 16];
            text += (word % 6 == 5) ? "\\n" : " ";
        }
        text += row % 4 == 0 ? "\t0.9\t" : "\t\t";
        text += row % 10 == 0 ? "translator's note\n" : "\n";
    }
    text += "end\tend\t\t";
    return text;
}

// A content table: a width line, the header, then rows of short cells
// (integers, decimals and ";" lists).
std::string ContentText(int rows, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) text += column == 0 ? "w" : "\tw";
    text += "\nid";
    for (int column = 1; column < columns; ++column) text.append("\tcolumn_").append(std::to_string(column));
    for (int row = 0; row < rows; ++row) {
        text.append("\n").append(std::to_string(row + 1));
        for (int column = 1; column < columns; ++column) {
            text += '\t';
            switch (column % 3) {
                case 0:
                    text += std::to_string(row * column % 1000);
                    break;
                case 1:
                    text.append("0.").append(std::to_string(column % 10)).append("5");
                    break;
                default:
                    text.append(std::to_string(column)).append(";").append(std::to_string(row)).append(";7");
                    break;
            }
        }
    }
    return text;
}

void Read(benchmark::State& state, const std::string& text, int descriptorRowNo, int dataCount) {
    long long peak = 0;
    int rows = 0;
    for (auto _ : state) {
        const long long before = liveBytes.load(std::memory_order_relaxed);
        peakBytes.store(before, std::memory_order_relaxed);
        TSVData table = TSVData::GetDataFromTSVText(text, descriptorRowNo, dataCount, "bench");
        benchmark::DoNotOptimize(table.Count());
        rows = table.Count();
        peak = std::max(peak, peakBytes.load(std::memory_order_relaxed) - before);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
    state.counters["rows"] = rows;
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_TranslationTable3MB(benchmark::State& state) {
    static const std::string text = TranslationText(3u << 20);
    Read(state, text, 0, 1);
}
BENCHMARK(BM_TranslationTable3MB)->Unit(benchmark::kMillisecond);

void BM_ContentTable150x80(benchmark::State& state) {
    static const std::string text = ContentText(150, 80);
    Read(state, text, 1, 2);
}
BENCHMARK(BM_ContentTable150x80)->Unit(benchmark::kMicrosecond);

// One data row under a header of `columns` names, the last ten repeating the
// first ones (the leftmost of a repeated name is read).
std::string WideHeaderText(int columns) {
    constexpr int kRepeated = 10;
    std::string widths;
    std::string header;
    std::string row;
    for (int column = 0; column < columns; ++column) {
        const char* separator = column == 0 ? "" : "\t";
        const int name = column < columns - kRepeated ? column : column - (columns - kRepeated);
        widths.append(separator).append("w");
        header.append(separator).append("c").append(std::to_string(name));
        row.append(separator).append(std::to_string(column));
    }
    return widths + "\n" + header + "\n" + row;
}

void BM_WideHeader(benchmark::State& state) {
    const std::string text = WideHeaderText(static_cast<int>(state.range(0)));
    Read(state, text, 1, 2);
}
BENCHMARK(BM_WideHeader)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
