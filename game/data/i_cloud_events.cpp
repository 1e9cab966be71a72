/*
 * Turns text messages from the native side into typed events and, for the answer on using the
 * cloud store, into stored settings and the DistributedPrefs switch. DeclareMethods ties the three
 * handlers to the names they are called by.
 */
#include "game/data/i_cloud_events.h"

#include "engine/app/prefs.h"
#include "game/core/global.h"
#include "game/data/distributed_prefs.h"

void iCloudEvents::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("StorageChangedExternallyEventPasser", &iCloudEvents::StorageChangedExternallyEventPasser);
    table.Add("ChangedKeysEventPasser", &iCloudEvents::ChangedKeysEventPasser);
    table.Add("UseICloudResponse", &iCloudEvents::UseICloudResponse);
}

void iCloudEvents::StorageChangedExternallyEventPasser(const std::string& message) {
    using Reason = NSUbiquitousKeyValueStoreChangeReason;
    // The native texts are matched exactly: another letter case is Unknown.
    Reason reason = Reason::Unknown;
    if (message == "serverchange")
        reason = Reason::NSUbiquitousKeyValueStoreServerChange;
    else if (message == "initialsync")
        reason = Reason::NSUbiquitousKeyValueStoreInitialSyncChange;
    else if (message == "quotaviolation")
        reason = Reason::NSUbiquitousKeyValueStoreQuotaViolationChange;
    else if (message == "accountchange")
        reason = Reason::NSUbiquitousKeyValueStoreAccountChange;
    Fire(storageChangedExternallyEvent, reason);
}

void iCloudEvents::ChangedKeysEventPasser(const std::string& message) {
    Fire(changedKeysEvent, message);
}

void iCloudEvents::UseICloudResponse(const std::string& message) {
    const bool isEnabled = message == "1";
    if (isEnabled) {
        engine::Prefs::SetInt("iCloudEnabled", 1);
        DistributedPrefs::useDistributedStorage = true;
        DistributedPrefs::Init();
    } else {
        // Off is stored as 2 rather than 0, which keeps a refusal apart from a setting read with a
        // default of 0.
        engine::Prefs::SetInt("iCloudEnabled", 2);
        DistributedPrefs::useDistributedStorage = false;
        engine::Prefs::SetInt("iCloudReady", 1);
    }
    // Fired once the settings and the storage switch hold the new choice, so a handler reads them
    // up to date; iCloudClosed turns true only afterwards.
    Fire(useICloudResponse, isEnabled);
    Global::iCloudClosed = true;
}
