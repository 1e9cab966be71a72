#include "game/data/tsv_data.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/strings.h"
#include "engine/core/resources.h"
#include "game/data/table_check.h"
#include "game/data/text_file.h"

// The column names of one table, in header order, with a hashed index for
// look-ups by name (a table's load looks up every column of every row).
// Immutable while shared: a row that adds a column copies it.
struct TSVData::Row::Columns {
    std::string source;              // the table's name, for errors
    std::vector<std::string> names;  // usable header names, leftmost occurrence only

    std::size_t headerProbes = 0;  // index slots visited while the header was read

    [[nodiscard]] int IndexOf(std::string_view column) const noexcept {
        std::size_t probes = 0;
        return IndexOf(column, probes);
    }
    [[nodiscard]] int IndexOf(std::string_view column, std::size_t& probes) const noexcept {
        if (slots.empty()) return -1;
        for (std::size_t at = Hash(column) & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1)) {
            ++probes;
            const int index = slots[at];
            if (index < 0) return -1;
            if (names[static_cast<std::size_t>(index)] == column) return index;
        }
    }
    // The usable names of a header, leftmost occurrence only, and the cell
    // positions they are read from.
    // No kept names: every usable name.
    void FillFromHeader(const std::vector<std::string_view>& cells,
                        std::span<const std::string_view> keptNames, std::vector<std::size_t>& readPositions);
    // The caller has checked that the name is new.
    void Append(std::string name) {
        names.push_back(std::move(name));
        if (2 * names.size() > slots.size()) {
            Rehash(4 * names.size());
        } else {
            Place(static_cast<int>(names.size() - 1));
        }
    }

private:
    // An open-addressed index of positions in `names`, -1 for a free slot, at
    // most half full: one block of memory however wide the header, where a node
    // a name made a wide header's index three times slower a name than a
    // narrow one's.
    std::vector<int> slots;

    // Column names are short words: their length and their first and last
    // eight bytes, mixed, spread them over the slots as a hash of every byte
    // does, at a fraction of its cost (a load hashes a name for every cell it
    // reads). Names alike in those alone only probe further.
    [[nodiscard]] static std::size_t Hash(std::string_view name) noexcept {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (const std::size_t edge = std::min<std::size_t>(name.size(), 8); edge > 0) {
            std::memcpy(&head, name.data(), edge);
            std::memcpy(&tail, name.data() + name.size() - edge, edge);
        }
        std::uint64_t mixed = head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ (name.size() * 0xC2B2AE3D27D4EB4FULL);
        mixed ^= mixed >> 33;
        mixed *= 0xFF51AFD7ED558CCDULL;
        mixed ^= mixed >> 33;
        return static_cast<std::size_t>(mixed);
    }
    void Place(int index) {
        std::size_t probes = 0;
        Place(index, probes);
    }
    void Place(int index, std::size_t& probes) {
        std::size_t at = Hash(names[static_cast<std::size_t>(index)]) & (slots.size() - 1);
        for (++probes; slots[at] >= 0; ++probes) at = (at + 1) & (slots.size() - 1);
        slots[at] = index;
    }
    void Rehash(std::size_t atLeast) {
        std::size_t size = 16;
        while (size < atLeast) size *= 2;
        slots.assign(size, -1);
        for (std::size_t index = 0; index < names.size(); ++index) Place(static_cast<int>(index));
    }
};

// The text the cells of one table view, and the cells that needed a copy of
// their own. Never moved once made (it lives behind a shared pointer), so the
// views into `owned` stay put.
struct TSVData::Row::Cells {
    Cells() = default;
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    std::string text;                     // the table's text as read
    std::deque<std::string> owned;        // cells with a line break unescaped, and cells added by code
    std::vector<std::string_view> views;  // row after row, one a column
    std::shared_ptr<const Cells> base;    // the block a changed row was copied from: its views show it

    [[nodiscard]] std::string_view Own(std::string cell) { return owned.emplace_back(std::move(cell)); }
};

namespace {

constexpr std::string_view kIgnoreMarker = "#IGNORE";
constexpr std::string_view kEndMarker = "#EOF";

}  // namespace

void TSVData::Row::Columns::FillFromHeader(const std::vector<std::string_view>& cells,
                                           std::span<const std::string_view> keptNames,
                                           std::vector<std::size_t>& readPositions) {
    names.reserve(cells.size());
    Rehash(2 * cells.size());
    for (std::size_t position = 0; position < cells.size(); ++position) {
        const std::string_view name = cells[position];
        if (name.empty() || name == kIgnoreMarker) continue;
        if (!keptNames.empty() && std::find(keptNames.begin(), keptNames.end(), name) == keptNames.end())
            continue;
        // Of equal names the leftmost is the one kept.
        if (IndexOf(name, headerProbes) >= 0) continue;
        readPositions.push_back(position);
        names.emplace_back(name);
        Place(static_cast<int>(names.size() - 1), headerProbes);
    }
}

