#pragma once
// Asks the cloud drive for its file list (the endpoint without a query: the
// first page, handed over as it came) with an authorised request. One
// instance, on the object ".DriveFileGetter".

#include <string>

#include "game/core/mono_singleton.h"
#include "game/services/sheets/drive_file_list.h"
#include "game/services/sheets/request.h"

namespace Vexmo::GoogleDriveAccess {

class DriveFileGetter final : public MonoSingleton<DriveFileGetter> {
public:
    // The settings' API host + "/drive/v2/files".
    [[nodiscard]] static std::string GetFilesUrl();

    // OnComplete gets the reply's JSON text as it came.
    void GetFileList(TextCallback OnComplete, TextCallback OnFailure);
    // Reads the reply and keeps nothing; a reply it cannot read is logged.
    void FileListCompleted(const std::string& response);
    void FileListFailed(const std::string& error);
};

}  // namespace Vexmo::GoogleDriveAccess
