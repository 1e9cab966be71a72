/*
 * Sets the resource root before running the registrations, so a builder that loads a file already
 * finds the chosen folder.
 */
#include "content/code/content_pack.h"

#include "content/code/content_registration.h"
#include "engine/core/resources.h"

namespace content {

std::filesystem::path DefaultContentFolder() {
    return HUNT_CONTENT_DIR;
}

void RegisterContent(const std::filesystem::path& folder) {
    engine::Resources::SetContentRoot(folder);
    RunContentRegistrations();
}

}  // namespace content