namespace {

// Walks a table's text once, line after line: a line's end, its cells' ends
// and whether it holds a backslash come from one look at each byte, where a
// search for the line's end, then for each cell's end, then for a backslash
// looked at most bytes three times.
//
// Lines are cut at "\r\n" or "\n". One final break ends the last line and
// starts none: editors add it, and it must not read as a short line.
class LineScanner {
public:
    static constexpr std::size_t kEveryCell = std::numeric_limits<std::size_t>::max();

    explicit LineScanner(std::string_view tableText) noexcept : text(tableText) { LoadBlock(0); }

    // The next line's first `width` cells into `cells`, fewer only for a short
    // line; false past the last line.
    bool Next(std::size_t width, std::vector<std::string_view>& cells) {
        if (isDone) return false;
        cells.clear();
        hasBackslash = false;
        std::size_t cellStart = lineStart;
        for (;;) {
            const std::size_t at = NextSpecial();
            const bool isBreak = at < text.size() && text[at] == '\n';
            if (at == text.size() || isBreak) {
                const std::size_t end = isBreak && at > lineStart && text[at - 1] == '\r' ? at - 1 : at;
                if (cells.size() < width) cells.push_back(text.substr(cellStart, end - cellStart));
                lineStart = at + 1;
                isDone = !isBreak || lineStart == text.size();
                return true;
            }
            if (text[at] == '\t') {
                if (cells.size() < width) cells.push_back(text.substr(cellStart, at - cellStart));
                cellStart = at + 1;
            } else {
                hasBackslash = true;
            }
        }
    }
    // The last line Next gave has a backslash somewhere, beyond its kept cells included.
    [[nodiscard]] bool lineHasBackslash() const noexcept { return hasBackslash; }

private:
    static constexpr std::size_t kBlock = 64;

    // The position of the next tab, line feed or backslash; the text's size past the last.
    [[nodiscard]] std::size_t NextSpecial() noexcept {
        while (mask == 0) {
            if (blockStart + kBlock >= text.size()) return text.size();
            LoadBlock(blockStart + kBlock);
        }
        const std::size_t at = blockStart + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        return at;
    }
    void LoadBlock(std::size_t start) noexcept {
        blockStart = start;
        mask = 0;
        const std::size_t count = std::min(kBlock, text.size() - start);
#if defined(__SSE2__)
        if (count == kBlock) {
            const __m128i tab = _mm_set1_epi8('\t');
            const __m128i lineFeed = _mm_set1_epi8('\n');
            const __m128i backslash = _mm_set1_epi8('\\');
            for (std::size_t part = 0; part < kBlock; part += 16) {
                const __m128i bytes =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + start + part));
                const __m128i special =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)),
                                 _mm_cmpeq_epi8(bytes, backslash));
                mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(special)))
                        << part;
            }
            return;
        }
#endif
        for (std::size_t offset = 0; offset < count; ++offset) {
            const char c = text[start + offset];
            if (c == '\t' || c == '\n' || c == '\\') mask |= std::uint64_t{1} << offset;
        }
    }

    std::string_view text;
    std::size_t blockStart = 0;
    std::uint64_t mask = 0;  // the special bytes of the block at blockStart not yet handed out
    std::size_t lineStart = 0;
    bool isDone = false;
    bool hasBackslash = false;
};

