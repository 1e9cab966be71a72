/*
 * Turns the text cells of a table row into typed values and stops the load with a TSVDataError at
 * a cell that does not read. A typed read first finds the cell by column name, through the shared
 * ColumnPositions when the row was built with one, then passes it to the matching "Of" method,
 * which parses it or ends in Fail. The positions work as a cursor that moves one step per look-up,
 * so they save time while the rows ask for their columns in one order; another order still reads
 * the right cells.
 */
#include "game/data/content_row.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "game/data/table_check.h"

namespace {

constexpr std::string_view kLogTag = "[GameDataHolder] ";

[[nodiscard]] std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Equal names, compared in place: a column name is a short word, and a
// look-up compares one for every cell a table's load reads.
[[nodiscard]] bool SameName(std::string_view a, std::string_view b) noexcept {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    // An eight-byte load would run past the end of a shorter name, so those are compared byte by
    // byte.
    if (size < 8) {
        for (std::size_t at = 0; at < size; ++at) {
            if (a[at] != b[at]) return false;
        }
        return true;
    }
    // The first and the last eight bytes, overlapping for a name of 8 to 16.
    std::uint64_t headA = 0, headB = 0, tailA = 0, tailB = 0;
    std::memcpy(&headA, a.data(), 8);
    std::memcpy(&headB, b.data(), 8);
    // For 10 bytes the head covers 0 to 7 and the tail 2 to 9, so nothing between them is left
    // unread.
    std::memcpy(&tailA, a.data() + size - 8, 8);
    std::memcpy(&tailB, b.data() + size - 8, 8);
    if (headA != headB || tailA != tailB) return false;
    // Only a name over 16 bytes has a middle left: with 20, the loads covered 0 to 7 and 12 to 19,
    // and the four bytes from 8 are compared here.
    return size <= 16 || a.substr(8, size - 16) == b.substr(8, size - 16);
}

}  // namespace

// The name is copied into the step only for a missing column, as a found one can be read back from
// the header by its position.
ColumnPositions::Step ColumnPositions::Resolve(const TSVData::Row& row, std::string_view column) {
    Step step;
    step.position = row.PositionOf(column);
    if (step.position < 0) step.absent = column;
    return step;
}

// Each call uses up one step, even a repeated one for the same column, and `next` never passes the
// end of `steps`. If the first row asks for A, B and the second for A, C, the second step is
// resolved again for C, and once more when a later row asks for B.
std::optional<std::string_view> ColumnPositions::Find(const TSVData::Row& row, std::string_view column) {
    if (next == steps.size()) steps.push_back(Resolve(row, column));
    Step& step = steps[next++];
    // A missing column has no header name to compare with, so its stored name is used; an optional
    // column the table lacks is thus searched for by name once, not in every row.
    const bool isSame =
        step.position >= 0 ? SameName(row.NameAt(step.position), column) : SameName(step.absent, column);
    if (!isSame) step = Resolve(row, column);
    if (step.position < 0) return std::nullopt;
    return row.CellAt(step.position);
}

// A play load keeps the field when the header lacks the column; the start
// check refuses the table, since every row reads it.
std::optional<std::string_view> ContentRow::PresentCell(std::string_view column) const {
    const std::optional<std::string_view> cell = Find(column);
    if (!cell && TableCheck::Active()) Fail(column, "the header has no such column, and every row needs it");
    return cell;
}

bool ContentRow::Filled(std::string_view column) const {
    return FilledCell(column).has_value();
}

// A missing column and an empty cell give the same answer; a caller that must tell them apart uses
// Cell.
std::optional<std::string_view> ContentRow::FilledCell(std::string_view column) const {
    const std::optional<std::string_view> cell = Find(column);
    if (!cell || cell->empty()) return std::nullopt;
    return cell;
}

// An empty cell is returned as it is; only a missing column fails here.
std::string_view ContentRow::Text(std::string_view column) const {
    const std::optional<std::string_view> cell = Find(column);
    if (!cell) Fail(column, "the header has no such column");
    return *cell;
}

int ContentRow::Int(std::string_view column) const {
    return IntOf(column, Text(column));
}

float ContentRow::Float(std::string_view column) const {
    return FloatOf(column, Text(column));
}

int ContentRow::IntOf(std::string_view column, std::string_view cell) const {
    const std::optional<int> value = engine::TryParseInt(cell);
    if (!value) Fail(column, Quoted(cell) + " is not a whole number");
    return *value;
}

float ContentRow::FloatOf(std::string_view column, std::string_view cell) const {
    const std::optional<float> value = engine::TryParseFloat(cell);
    if (!value) Fail(column, Quoted(cell) + " is not a decimal number");
    return *value;
}

