#pragma once
// The start check's reading of the content tables: stricter than a load in
// play, which keeps a field whose column the header lacks and takes a text
// without rows as an empty table. While a check runs, a table without data
// rows and a row without a column its loader reads for every row are faults,
// so content that would load as zeros (every shot doing no damage) or as
// nothing (a tutorial that never starts) stops the program at start instead.

class TableCheck {
public:
    TableCheck() noexcept;
    ~TableCheck();
    TableCheck(const TableCheck&) = delete;
    TableCheck& operator=(const TableCheck&) = delete;

    // A check is running on this thread.
    [[nodiscard]] static bool Active() noexcept;
};
