#pragma once
// The remote-content service on the "SWRVE" holder object. Per content id it
// keeps, in the stored settings, where the content would be fetched
// (id + "DefaultContentUrl", default empty), its version (id +
// "ContentVersion", default "1.0"), the base name of its file (id + "name")
// and the password of an enciphered file (id + "publicKey", empty: plain).
// The file is that base name + ".txt" in the persistent data folder; only a
// plain name is used, so no stored name can reach outside the folder. No
// download happens: asking for an id announces it at once through
// ContentUpdated.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/web/web_request.h"
#include "game/core/event_delegate.h"

class ContentManager final : public engine::Component {
public:  // the instance: the holder's, made with it on first use; none only when the holder lacks one
    [[nodiscard]] static ContentManager* Instance();
    static void ResetForTesting();

public:  // commands
    // Both read the id's stored address and version, which go no further, and announce the id.
    void DownloadContent(const std::string& resourceId);
    void ForcedDownloadContent(const std::string& resourceId);
    // Follows a sent request: checked every 0.1 s, with a budget of 5 s of
    // frame time that any newly received byte refills. A stalled or failed
    // request goes to Error; an arrived text to DownloadedContent.
    engine::Routine GetContent(std::unique_ptr<engine::WebRequest> request, std::string resourceId);
    void DownloadedContent(const std::string& /*content*/, const std::string& /*resourceId*/) {}
    // Stores the file name and, unless publicKey is empty or "null", the key,
    // enciphering the content with it (a plain copy clears the key of an
    // earlier enciphered one); writes the file whole, then announces the id. A name that is not plain throws
    // std::invalid_argument, a file that cannot be written std::runtime_error, with the settings unchanged.
    void SaveContent(const std::string& name, const std::string& publicKey, const std::string& content,
                     const std::string& resourceId);
    // Announces the id; the message is not used.
    void Error(const std::string& resourceId, const std::string& message);

public:  // queries
    // The stored content: deciphered when it was saved with a password, as it
    // is when it was saved without one. Empty for a missing file, an
    // undecipherable one or a stored name that is not plain. An id never
    // saved looks for a file named after itself.
    [[nodiscard]] static std::string LoadContent(const std::string& resourceId);

public:  // the announcement of a content id
    static inline EventExtensions::EventDelegate<std::string> ContentUpdated;

public:  // stored-setting suffixes and defaults
    static constexpr std::string_view kUrlSuffix = "DefaultContentUrl";
    static constexpr std::string_view kVersionSuffix = "ContentVersion";
    static constexpr std::string_view kVersionDefault = "1.0";
    static constexpr std::string_view kNameSuffix = "name";
    static constexpr std::string_view kPublicKeySuffix = "publicKey";
    static constexpr std::string_view kLogTag = "[ContentManager] ";

private:
    static void Announce(const std::string& resourceId);
};