// The lines LineScanner gives: the line breaks, and one more unless the text
// ends with one (an empty text is one empty line). Counted ahead so a table's
// rows and cells are each one block, where growing them moved them again and
// again.
[[nodiscard]] std::size_t CountLines(std::string_view text) noexcept {
    std::size_t breaks = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Counted in sixteen byte lanes (a match is -1), summed every 255 blocks
    // before a lane can wrap: the build targets no bit-count instruction, and
    // its library call a block cost more than the compare.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (at + 16 <= text.size()) {
        __m128i lanes = _mm_setzero_si128();
        for (int block = 0; block < 255 && at + 16 <= text.size(); ++block, at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        breaks += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                  static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    breaks += static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n'));
    return text.empty() || text.back() != '\n' ? breaks + 1 : breaks;
}

// The first line's cell count: the width every line must have.
[[nodiscard]] std::size_t WidthOf(std::string_view text, std::vector<std::string_view>& cells) {
    LineScanner first(text);
    first.Next(LineScanner::kEveryCell, cells);
    return cells.size();
}

[[nodiscard]] std::string Position(std::string_view source, std::size_t lineIndex) {
    return std::string(TSVData::kLogTag) + std::string(source) + ": line " + std::to_string(lineIndex + 1);
}

// Every line must be as wide as the first: a short line fails the read
// wherever it is, after "#EOF" included, and before any other fault.
void CheckWidth(std::size_t found, std::size_t width, std::string_view source, std::size_t lineIndex) {
    if (found < width) {
        throw TSVDataError(Position(source, lineIndex) + ", column " + std::to_string(found + 1) +
                           ": the line has " + std::to_string(found) + (found == 1 ? " cell" : " cells") +
                           " where the first line sets " + std::to_string(width));
    }
}

// The cells of line `lineIndex`, cut to `width`; false when the text has no such line.
[[nodiscard]] bool FindLine(std::string_view text, int lineIndex, std::size_t width,
                            std::vector<std::string_view>& cells) {
    if (lineIndex < 0) return false;
    LineScanner scanner(text);
    for (int index = 0; scanner.Next(width, cells); ++index) {
        if (index == lineIndex) return true;
    }
    return false;
}

}  // namespace

TSVData::Row::Row(std::shared_ptr<Columns> sharedColumns, std::shared_ptr<Cells> sharedCells,
                  std::size_t first, int lineIndex) noexcept
    : columns(std::move(sharedColumns)),
      cells(std::move(sharedCells)),
      firstCell(first),
      sourceLine(lineIndex) {}

int TSVData::Row::Count() const noexcept {
    return columns ? static_cast<int>(columns->names.size()) : 0;
}

int TSVData::Row::IndexOf(std::string_view column) const noexcept {
    return columns ? columns->IndexOf(column) : -1;
}

std::size_t TSVData::Row::headerIndexProbes() const noexcept {
    return columns ? columns->headerProbes : 0;
}

std::string_view TSVData::Row::NameAt(int position) const noexcept {
    return columns->names[static_cast<std::size_t>(position)];
}

std::string_view TSVData::Row::CellAt(int position) const noexcept {
    return cells->views[firstCell + static_cast<std::size_t>(position)];
}

std::optional<std::string_view> TSVData::Row::Find(std::string_view column) const noexcept {
    const int index = IndexOf(column);
    if (index < 0) return std::nullopt;
    return cells->views[firstCell + static_cast<std::size_t>(index)];
}

bool TSVData::Row::TryGetValue(std::string_view column, std::string& value) const {
    const std::optional<std::string_view> cell = Find(column);
    value.assign(cell.value_or(std::string_view()));
    return cell.has_value();
}

std::string_view TSVData::Row::operator[](std::string_view column) const {
    if (const std::optional<std::string_view> cell = Find(column)) return *cell;
    std::string where;
    if (columns && sourceLine >= 0)
        where = Position(columns->source, static_cast<std::size_t>(sourceLine)) + ": ";
    throw std::out_of_range(where + "The given key '" + std::string(column) +
                            "' was not present in the dictionary.");
}

void TSVData::Row::Add(std::string column, std::string cell) {
    if (ContainsKey(column)) throw std::invalid_argument("An item with the same key has already been added.");
    const std::size_t count = static_cast<std::size_t>(Count());
    if (!columns) {
        columns = std::make_shared<Columns>();
    } else if (columns.use_count() > 1) {
        columns = std::make_shared<Columns>(*columns);
    }
    columns->Append(std::move(column));
    // The new cell goes after the row's own: a block that other rows share, or
    // that holds cells after this row's, is left as it is and the row moves
    // to a block of its own, which keeps the old one for the views it copies.
    if (!cells || cells.use_count() > 1 || cells->views.size() != firstCell + count) {
        auto own = std::make_shared<Cells>();
        if (cells) {
            const auto from = cells->views.begin() + static_cast<std::ptrdiff_t>(firstCell);
            own->views.assign(from, from + static_cast<std::ptrdiff_t>(count));
        }
        own->base = std::move(cells);
        cells = std::move(own);
        firstCell = 0;
    }
    cells->views.push_back(cells->Own(std::move(cell)));
}