// The message quotes the piece and the whole cell, so a bad "x" can be found in "1;x;3".
int ContentRow::PieceInt(std::string_view column, std::string_view piece, std::string_view cell) const {
    const std::optional<int> value = engine::TryParseInt(piece);
    if (!value) Fail(column, "the piece " + Quoted(piece) + " of " + Quoted(cell) + " is not a whole number");
    return *value;
}

std::vector<int> ContentRow::List(std::string_view column) const {
    return ListOf(column, Text(column));
}

// The pieces are read in place: a table's load reads a list in most rows.
std::vector<int> ContentRow::ListOf(std::string_view column, std::string_view cell) const {
    std::vector<int> values;
    // There is one piece more than separators: "4;5;6" has two, so room for three.
    values.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), ';')) + 1);
    for (std::size_t start = 0;;) {
        const std::size_t end = cell.find(';', start);
        // For the last piece `end` is npos and the length is cut at the end of the cell. An empty
        // cell, or the end of "5;", gives an empty piece, which is an error and not a shorter
        // list.
        values.push_back(PieceInt(column, cell.substr(start, end - start), cell));
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

std::pair<int, int> ContentRow::Range(std::string_view column) const {
    return RangeOf(column, Text(column));
}

std::pair<int, int> ContentRow::RangeOf(std::string_view column, std::string_view cell) const {
    // Pieces after the second are not read.
    const std::size_t first = cell.find(';');
    const int minimum = PieceInt(column, cell.substr(0, first), cell);
    // A single number is both ends of the range: "7" gives {7, 7}.
    if (first == std::string_view::npos) return {minimum, minimum};
    const std::size_t second = cell.find(';', first + 1);
    // In "10;20;30" the separators are at 2 and 5, so the length is 5 - 2 - 1 = 2 and the piece is
    // "20". Without a second separator the length is cut at the end of the cell.
    return {minimum, PieceInt(column, cell.substr(first + 1, second - first - 1), cell)};
}

// Names are tried before numbers, so a name made of digits would win over the member of that
// number.
int ContentRow::MemberIndexOf(std::string_view column, std::string_view cell, const std::string_view* names,
                              std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (cell == names[i]) return static_cast<int>(i);
    }
    // A number stands for the member of that number; one that names no member
    // would reach the game as a value no code handles.
    const std::optional<int> number = engine::TryParseInt(cell);
    // With three names, 2 is accepted while 3 and -1 fall through to the error.
    if (number && *number >= 0 && static_cast<std::size_t>(*number) < count) return *number;
    std::string expected;
    for (std::size_t i = 0; i < count; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    Fail(column, Quoted(cell) + " names no member of " + expected);
}

// Each rule finds its cell once: a table's load looks up every column of every row.
void ContentRow::ReadPresent(std::string_view column, int& field) const {
    // The cell is parsed before the assignment, so the field also keeps its value when parsing
    // throws.
    if (const std::optional<std::string_view> cell = PresentCell(column)) field = IntOf(column, *cell);
}
void ContentRow::ReadPresent(std::string_view column, float& field) const {
    if (const std::optional<std::string_view> cell = PresentCell(column)) field = FloatOf(column, *cell);
}
void ContentRow::ReadPresent(std::string_view column, bool& field) const {
    if (const std::optional<std::string_view> cell = PresentCell(column)) field = IntOf(column, *cell) != 0;
}
// An empty cell clears the string here, where ReadFilled would keep it.
void ContentRow::ReadPresent(std::string_view column, std::string& field) const {
    if (const std::optional<std::string_view> cell = PresentCell(column)) field = *cell;
}
void ContentRow::ReadPresent(std::string_view column, std::optional<std::vector<int>>& field) const {
    if (const std::optional<std::string_view> cell = PresentCell(column)) field = ListOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, int& field) const {
    if (const std::optional<std::string_view> cell = FilledCell(column)) field = IntOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, float& field) const {
    if (const std::optional<std::string_view> cell = FilledCell(column)) field = FloatOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, std::string& field) const {
    if (const std::optional<std::string_view> cell = FilledCell(column)) field = *cell;
}
// An empty cell leaves the optional untouched, so one that had no list still has none.
void ContentRow::ReadFilled(std::string_view column, std::optional<std::vector<int>>& field) const {
    if (const std::optional<std::string_view> cell = FilledCell(column)) field = ListOf(column, *cell);
}

void ContentRow::Fail(std::string_view column, std::string_view problem) const {
    std::string where = std::string(kLogTag) + std::string(table);
    if (row.line() >= 0) where += ": line " + std::to_string(row.line() + 1);
    throw TSVDataError(where + ", column " + std::string(column) + ": " + std::string(problem));
}
