/*
 * Builds a sheet record from its names and ids, and prints it for debugging.
 */
#include "game/services/sheets/tsv_file.h"

#include <utility>

#include "engine/base/format.h"

namespace Vexmo::GoogleDriveAccess {

// displayName is declared before internalName, so it is initialised first and copies the parameter
// before it is moved. Swapping the members would break this.
TSVFile::TSVFile(std::string internalName, std::string id, std::string gid)
    : displayName(internalName),
      internalName(std::move(internalName)),
      id(std::move(id)),
      gid(std::move(gid)) {}

std::string TSVFile::ToString() const {
    const std::string date = modifiedDate ? engine::Format("{0}", *modifiedDate) : std::string();
    return engine::Format("[TSVFile: displayName={0}, internalName={1}, id={2}, gid={3}, modifiedDate={4}]",
                          displayName, internalName, id, gid, date);
}

}  // namespace Vexmo::GoogleDriveAccess
