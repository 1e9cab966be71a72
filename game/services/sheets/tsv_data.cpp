/*
 * Splits tab-separated text into a plain grid of cells or into rows looked up by column name. Both
 * readers walk the text with ForEachLine and cut lines with SplitCells, using the cell count of
 * the first line as the width. While splitting, cells are views into the caller's text; they
 * become strings when a grid line or a row is built. Rows read from one text share one column
 * list, which Row::Add replaces with a private copy instead of changing.
 */
#include "game/services/sheets/tsv_data.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/core/google_drive_access/list_extensions.h"

namespace Vexmo::GoogleDriveAccess {

namespace {

// Calls line(view) for every line: split at "\r\n" or "\n", empty lines kept,
// so an empty text is one empty line and a closing break leaves an empty last
// line.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
    std::size_t start = 0;
    while (true) {
        const std::size_t breakAt = text.find('\n', start);
        if (breakAt == std::string_view::npos) {
            // No break follows this last piece, so the callback's answer no longer matters.
            line(text.substr(start));
            return;
        }
        std::size_t lineEnd = breakAt;
        // The lineEnd > start test keeps the index from going below zero when the text begins with
        // '\n'. For "a\r\nb" the break is at 2, lineEnd drops to 1, the line is "a" and the next
        // start is 3.
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        // A callback that returns false ends the walk early.
        if (!line(text.substr(start, lineEnd - start))) return;
        start = breakAt + 1;
    }
}

// The line's first `width` tab-separated parts into cells (cleared first);
// missing parts are empty.
void SplitCells(std::string_view line, std::size_t width, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t start = 0;
    bool hasMore = true;
    // With width 3, "a\tb" gives "a", "b" and an empty cell; with width 1 it gives just "a". The
    // cells point into the line, so they must not outlive its text.
    while (cells.size() < width) {
        if (!hasMore) {
            cells.emplace_back();
            continue;
        }
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            // Needed apart from start: after "a\t" the empty last part is still a real cell, and
            // only then does the padding begin.
            hasMore = false;
        } else {
            cells.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
    }
}

// One more than the number of tabs, so even an empty line counts as one cell. This keeps the width
// at 1 or more, which the cells[0] tests in GetDataFromTSVText rely on.
[[nodiscard]] std::size_t CellCount(std::string_view line) {
    std::size_t count = 1;
    for (const char c : line) count += c == '\t' ? 1 : 0;
    return count;
}

[[nodiscard]] std::string_view Trimmed(std::string_view name) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A first non-blank exists here, so a last one does too. For "  ab " they are at 2 and 3,
    // which gives a length of 2.
    return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}

[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& filePath) {
    // Binary mode leaves "\r\n" as it is on every platform; ForEachLine deals with both kinds of
    // break.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error(TSVData::GetTag() + "Cannot open " + filePath.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(TSVData::GetTag() + "Cannot read " + filePath.string());
    return std::move(text).str();
}

// What one descriptor line makes of every data line: which cell feeds which
// column. The first column of each trimmed name wins; empty names are skipped.
struct ColumnPlan {
    std::shared_ptr<TSVData::Row::Columns> columns = std::make_shared<TSVData::Row::Columns>();
    std::vector<std::size_t> cellOfColumn;
};

// Columns are numbered without gaps while cellOfColumn remembers where each came from. The cells
// "id", "", " name ", "id" give the columns "id" and "name" with cellOfColumn {0, 2}.
[[nodiscard]] ColumnPlan PlanOf(const std::vector<std::string_view>& descriptor) {
    ColumnPlan plan;
    for (std::size_t j = 0; j < descriptor.size(); ++j) {
        if (descriptor[j].empty()) continue;
        std::string name(Trimmed(descriptor[j]));
        if (plan.columns->places.contains(name)) continue;
        // The place is the size of names before the push, and name is copied here because the next
        // line moves it away.
        plan.columns->places.emplace(name, plan.columns->names.size());
        plan.columns->names.push_back(std::move(name));
        plan.cellOfColumn.push_back(j);
    }
    return plan;
}

}  // namespace

const std::vector<std::string_view> TSVData::newlineChars{"\r\n", "\n"};

TSVData::Matrix TSVData::GetMatrixFromTSVText(std::string_view text) {
    Matrix grid;
    std::size_t width = 0;
    std::vector<std::string_view> cells;
    ForEachLine(text, [&](std::string_view line) {
        // The grid is empty only at the first line, so that line sets the width for the rest. An
        // empty text gives one line with one empty cell.
        if (grid.empty()) width = CellCount(line);
        SplitCells(line, width, cells);
        grid.emplace_back(cells.begin(), cells.end());
        return true;
    });
    return grid;
}

TSVData::Matrix TSVData::GetMatrixFromTSVFile(const std::filesystem::path& filePath) {
    return GetMatrixFromTSVText(ReadWholeFile(filePath));
}

