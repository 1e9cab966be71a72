/*
 * Turns presses of the action button into events that carry the followed bundle's id. The button
 * holds a method name as text, so its strings must match those in the base's method table.
 */
#include "game/loading/bundles/download_assistant.h"

namespace Vexmo::AssetBundles {

void DownloadAssistant::SetButtonDownload() {
    actionBtn = {"#Download#", "UserDownload"};
}

void DownloadAssistant::SetButtonCancel() {
    actionBtn = {"#Cancel#", "CancelDownload"};
}

void DownloadAssistant::CancelDownload() {
    processing = false;
    cancelDL.Fire(FollowedId());
    currentDownloadBundle.reset();
}

void DownloadAssistant::UserDownload() {
    userDL.Fire(FollowedId());
}

std::string DownloadAssistant::FollowedId() const {
    return currentDownloadBundle ? currentDownloadBundle->id : "";
}

}  // namespace Vexmo::AssetBundles