TSVData::Matrix TSVData::GetMatrixFromTSVText(std::string_view text, std::string_view source) {
    std::vector<std::string_view> cells;
    const std::size_t width = WidthOf(text, cells);
    Matrix matrix;
    matrix.reserve(CountLines(text));
    LineScanner lines(text);
    for (std::size_t index = 0; lines.Next(width, cells); ++index) {
        CheckWidth(cells.size(), width, source, index);
        matrix.emplace_back(cells.begin(), cells.end());
    }
    return matrix;
}

TSVData::Matrix TSVData::GetMatrixFromTSVFile(const std::filesystem::path& filePath) {
    return GetMatrixFromTSVText(ReadTextFile(filePath), filePath.string());
}

TSVData TSVData::GetDataFromTSVText(std::string_view text, int descriptorRowNo, int dataCount,
                                    std::string_view source) {
    return ReadRows(std::string(text), descriptorRowNo, dataCount, source, {});
}

namespace {

// One pass over a table's lines in order, so the first short line is the one
// reported; lines after "#EOF" are only measured. Each data line's cells are
// in `cells` when `onRow(index, mayEscape)` is called (`mayEscape`: the line
// has a backslash). The lines there are.
template <typename OnRow>
std::size_t ScanDataLines(std::string_view all, std::size_t width, bool hasHeader, std::size_t firstData,
                          std::string_view source, std::vector<std::string_view>& cells, OnRow&& onRow) {
    bool isPastEnd = false;
    LineScanner lines(all);
    std::size_t index = 0;
    for (; lines.Next(width, cells); ++index) {
        CheckWidth(cells.size(), width, source, index);
        if (!hasHeader || isPastEnd || index < firstData || cells.front() == kIgnoreMarker) continue;
        if (cells.front() == kEndMarker) {
            isPastEnd = true;
            continue;
        }
        onRow(index, lines.lineHasBackslash());
    }
    return index;
}

// No data line: an empty table, whether or not the header is there.
void CheckHeaderFound(bool hasHeader, std::size_t firstData, std::size_t lineCount, int descriptorRowNo,
                      std::string_view source) {
    if (!hasHeader && firstData < lineCount) {
        throw TSVDataError(Position(source, static_cast<std::size_t>(std::max(descriptorRowNo, 0))) +
                           ": the header line is past the end of the table (" + std::to_string(lineCount) +
                           " lines)");
    }
}

void CheckFirstDataLine(int dataCount) {
    if (dataCount < 0) throw std::invalid_argument("TSVData: the first data line cannot be negative");
}

[[nodiscard]] engine::TextAsset LoadTable(const std::string& name) {
    auto resource = engine::Resources::LoadText(name);
    if (!resource) throw TSVDataError(std::string(TSVData::kLogTag) + "no text resource \"" + name + "\"");
    return std::move(*resource);
}

// Every table the game reads is there to be used: without a row it loads as
// nothing, and the features that look a row up find none.
void CheckHasRows(std::size_t rows, std::string_view name) {
    if (rows == 0 && TableCheck::Active())
        throw TSVDataError(std::string(TSVData::kLogTag) + std::string(name) + ": no rows under the header");
}

}  // namespace

TSVData TSVData::ReadRows(std::string text, int descriptorRowNo, int dataCount, std::string_view source,
                          std::span<const std::string_view> keptColumns) {
    CheckFirstDataLine(dataCount);
    auto storage = std::make_shared<Row::Cells>();
    storage->text = std::move(text);
    const std::string_view all = storage->text;
    std::vector<std::string_view> cells;
    const std::size_t width = WidthOf(all, cells);

    // The header: which cell positions are read, under which names. It may
    // come after data lines, so it is found before the rows are read.
    auto columns = std::make_shared<Row::Columns>();
    columns->source = std::string(source);
    std::vector<std::size_t> readPositions;
    const bool hasHeader = FindLine(all, descriptorRowNo, width, cells);
    if (hasHeader) columns->FillFromHeader(cells, keptColumns, readPositions);

    TSVData table;
    const auto firstData = static_cast<std::size_t>(dataCount);
    if (const std::size_t lineCount = CountLines(all); hasHeader && lineCount > firstData) {
        table.rows.reserve(lineCount - firstData);
        storage->views.reserve((lineCount - firstData) * readPositions.size());
    }
    const std::size_t lineCount = ScanDataLines(
        all, width, hasHeader, firstData, source, cells, [&](std::size_t index, bool mayEscape) {
            table.rows.push_back(Row(columns, storage, storage->views.size(), static_cast<int>(index)));
            // A line without a backslash has no escape in any of its cells.
            for (const std::size_t position : readPositions) {
                const std::string_view cell = cells[position];
                if (mayEscape && cell.find("\\n") != std::string_view::npos) {
                    storage->views.push_back(storage->Own(engine::Replace(cell, "\\n", "\n")));
                } else {
                    storage->views.push_back(cell);
                }
            }
        });
    CheckHeaderFound(hasHeader, firstData, lineCount, descriptorRowNo, source);
    return table;
}