TSVData TSVData::GetDataFromTSVText(std::string_view text, int descriptorRowNumber) {
    // Must come before the range check, which would otherwise reject -1.
    if (descriptorRowNumber == -1) descriptorRowNumber = DefaultDescriptorRowNumber;
    if (descriptorRowNumber < 1) {
        throw std::invalid_argument(GetTag() + "descriptor row number " +
                                    std::to_string(descriptorRowNumber) + " is below 1");
    }
    const auto descriptorLine = static_cast<std::size_t>(descriptorRowNumber);
    TSVData data;
    ColumnPlan plan;
    std::size_t width = 0;
    std::size_t lineNumber = 0;  // 1-based
    std::vector<std::string_view> cells;
    ForEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (lineNumber == 1) width = CellCount(line);
        // Lines above the descriptor are passed over before the marker tests, so "#EOF" there does
        // not end the reading. A text with fewer lines than descriptorLine gives no rows.
        if (lineNumber < descriptorLine) return true;
        SplitCells(line, width, cells);
        if (lineNumber == descriptorLine) {
            plan = PlanOf(cells);
            return true;
        }
        // Both markers must fill the first cell exactly; blanks around them are not trimmed.
        // "#IGNORE" skips one line, "#EOF" stops the walk.
        if (cells[0] == "#IGNORE") return true;
        if (cells[0] == "#EOF") return false;
        // Hands over a shared pointer, not a copy of the names. An empty line also becomes a row,
        // with empty cells.
        Row row(plan.columns);
        row.values.reserve(plan.cellOfColumn.size());
        for (const std::size_t cell : plan.cellOfColumn) row.values.emplace_back(cells[cell]);
        data.rows.push_back(std::move(row));
        return true;
    });
    return data;
}

TSVData TSVData::GetDataFromTSVFile(const std::filesystem::path& filePath, int descriptorRowNumber) {
    return GetDataFromTSVText(ReadWholeFile(filePath), descriptorRowNumber);
}

const TSVData::Row& TSVData::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range(GetTag() + "row " + std::to_string(index) + " of " + std::to_string(Count()));
    }
    return rows[static_cast<std::size_t>(index)];
}

void TSVData::Add(Row row) {
    rows.push_back(std::move(row));
}

// The pointer refers into rows, so a later Add may leave it dangling.
const TSVData::Row* TSVData::FindRow(const std::function<bool(const Row&)>& predicate) const {
    for (const Row& row : rows)
        if (predicate(row)) return &row;
    return nullptr;
}

// Inside the initialiser the name means the parameter, not the member.
TSVData::Row::Row(std::shared_ptr<const Columns> columns) : columns(std::move(columns)) {}

// Gives none for a row without a column list and for a column whose place has no value yet, as in
// a row built from a list but not filled. The key is looked up as a view, without building a
// string.
const std::string* TSVData::Row::Find(std::string_view key) const {
    if (!columns) return nullptr;
    const auto found = columns->places.find(key);
    if (found == columns->places.end() || found->second >= values.size()) return nullptr;
    return &values[found->second];
}

const std::string& TSVData::Row::operator[](std::string_view key) const {
    if (const std::string* value = Find(key)) return *value;
    throw std::out_of_range(TSVData::GetTag() + "The row has no column \"" + std::string(key) + "\"");
}

bool TSVData::Row::TryGetValue(std::string_view key, std::string& value) const {
    const std::string* found = Find(key);
    if (found == nullptr) {
        // Cleared so that a caller reusing the string does not see an earlier row's value.
        value.clear();
        return false;
    }
    value = *found;
    return true;
}

bool TSVData::Row::ContainsKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void TSVData::Row::Add(std::string key, std::string value) {
    if (ContainsKey(key))
        throw std::invalid_argument(TSVData::GetTag() + "The row already has a column \"" + key + "\"");
    // The column list may be shared with the other rows of the text: copy it
    // (only the columns this row uses) before it grows.
    auto own = std::make_shared<Columns>();
    // A row without a column list has no values either, so the loop does not touch the null
    // pointer.
    for (std::size_t place = 0; place < values.size(); ++place) {
        own->places.emplace(columns->names[place], place);
        own->names.push_back(columns->names[place]);
    }
    // Copies the key before the next line moves it. In a row with two values the new column gets
    // place 2, the index its value gets below.
    own->places.emplace(key, own->names.size());
    own->names.push_back(std::move(key));
    columns = std::move(own);
    values.push_back(std::move(value));
}

TSVData::Row::Iterator TSVData::Row::begin() const noexcept {
    return {this, 0};
}

TSVData::Row::Iterator TSVData::Row::end() const noexcept {
    // Ends at the number of values, not of names, so the iterator does not run past a partly
    // filled row.
    return {this, values.size()};
}

std::string TSVData::Row::ToPrintableString(const std::vector<std::string>& list) {
    return ListExtensions::ToPrintableString(list);
}

std::string TSVData::Row::DebugKeysString() const {
    // Also covers a row without a column list, which the code below would dereference.
    if (values.empty()) return "[]";
    return ToPrintableString(
        {columns->names.begin(), columns->names.begin() + static_cast<long>(values.size())});
}

std::string TSVData::Row::DebugValsString() const {
    return ToPrintableString(values);
}

std::string TSVData::Row::ToDebugString() const {
    std::string text = "{";
    for (const auto& [name, value] : *this) text += "\n\t" + name + ": " + value;
    return text + "\n}";
}

}  // namespace Vexmo::GoogleDriveAccess
