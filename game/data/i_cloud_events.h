#pragma once
// The component the native side of the cloud store talks back to by name, with
// one text argument. No game code creates it; nothing listens to its events.

#include <string>

#include "engine/core/component.h"
#include "game/core/event_delegate.h"

class iCloudEvents final : public engine::Component {
public:
    enum class NSUbiquitousKeyValueStoreChangeReason {
        NSUbiquitousKeyValueStoreServerChange = 0,
        NSUbiquitousKeyValueStoreInitialSyncChange = 1,
        NSUbiquitousKeyValueStoreQuotaViolationChange = 2,
        NSUbiquitousKeyValueStoreAccountChange = 3,
        Unknown = 4,
    };

public:  // called by name from native code
    void StorageChangedExternallyEventPasser(const std::string& message);
    void ChangedKeysEventPasser(const std::string& message);
    // "1" turns the cloud store on; any other text turns it off.
    void UseICloudResponse(const std::string& message);
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // events; the handler lists are swapped whole, so any thread may subscribe
    static inline EventExtensions::EventDelegate<NSUbiquitousKeyValueStoreChangeReason>
        storageChangedExternallyEvent;
    static inline EventExtensions::EventDelegate<std::string> changedKeysEvent;
    static inline EventExtensions::EventDelegate<bool> useICloudResponse;
};
