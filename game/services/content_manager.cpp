/*
 * Keeps texts as files and, in the stored settings under each content id, the file name and key
 * needed to read them back. SaveContent and LoadContent are two halves of one path and must agree
 * on the suffixes, on ContentFile and on what IsGiven counts as a key. GetContent waits on a web
 * request and ends in DownloadedContent or Error. Requests, saves and errors all report through
 * the one ContentUpdated event, which carries just the id.
 */
#include "game/services/content_manager.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/ref.h"
#include "game/core/static_reset.h"
#include "game/data/milestone_content_manager.h"
#include "game/data/stored_text_file.h"
#include "game/data/text_file.h"
#include "game/services/des_encryption.h"
#include "game/services/swrve_manager.h"

namespace {

// Filled by the first Instance() call that finds a component; a null result is not kept, so the
// next call looks again.
engine::Ref<ContentManager> instance;

// The setting's key is the id and suffix joined without a separator: id "news" with kNameSuffix
// reads "newsname".
[[nodiscard]] std::string Stored(const std::string& resourceId, std::string_view suffix,
                                 std::string_view defaultValue = "") {
    return engine::Prefs::GetString(resourceId + std::string(suffix), defaultValue);
}

// A key or name of "null" is what an absent text was stored as.
[[nodiscard]] bool IsGiven(const std::string& text) {
    return !text.empty() && text != "null";
}

// Refuses by throwing, and the callers differ: SaveContent lets the exception out, LoadContent
// turns it into a logged warning and an empty text.
[[nodiscard]] std::filesystem::path ContentFile(const std::string& name) {
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty())
        throw std::runtime_error(std::string(ContentManager::kLogTag) + "no persistent data folder");
    // The base name itself: an empty one would make the file ".txt", which no load finds.
    RequirePlainFileName(name, ContentManager::kLogTag);
    return std::filesystem::path(folder) / (name + ".txt");
}

}  // namespace

ContentManager* ContentManager::Instance() {
    if (instance) return instance.Get();
    SWRVEManager* host = SWRVEManager::instance.Get();
    if (host == nullptr) host = SWRVEManager::CreateFromResource();
    if (host != nullptr) instance = host->contentManager;
    return instance.Get();
}

void ContentManager::ResetForTesting() {
    instance = {};
    // Subscribers go too, so whoever listens must subscribe again after a reset.
    ContentUpdated.Clear();
}

// ---- commands ----

void ContentManager::DownloadContent(const std::string& resourceId) {
    // The address and version would lead a download; there is none to lead.
    (void)Stored(resourceId, kUrlSuffix);
    (void)Stored(resourceId, kVersionSuffix, kVersionDefault);
    Announce(resourceId);
}

void ContentManager::ForcedDownloadContent(const std::string& resourceId) {
    DownloadContent(resourceId);
}

// The request is taken by value, so the coroutine owns it across its suspensions.
engine::Routine ContentManager::GetContent(std::unique_ptr<engine::WebRequest> request,
                                           std::string resourceId) {
    co_await engine::NextFrame{};
    auto arrived = std::make_shared<bool>(false);
    engine::Routine wait = MilestoneContentManager::DownloadWait(*request, arrived);
    co_await wait;
    // False covers two endings, told apart below: a request that is done has its own error text,
    // one that is not done has stalled.
    if (*arrived) {
        DownloadedContent(request->text(), resourceId);
    } else {
        Error(resourceId, request->isDone() ? request->error() : "the download stalled");
    }
    // Comes last because the text and the error are read from the request above.
    request->Dispose();
}

void ContentManager::SaveContent(const std::string& name, const std::string& publicKey,
                                 const std::string& content, const std::string& resourceId) {
    // Resolved before anything is written, so a refused name leaves both file and settings as they
    // were.
    const std::filesystem::path file = ContentFile(name);
    const bool enciphered = IsGiven(publicKey);
    // The file goes before the settings: if writing throws, the stored name and key are still
    // those of the earlier save.
    StoreTextFile(file, enciphered ? DESEncryption::Encrypt(content, publicKey) : content);
    engine::Prefs::SetString(resourceId + std::string(kNameSuffix), name);
    const std::string keyKey = resourceId + std::string(kPublicKeySuffix);
    if (enciphered) {
        engine::Prefs::SetString(keyKey, publicKey);
    } else if (engine::Prefs::HasKey(keyKey)) {
        // The key of an earlier enciphered copy would make the plain file unreadable.
        engine::Prefs::SetString(keyKey, "");
    }
    // Announced last, so a listener that loads the id finds the new name and key.
    Announce(resourceId);
}

void ContentManager::Error(const std::string& resourceId, const std::string& /*message*/) {
    // The same event as after a save, so a listener learns the outcome only by loading the id.
    Announce(resourceId);
}

void ContentManager::Announce(const std::string& resourceId) {
    ContentUpdated.Fire(resourceId);
}

// ---- queries ----

std::string ContentManager::LoadContent(const std::string& resourceId) {
    const std::string name = Stored(resourceId, kNameSuffix, resourceId);
    if (!IsGiven(name)) return "";
    std::filesystem::path file;
    // Two exception types can arrive, runtime_error for a missing folder and invalid_argument for
    // a bad name, hence the catch of their common base.
    try {
        file = ContentFile(name);
    } catch (const std::exception& refused) {
        engine::LogWarning(std::string(kLogTag) + refused.what());
        return "";
    }
    std::error_code ignored;
    // The error_code overload does not throw on a file system error; that counts as no file, and
    // neither case is logged.
    if (!std::filesystem::is_regular_file(file, ignored)) return "";
    std::string text;
    try {
        text = ReadTextFile(file);
    } catch (const std::runtime_error& unreadable) {
        engine::LogWarning(std::string(kLogTag) + unreadable.what());
        return "";
    }
    const std::string password = Stored(resourceId, kPublicKeySuffix);
    // Content saved without a password is the plain text itself.
    if (!IsGiven(password)) return text;
    std::string plain;
    // An empty result is therefore ambiguous: a failed decipherment or a text that was saved
    // empty.
    return DESEncryption::TryDecrypt(text, password, plain) ? plain : "";
}

static const StaticReset kReset{"ContentManager", &ContentManager::ResetForTesting};
