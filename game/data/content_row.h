#pragma once
// One row of a content table, read by the rules every table loader shares.
// A cell that does not read as its column needs is bad content: it throws
// TSVDataError naming the table, the line (from 1, as an editor shows it) and
// the column, and the load stops there.
//
// Read rules: "present" columns are read whenever the header names them (an
// empty cell is then an error for a number); "filled" columns only when the
// header names them and the cell is not empty; otherwise the field keeps its
// value. Numbers are invariant: blanks around them are allowed, the point is
// the decimal separator. A list is ";"-separated whole numbers, every piece
// filled; a range is a list of which the first piece is the minimum and the
// second, when there is one, the maximum.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/content_dictionary.h"
#include "game/data/tsv_data.h"

// Where a table's reader found its columns, in the order it asks for them.
// A reader asks for the same columns in the same order in every row, so from
// the second row on a look-up compares the name with the one found at that
// step, where finding it by name hashed it and probed the header's index for
// every cell. A name that differs there (a reader that takes another branch)
// is found by name as before and takes that step's place.
class ColumnPositions {
public:
    void StartRow(const TSVData::Row& row) noexcept {
        if (row.header() != header) {
            header = row.header();
            steps.clear();
        }
        next = 0;
    }
    // The cell when the row's header names the column, else none.
    [[nodiscard]] std::optional<std::string_view> Find(const TSVData::Row& row, std::string_view column);

private:
    struct Step {
        int position = -1;
        std::string absent;  // the name asked for, when the header has no such column
    };
    [[nodiscard]] static Step Resolve(const TSVData::Row& row, std::string_view column);

    const void* header = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
};

class ContentRow {
public:
    ContentRow(const TSVData::Row& row, std::string_view table) noexcept : row(row), table(table) {}
    // Reads the row's cells through the positions found in the rows before it.
    ContentRow(const TSVData::Row& row, std::string_view table, ColumnPositions& positions) noexcept
        : row(row), table(table), positions(&positions) {
        positions.StartRow(row);
    }

public:  // the row
    // The header names the column.
    [[nodiscard]] bool Present(std::string_view column) const { return Find(column).has_value(); }
    // The header names the column and the cell is not empty.
    [[nodiscard]] bool Filled(std::string_view column) const;
    // A row without entries (its header names no column) is skipped by every loader.
    [[nodiscard]] bool IsEmpty() const noexcept { return row.Count() == 0; }

public:  // cells; a column the header lacks is an error
    // A view into the table's text: valid while the table's rows live.
    [[nodiscard]] std::string_view Text(std::string_view column) const;
    [[nodiscard]] int Int(std::string_view column) const;
    [[nodiscard]] float Float(std::string_view column) const;
    [[nodiscard]] std::vector<int> List(std::string_view column) const;
    [[nodiscard]] std::pair<int, int> Range(std::string_view column) const;
    // The member whose name (exact case) or number the cell holds; names[i]
    // is the member of number i.
    template <class E, std::size_t N>
    [[nodiscard]] E Member(std::string_view column, const std::array<std::string_view, N>& names) const {
        return static_cast<E>(MemberIndex(column, names.data(), N));
    }

public:  // the same reads of a cell already found, for a reader that looks a column up once a row
    // The cell when the header names the column, else none.
    [[nodiscard]] std::optional<std::string_view> Cell(std::string_view column) const { return Find(column); }
    // The cell when the header names the column and it is not empty, else none.
    [[nodiscard]] std::optional<std::string_view> FilledCell(std::string_view column) const;
    [[nodiscard]] int IntOf(std::string_view column, std::string_view cell) const;
    [[nodiscard]] float FloatOf(std::string_view column, std::string_view cell) const;
    [[nodiscard]] std::vector<int> ListOf(std::string_view column, std::string_view cell) const;
    [[nodiscard]] std::pair<int, int> RangeOf(std::string_view column, std::string_view cell) const;
    template <class E, std::size_t N>
    [[nodiscard]] E MemberOf(std::string_view column, std::string_view cell,
                             const std::array<std::string_view, N>& names) const {
        return static_cast<E>(MemberIndexOf(column, cell, names.data(), N));
    }

public:  // the read rules, by the field's type; a flag is a whole number, true when not 0
    void ReadPresent(std::string_view column, int& field) const;
    void ReadPresent(std::string_view column, float& field) const;
    void ReadPresent(std::string_view column, bool& field) const;
    void ReadPresent(std::string_view column, std::string& field) const;
    void ReadPresent(std::string_view column, std::optional<std::vector<int>>& field) const;
    void ReadFilled(std::string_view column, int& field) const;
    void ReadFilled(std::string_view column, float& field) const;
    void ReadFilled(std::string_view column, std::string& field) const;
    void ReadFilled(std::string_view column, std::optional<std::vector<int>>& field) const;

public:  // adding the row's record
    // A key already in the dictionary is an error naming the key column.
    template <class K, class V>
    void AddTo(ContentDictionary<K, V>& dictionary, K key, V record, std::string_view keyColumn) const {
        if (dictionary.ContainsKey(key)) {
            if constexpr (std::is_same_v<K, std::string>) {
                Fail(keyColumn, "the key \"" + key + "\" is already in the table");
            } else {
                Fail(keyColumn, "the key " + std::to_string(key) + " is already in the table");
            }
        }
        dictionary.Add(std::move(key), std::move(record));
    }

public:  // errors
    // "<tag><table>: line <n>, column <column>: <problem>"
    [[noreturn]] void Fail(std::string_view column, std::string_view problem) const;

private:
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view column) const {
        return positions != nullptr ? positions->Find(row, column) : row.Find(column);
    }
    [[nodiscard]] std::optional<std::string_view> PresentCell(std::string_view column) const;
    [[nodiscard]] int PieceInt(std::string_view column, std::string_view piece, std::string_view cell) const;
    [[nodiscard]] int MemberIndex(std::string_view column, const std::string_view* names,
                                  std::size_t count) const {
        return MemberIndexOf(column, Text(column), names, count);
    }
    [[nodiscard]] int MemberIndexOf(std::string_view column, std::string_view cell,
                                    const std::string_view* names, std::size_t count) const;

    const TSVData::Row& row;
    std::string_view table;                // the resource path, for errors
    ColumnPositions* positions = nullptr;  // none: every cell found by name
};

// Calls `each` with every row of the table that has entries, in order.
template <class Each>
void ForEachContentRow(const TSVData& rows, std::string_view table, Each&& each) {
    ColumnPositions positions;
    for (const TSVData::Row& cells : rows.list()) {
        const ContentRow row(cells, table, positions);
        if (!row.IsEmpty()) each(row);
    }
}

// Clears the dictionary and fills it with the record `read` makes of each row,
// under the key `key` takes from that record (a field or a function of it); a
// repeated key is an error naming `keyColumn`. Rows added before a failing row
// stay.
template <class K, class V, class Read, class Key>
void LoadContentTable(const TSVData& rows, std::string_view table, ContentDictionary<K, V>& dictionary,
                      std::string_view keyColumn, Read&& read, Key key) {
    dictionary.Clear();
    ForEachContentRow(rows, table, [&](const ContentRow& row) {
        V record = read(row);
        K id = std::invoke(key, record);
        row.AddTo(dictionary, std::move(id), std::move(record), keyColumn);
    });
}
