#include "game/data/content_row.h"

#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "game/data/table_check.h"

namespace {

constexpr std::string_view kLogTag = "[GameDataHolder] ";

[[nodiscard]] std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// A play load keeps the field when the header lacks the column; the start
// check refuses the table, since every row reads it.
const std::string* ContentRow::PresentCell(std::string_view column) const {
    const std::string* cell = row.Find(column);
    if (cell == nullptr && TableCheck::Active())
        Fail(column, "the header has no such column, and every row needs it");
    return cell;
}

bool ContentRow::Filled(std::string_view column) const noexcept {
    return FilledCell(column) != nullptr;
}

const std::string* ContentRow::FilledCell(std::string_view column) const noexcept {
    const std::string* cell = row.Find(column);
    return cell != nullptr && !cell->empty() ? cell : nullptr;
}

const std::string& ContentRow::Text(std::string_view column) const {
    const std::string* cell = row.Find(column);
    if (cell == nullptr) Fail(column, "the header has no such column");
    return *cell;
}

int ContentRow::Int(std::string_view column) const {
    return IntOf(column, Text(column));
}

float ContentRow::Float(std::string_view column) const {
    return FloatOf(column, Text(column));
}

int ContentRow::IntOf(std::string_view column, const std::string& cell) const {
    const std::optional<int> value = engine::TryParseInt(cell);
    if (!value) Fail(column, Quoted(cell) + " is not a whole number");
    return *value;
}

float ContentRow::FloatOf(std::string_view column, const std::string& cell) const {
    const std::optional<float> value = engine::TryParseFloat(cell);
    if (!value) Fail(column, Quoted(cell) + " is not a decimal number");
    return *value;
}

int ContentRow::PieceInt(std::string_view column, std::string_view piece, std::string_view cell) const {
    const std::optional<int> value = engine::TryParseInt(piece);
    if (!value) Fail(column, "the piece " + Quoted(piece) + " of " + Quoted(cell) + " is not a whole number");
    return *value;
}

std::vector<int> ContentRow::List(std::string_view column) const {
    return ListOf(column, Text(column));
}

std::vector<int> ContentRow::ListOf(std::string_view column, const std::string& cell) const {
    std::vector<int> values;
    for (const std::string& piece : engine::Split(cell, ';')) values.push_back(PieceInt(column, piece, cell));
    return values;
}

std::pair<int, int> ContentRow::Range(std::string_view column) const {
    const std::string& cell = Text(column);
    const std::vector<std::string> pieces = engine::Split(cell, ';');
    const int minimum = PieceInt(column, pieces[0], cell);
    // Pieces after the second are not read.
    const int maximum = pieces.size() > 1 ? PieceInt(column, pieces[1], cell) : minimum;
    return {minimum, maximum};
}

int ContentRow::MemberIndex(std::string_view column, const std::string_view* names, std::size_t count) const {
    const std::string& cell = Text(column);
    for (std::size_t i = 0; i < count; ++i) {
        if (cell == names[i]) return static_cast<int>(i);
    }
    // A number stands for the member of that number; one that names no member
    // would reach the game as a value no code handles.
    const std::optional<int> number = engine::TryParseInt(cell);
    if (number && *number >= 0 && static_cast<std::size_t>(*number) < count) return *number;
    std::string expected;
    for (std::size_t i = 0; i < count; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    Fail(column, Quoted(cell) + " names no member of " + expected);
}

// Each rule finds its cell once: a table's load looks up every column of every row.
void ContentRow::ReadPresent(std::string_view column, int& field) const {
    if (const std::string* cell = PresentCell(column)) field = IntOf(column, *cell);
}
void ContentRow::ReadPresent(std::string_view column, float& field) const {
    if (const std::string* cell = PresentCell(column)) field = FloatOf(column, *cell);
}
void ContentRow::ReadPresent(std::string_view column, bool& field) const {
    if (const std::string* cell = PresentCell(column)) field = IntOf(column, *cell) != 0;
}
void ContentRow::ReadPresent(std::string_view column, std::string& field) const {
    if (const std::string* cell = PresentCell(column)) field = *cell;
}
void ContentRow::ReadPresent(std::string_view column, std::optional<std::vector<int>>& field) const {
    if (const std::string* cell = PresentCell(column)) field = ListOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, int& field) const {
    if (const std::string* cell = FilledCell(column)) field = IntOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, float& field) const {
    if (const std::string* cell = FilledCell(column)) field = FloatOf(column, *cell);
}
void ContentRow::ReadFilled(std::string_view column, std::string& field) const {
    if (const std::string* cell = FilledCell(column)) field = *cell;
}
void ContentRow::ReadFilled(std::string_view column, std::optional<std::vector<int>>& field) const {
    if (const std::string* cell = FilledCell(column)) field = ListOf(column, *cell);
}

void ContentRow::Fail(std::string_view column, std::string_view problem) const {
    std::string where = std::string(kLogTag) + std::string(table);
    if (row.line() >= 0) where += ": line " + std::to_string(row.line() + 1);
    throw TSVDataError(where + ", column " + std::string(column) + ": " + std::string(problem));
}