void TSVData::VisitColumnsFromTSVFile(std::string_view filePath, int descriptorRowNo, int dataCount,
                                      std::span<const std::string_view> keptColumns, const RowVisit& visit) {
    if (keptColumns.empty()) throw std::invalid_argument("TSVData: no column to keep");
    const std::string name = engine::Replace(filePath, ".txt", "");
    const engine::TextAsset resource = LoadTable(name);
    CheckFirstDataLine(dataCount);
    const std::string_view all = resource.text;
    std::vector<std::string_view> cells;
    const std::size_t width = WidthOf(all, cells);

    Row::Columns columns;
    std::vector<std::size_t> readPositions;
    const bool hasHeader = FindLine(all, descriptorRowNo, width, cells);
    if (hasHeader) columns.FillFromHeader(cells, keptColumns, readPositions);
    // Where each kept column is read from; -1 where the header does not name it.
    std::vector<std::ptrdiff_t> from(keptColumns.size(), -1);
    for (std::size_t kept = 0; kept < keptColumns.size(); ++kept) {
        if (const int index = columns.IndexOf(keptColumns[kept]); index >= 0)
            from[kept] = static_cast<std::ptrdiff_t>(readPositions[static_cast<std::size_t>(index)]);
    }

    std::vector<std::optional<std::string_view>> rowCells(keptColumns.size());
    std::vector<std::string> unescaped(keptColumns.size());
    std::size_t rows = 0;
    const auto firstData = static_cast<std::size_t>(dataCount);
    const std::size_t lineCount =
        ScanDataLines(all, width, hasHeader, firstData, name, cells, [&](std::size_t index, bool mayEscape) {
            ++rows;
            for (std::size_t kept = 0; kept < keptColumns.size(); ++kept) {
                if (from[kept] < 0) {
                    rowCells[kept].reset();
                    continue;
                }
                const std::string_view cell = cells[static_cast<std::size_t>(from[kept])];
                if (mayEscape && cell.find("\\n") != std::string_view::npos) {
                    unescaped[kept] = engine::Replace(cell, "\\n", "\n");
                    rowCells[kept] = unescaped[kept];
                } else {
                    rowCells[kept] = cell;
                }
            }
            visit(static_cast<int>(index), rowCells);
        });
    CheckHeaderFound(hasHeader, firstData, lineCount, descriptorRowNo, name);
    CheckHasRows(rows, name);
}

TSVData TSVData::GetDataFromTSVTextTranslation(std::string_view text, int descriptorRowNo, int dataCount,
                                               std::string_view source) {
    return GetDataFromTSVText(text, descriptorRowNo, dataCount, source);
}

TSVData TSVData::GetDataFromTSVFile(std::string_view filePath) {
    return GetDataFromTSVFileCustom(filePath, 1, 2);
}

TSVData TSVData::GetDataFromTSVFileCustom(std::string_view filePath, int descriptorRowNo, int dataCount) {
    return ReadResource(filePath, descriptorRowNo, dataCount, {});
}

TSVData TSVData::GetColumnsFromTSVFile(std::string_view filePath, int descriptorRowNo, int dataCount,
                                       std::span<const std::string_view> keptColumns) {
    if (keptColumns.empty()) throw std::invalid_argument("TSVData: no column to keep");
    return ReadResource(filePath, descriptorRowNo, dataCount, keptColumns);
}

TSVData TSVData::ReadResource(std::string_view filePath, int descriptorRowNo, int dataCount,
                              std::span<const std::string_view> keptColumns) {
    const std::string name = engine::Replace(filePath, ".txt", "");
    TSVData table = ReadRows(LoadTable(name).text, descriptorRowNo, dataCount, name, keptColumns);
    CheckHasRows(static_cast<std::size_t>(table.Count()), name);
    return table;
}

TSVData TSVData::GetDataFromTSVFileTranslation(std::string_view filePath, int descriptorRowNo,
                                               int dataCount) {
    return GetDataFromTSVFileCustom(filePath, descriptorRowNo, dataCount);
}

const TSVData::Row& TSVData::operator[](int rowIndex) const {
    if (rowIndex < 0 || rowIndex >= Count()) {
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return rows[static_cast<std::size_t>(rowIndex)];
}
