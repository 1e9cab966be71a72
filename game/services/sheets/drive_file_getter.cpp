/*
 * Sends the file-list GET through the shared Requester as an AuthorizedRequest and passes the
 * caller's two callbacks straight on. The reply handlers stand apart from that path: GetFileList
 * does not call them, so a caller that wants the reply checked hands it to FileListCompleted
 * itself.
 */
#include "game/services/sheets/drive_file_getter.h"

#include <utility>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/services/sheets/authorized_request.h"
#include "game/services/sheets/requester.h"
#include "game/services/sheets/sheet_access_settings.h"

namespace Vexmo::GoogleDriveAccess {

static const StaticReset kReset{"DriveFileGetter", &MonoSingleton<DriveFileGetter>::ResetForTesting};

std::string DriveFileGetter::GetFilesUrl() {
    return SheetAccessSettings::Current().FilesUrl();
}

void DriveFileGetter::GetFileList(TextCallback OnComplete, TextCallback OnFailure) {
    if (Requester* requester = Requester::Instance())
        requester->StartRequest<AuthorizedRequest>(GetFilesUrl(), std::move(OnComplete), std::move(OnFailure),
                                                   nullptr);
}

void DriveFileGetter::FileListCompleted(const std::string& response) {
    try {
        // The parse runs for its checks alone: a JsonError becomes a warning, while another type
        // of exception would pass on to the caller.
        [[maybe_unused]] const FileList list = FileList::FromJson(response);
    } catch (const engine::JsonError& error) {
        engine::LogWarning(GetTag() + "Cannot read the file list: " + error.what());
    }
}

void DriveFileGetter::FileListFailed(const std::string& /*error*/) {}

}  // namespace Vexmo::GoogleDriveAccess
