#pragma once
// One spreadsheet sheet the sheet-access module knows: its names, the drive
// id of its document, its sheet id, its last change as last seen, the line of
// its column names and the state of a local copy. Nothing here writes the
// copy's fields; they are for a sheet downloader.

#include <optional>
#include <string>

#include "engine/base/date_time.h"

namespace Vexmo::GoogleDriveAccess {

enum class FileUpdateStatus { Ready = 0, Working = 1, Error = 2 };

class TSVFile final {
public:
    TSVFile() = default;
    TSVFile(std::string internalName, std::string id, std::string gid);

    // "[TSVFile: displayName=.., internalName=.., id=.., gid=.., modifiedDate=..]",
    // an absent date as an empty text.
    [[nodiscard]] std::string ToString() const;

    std::string displayName = " ";
    std::string internalName = " ";
    std::string id = " ";
    std::string gid = " ";
    std::optional<engine::DateTime> modifiedDate;
    int descriptorRow = -1;  // 1-based line of the column names; -1 for the reader's default
    FileUpdateStatus status = FileUpdateStatus::Ready;
    float progress = 0;
    bool isCached = false;
};

}  // namespace Vexmo::GoogleDriveAccess
