#include "game/data/tsv_data.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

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

// Cut at "\r\n" or "\n". One final break ends the last line and starts none:
// editors add it, and it must not read as a short line.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
        const std::size_t end = (at > start && text[at - 1] == '\r') ? at - 1 : at;
        lines.push_back(text.substr(start, end - start));
        start = at + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

[[nodiscard]] int CellCount(std::string_view line) {
    return static_cast<int>(std::count(line.begin(), line.end(), '\t')) + 1;
}

// The first `width` cells of the line into `cells`; the count found, which is
// below `width` only for a short line.
int SplitCells(std::string_view line, int width, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t start = 0;
    while (static_cast<int>(cells.size()) < width) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            break;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return static_cast<int>(cells.size());
}

[[nodiscard]] std::string Position(std::string_view source, std::size_t lineIndex) {
    return std::string(TSVData::kLogTag) + std::string(source) + ": line " + std::to_string(lineIndex + 1);
}

void CheckWidth(int found, int width, std::string_view source, std::size_t lineIndex) {
    if (found < width) {
        throw TSVDataError(Position(source, lineIndex) + ", column " + std::to_string(found + 1) +
                           ": the line has " + std::to_string(found) + (found == 1 ? " cell" : " cells") +
                           " where the first line sets " + std::to_string(width));
    }
}

// Every line must be as wide as the first: a short line fails the read
// wherever it is, after "#EOF" included, and before any other fault.
void CheckWidths(const std::vector<std::string_view>& lines, int width, std::string_view source,
                 std::size_t from = 0, std::size_t to = std::string_view::npos) {
    std::vector<std::string_view> cells;
    for (std::size_t index = from; index < std::min(to, lines.size()); ++index)
        CheckWidth(SplitCells(lines[index], width, cells), width, source, index);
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
    const std::vector<std::string_view> lines = SplitLines(text);
    const int width = CellCount(lines.front());
    CheckWidths(lines, width, source);
    Matrix matrix;
    matrix.reserve(lines.size());
    std::vector<std::string_view> cells;
    for (const std::string_view line : lines) {
        SplitCells(line, width, cells);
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

TSVData TSVData::ReadRows(std::string text, int descriptorRowNo, int dataCount, std::string_view source,
                          std::span<const std::string_view> keptColumns) {
    if (dataCount < 0) throw std::invalid_argument("TSVData: the first data line cannot be negative");
    auto storage = std::make_shared<Row::Cells>();
    storage->text = std::move(text);
    const std::vector<std::string_view> lines = SplitLines(storage->text);
    const int width = CellCount(lines.front());

    TSVData table;
    const auto lineCount = lines.size();
    if (static_cast<std::size_t>(dataCount) >= lineCount) {
        CheckWidths(lines, width, source);
        return table;
    }
    if (descriptorRowNo < 0 || static_cast<std::size_t>(descriptorRowNo) >= lineCount) {
        CheckWidths(lines, width, source);
        throw TSVDataError(Position(source, static_cast<std::size_t>(std::max(descriptorRowNo, 0))) +
                           ": the header line is past the end of the table (" + std::to_string(lineCount) +
                           " lines)");
    }

    // The header: which cell positions are read, under which names.
    std::vector<std::string_view> cells;
    SplitCells(lines[static_cast<std::size_t>(descriptorRowNo)], width, cells);
    auto columns = std::make_shared<Row::Columns>();
    columns->source = std::string(source);
    std::vector<std::size_t> readPositions;
    columns->FillFromHeader(cells, keptColumns, readPositions);

    // The rows, each line split once for its width and its cells; the lines
    // above the data first, so the first short line is the one reported.
    CheckWidths(lines, width, source, 0, static_cast<std::size_t>(dataCount));
    const std::size_t dataLines = lineCount - static_cast<std::size_t>(dataCount);
    table.rows.reserve(dataLines);
    storage->views.reserve(dataLines * readPositions.size());
    for (auto index = static_cast<std::size_t>(dataCount); index < lineCount; ++index) {
        CheckWidth(SplitCells(lines[index], width, cells), width, source, index);
        if (cells.front() == kIgnoreMarker) continue;
        if (cells.front() == kEndMarker) {
            CheckWidths(lines, width, source, index + 1);
            break;
        }
        table.rows.push_back(Row(columns, storage, storage->views.size(), static_cast<int>(index)));
        // A line without a backslash has no escape in any of its cells.
        const bool mayEscape = lines[index].find('\\') != std::string_view::npos;
        for (const std::size_t position : readPositions) {
            const std::string_view cell = cells[position];
            if (mayEscape && cell.find("\\n") != std::string_view::npos) {
                storage->views.push_back(storage->Own(engine::Replace(cell, "\\n", "\n")));
            } else {
                storage->views.push_back(cell);
            }
        }
    }
    return table;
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
    auto resource = engine::Resources::LoadText(name);
    if (!resource) throw TSVDataError(std::string(kLogTag) + "no text resource \"" + name + "\"");
    TSVData table = ReadRows(std::move(resource->text), descriptorRowNo, dataCount, name, keptColumns);
    // Every table the game reads is there to be used: without a row it loads as
    // nothing, and the features that look a row up find none.
    if (table.Count() == 0 && TableCheck::Active())
        throw TSVDataError(std::string(kLogTag) + name + ": no rows under the header");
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
