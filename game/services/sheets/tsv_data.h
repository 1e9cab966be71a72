#pragma once
// The sheet-access module's reader of tab-separated sheet exports: a grid of
// cells, and rows keyed by the names of a descriptor line. This is the
// module's own reader; the game's content tables have theirs in game/data.
//
// Every row read from one text shares that text's column list, so a row holds
// only its cells; a row that gets a column of its own copies the list first.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexmo::GoogleDriveAccess {

class TSVData final {
public:
    class Row;
    using Matrix = std::vector<std::vector<std::string>>;

    static constexpr int DefaultDescriptorRowNumber = 2;
    static const std::vector<std::string_view> newlineChars;  // "\r\n" then "\n"

public:  // reading
    // descriptorRowNumber is 1-based, -1 for the default; below 1 otherwise
    // throws std::invalid_argument.
    [[nodiscard]] static TSVData GetDataFromTSVText(std::string_view text, int descriptorRowNumber = -1);
    // A file that cannot be opened or read throws std::runtime_error naming it.
    [[nodiscard]] static TSVData GetDataFromTSVFile(const std::filesystem::path& filePath,
                                                    int descriptorRowNumber = -1);
    // One array a line, each as wide as the first line: extra cells are
    // dropped, missing ones are empty texts.
    [[nodiscard]] static Matrix GetMatrixFromTSVText(std::string_view text);
    [[nodiscard]] static Matrix GetMatrixFromTSVFile(const std::filesystem::path& filePath);

public:  // the rows, in the order of the text
    // Outside 0 .. Count() - 1 throws std::out_of_range.
    [[nodiscard]] const Row& operator[](int index) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(rows.size()); }
    void Add(Row row);
    // The first row the predicate holds for, or none.
    [[nodiscard]] const Row* FindRow(const std::function<bool(const Row&)>& predicate) const;
    [[nodiscard]] auto begin() const noexcept { return rows.begin(); }
    [[nodiscard]] auto end() const noexcept { return rows.end(); }

    [[nodiscard]] static std::string GetTag() { return "[TSVData] "; }

private:
    std::vector<Row> rows;
};

class TSVData::Row final {
public:
    // The names of a row's columns, in order, with their places.
    struct NameHash {
        using is_transparent = void;
        [[nodiscard]] std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Columns {
        std::vector<std::string> names;
        std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> places;
    };
    class Iterator;

    Row() = default;
    explicit Row(std::shared_ptr<const Columns> columns);

public:  // queries
    // A column the row lacks throws std::out_of_range; callers that are not
    // sure use TryGetValue.
    [[nodiscard]] const std::string& operator[](std::string_view key) const;
    [[nodiscard]] bool TryGetValue(std::string_view key, std::string& value) const;
    [[nodiscard]] bool ContainsKey(std::string_view key) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(values.size()); }
    [[nodiscard]] Iterator begin() const noexcept;
    [[nodiscard]] Iterator end() const noexcept;

public:  // commands
    // A name already present throws std::invalid_argument.
    void Add(std::string key, std::string value);

public:  // debug texts
    [[nodiscard]] std::string DebugKeysString() const;
    [[nodiscard]] std::string DebugValsString() const;
    [[nodiscard]] std::string ToDebugString() const;
    [[nodiscard]] static std::string ToPrintableString(const std::vector<std::string>& list);

private:
    friend class TSVData;
    [[nodiscard]] const std::string* Find(std::string_view key) const;
    [[nodiscard]] const std::string& NameAt(std::size_t place) const { return columns->names[place]; }

    std::shared_ptr<const Columns> columns;  // never none once a column was added
    std::vector<std::string> values;         // values[i] belongs to columns->names[i]
};

// Walks a row's (name, text) pairs in column order.
class TSVData::Row::Iterator final {
public:
    using value_type = std::pair<const std::string&, const std::string&>;
    Iterator(const Row* row, std::size_t place) noexcept : row(row), place(place) {}
    [[nodiscard]] value_type operator*() const { return {row->NameAt(place), row->values[place]}; }
    Iterator& operator++() noexcept {
        ++place;
        return *this;
    }
    [[nodiscard]] bool operator==(const Iterator& other) const noexcept { return place == other.place; }

private:
    const Row* row;
    std::size_t place;
};

}  // namespace Vexmo::GoogleDriveAccess
