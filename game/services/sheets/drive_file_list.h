#pragma once
// The records of the drive's file-list reply (API version 2), read by member
// name; members the records do not name are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"

namespace Vexmo::GoogleDriveAccess {

class File final {
public:
    static constexpr std::string_view kFolderMimeType = "application/vnd.google-apps.folder";

    [[nodiscard]] bool IsFolder() const noexcept { return mimeType == kFolderMimeType; }
    // "[File: kind=.., title=..]"
    [[nodiscard]] std::string ToString() const;

    std::string id;
    std::string kind;
    std::string title;
    std::string mimeType;
    engine::DateTime modifiedDate;  // UTC
};

class FileList final {
public:
    // A reply that is not a JSON object throws engine::JsonError; a
    // modifiedDate that is not an RFC 3339 date-time is one too.
    [[nodiscard]] static FileList FromJson(std::string_view json);
    // The entries' printed forms as a printable list.
    [[nodiscard]] std::string ToString() const;

    std::string kind;
    std::vector<File> items;
};

}  // namespace Vexmo::GoogleDriveAccess
