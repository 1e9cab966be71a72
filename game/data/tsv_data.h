#pragma once
// The tab-separated tables: every content table, translation table and tuning
// table is read into rows, each a dictionary from column name to cell text.
//
// Format: lines end at "\r\n" or "\n" (a lone "\r" stays in the cell); cells
// end at tabs, with no quoting. The first line's cell count is the table's
// width W: every line keeps its first W cells and a shorter line fails the
// read; one final line break is no line of its own. The caller names
// the header line and the first data line. A data line whose first cell is
// "#IGNORE" is skipped and one whose first cell is "#EOF" ends the table. A
// header cell that is empty or "#IGNORE" names no column; of two equal names
// the leftmost counts. Backslash-n in a cell becomes a line break.
//
// A table keeps its text once: its cells are views into it, and only a cell
// whose backslash-n became a line break holds its own copy. A row keeps its
// table's text alive, so a row copied out of a table stays readable.
//
// Bad content raises TSVDataError naming the table, the line and the column,
// both counted from 1 as an editor shows them (the readers' arguments count
// lines from 0).

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TSVDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSVData {
public:
    // One row: a dictionary from column name to cell text, holding an entry for
    // every column the header names. Rows of one table share their column names
    // and their cells' text; a view a row gives stays valid while any row of
    // its table (or a copy of one) lives.
    class Row {
    public:
        Row() = default;

    public:  // queries
        // None when the header does not name the column.
        [[nodiscard]] std::optional<std::string_view> Find(std::string_view column) const noexcept;
        [[nodiscard]] bool ContainsKey(std::string_view column) const noexcept {
            return IndexOf(column) >= 0;
        }
        bool TryGetValue(std::string_view column, std::string& value) const;
        // A column the header does not name is the row dictionary's missing-key
        // error (std::out_of_range), naming the table and the line.
        [[nodiscard]] std::string_view operator[](std::string_view column) const;
        [[nodiscard]] int Count() const noexcept;
        // The line of the text it was read from, from 0; -1 for a row made by code.
        [[nodiscard]] int line() const noexcept { return sourceLine; }
        // The slots of the column index visited while the table's header was
        // read: the work a wide header costs, which grows with its width alone.
        [[nodiscard]] std::size_t headerIndexProbes() const noexcept;

    public:  // by position, for a reader that finds a table's columns once
        // The column's position among the names the header gives, -1 when it names none.
        [[nodiscard]] int PositionOf(std::string_view column) const noexcept { return IndexOf(column); }
        // A position PositionOf gave for a row with the same header.
        [[nodiscard]] std::string_view NameAt(int position) const noexcept;
        [[nodiscard]] std::string_view CellAt(int position) const noexcept;
        // The rows of one table share it; a row Add changed has one of its own.
        [[nodiscard]] const void* header() const noexcept { return columns.get(); }

    public:  // commands
        // A column already present throws std::invalid_argument.
        void Add(std::string column, std::string cell);

    private:
        friend class TSVData;
        struct Columns;
        struct Cells;

        Row(std::shared_ptr<Columns> sharedColumns, std::shared_ptr<Cells> sharedCells, std::size_t first,
            int lineIndex) noexcept;
        [[nodiscard]] int IndexOf(std::string_view column) const noexcept;

        std::shared_ptr<Columns> columns;  // shared by the rows of one table; copied before a change
        std::shared_ptr<Cells> cells;      // likewise: the table's text and every row's cell views
        std::size_t firstCell = 0;         // cells->views[firstCell + i] belongs to columns->names[i]
        int sourceLine = -1;
    };

    using Matrix = std::vector<std::vector<std::string>>;

    static constexpr std::array<std::string_view, 2> newlineChars{"\r\n", "\n"};
    static constexpr std::string_view kLogTag = "[TSVData] ";

public:  // readers; `source` names the table in errors
    // Every line as its first W cells, header and marker lines included.
    [[nodiscard]] static Matrix GetMatrixFromTSVText(std::string_view text, std::string_view source = "text");
    [[nodiscard]] static Matrix GetMatrixFromTSVFile(const std::filesystem::path& filePath);
    // An empty table when dataCount is not below the line count (the header is
    // then not looked at); every line must still be W cells wide.
    [[nodiscard]] static TSVData GetDataFromTSVText(std::string_view text, int descriptorRowNo, int dataCount,
                                                    std::string_view source = "text");
    [[nodiscard]] static TSVData GetDataFromTSVTextTranslation(std::string_view text, int descriptorRowNo,
                                                               int dataCount,
                                                               std::string_view source = "text");
    // Built-in text resources, named by the path without ".txt": header on
    // line 1, data from line 2. A missing resource throws TSVDataError.
    [[nodiscard]] static TSVData GetDataFromTSVFile(std::string_view filePath);
    [[nodiscard]] static TSVData GetDataFromTSVFileCustom(std::string_view filePath, int descriptorRowNo,
                                                          int dataCount);
    [[nodiscard]] static TSVData GetDataFromTSVFileTranslation(std::string_view filePath, int descriptorRowNo,
                                                               int dataCount);
    // GetDataFromTSVFileCustom whose rows hold only the named columns (those
    // the header names): every line is read and checked as for the whole
    // table, and fails alike, but only those cells are copied.
    [[nodiscard]] static TSVData GetColumnsFromTSVFile(std::string_view filePath, int descriptorRowNo,
                                                       int dataCount,
                                                       std::span<const std::string_view> keptColumns);

    // A data row of VisitColumnsFromTSVFile: `cells[i]` is the cell of the
    // i-th kept column, none where the header does not name it, its
    // backslash-n already a line break; `line` counts from 0. The views hold
    // until the visit returns.
    using RowVisit = std::function<void(int line, std::span<const std::optional<std::string_view>> cells)>;
    // GetColumnsFromTSVFile without the table: each data row is handed to
    // `visit` as it is read. Every line is checked as for the table and fails
    // alike; a table without a row fails after its last line, as the table would.
    static void VisitColumnsFromTSVFile(std::string_view filePath, int descriptorRowNo, int dataCount,
                                        std::span<const std::string_view> keptColumns, const RowVisit& visit);

public:  // rows
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(rows.size()); }
    // A position outside the table throws std::out_of_range.
    [[nodiscard]] const Row& operator[](int rowIndex) const;
    [[nodiscard]] const std::vector<Row>& list() const noexcept { return rows; }
    void Add(Row rowDict) { rows.push_back(std::move(rowDict)); }

private:
    // GetDataFromTSVText of a text the table then keeps; no kept columns: every column.
    [[nodiscard]] static TSVData ReadRows(std::string text, int descriptorRowNo, int dataCount,
                                          std::string_view source,
                                          std::span<const std::string_view> keptColumns);
    [[nodiscard]] static TSVData ReadResource(std::string_view filePath, int descriptorRowNo, int dataCount,
                                              std::span<const std::string_view> keptColumns);

    std::vector<Row> rows;
};
