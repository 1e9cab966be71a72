/*
 * Requests each listed content id from the content manager and can wait until the updates have
 * been announced. LoadContents sets contentToLoad to the number of ids and the ContentUpdated
 * handler lowers it, so the wait depends on the subscription made in OnFirstFrame. UpdateContent
 * sends the same requests without waiting.
 */
#include "game/services/ab_test_manager.h"

#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_manager.h"

void ABTestManager::OnFirstFrame() {
    instance = engine::Ref<ABTestManager>(this);
    engine::DontDestroyOnLoad(gameObject());
    ContentManager::ContentUpdated.Add(*this, &ABTestManager::OnContentUpdated);
}

void ABTestManager::OnRemoved() {
    ContentManager::ContentUpdated.Remove(*this, &ABTestManager::OnContentUpdated);
}

ABTestManager* ABTestManager::Instance() {
    // Until OnFirstFrame has published the instance, the component is reached through its holder,
    // which is created on demand. The result is null when no holder can be made.
    if (instance) return instance.Get();
    SWRVEManager* host = SWRVEManager::instance.Get();
    if (host == nullptr) host = SWRVEManager::CreateFromResource();
    return host != nullptr ? host->abTestManager.Get() : nullptr;
}

void ABTestManager::ResetForTesting() {
    instance = {};
    contentsIds = {"BOUNTIES"};
}

void ABTestManager::UpdateContent() {
    ContentManager* content = ContentManager::Instance();
    if (content == nullptr) return;
    for (const std::string& id : contentsIds) content->DownloadContent(id);
}

engine::Routine ABTestManager::LoadContents() {
    co_await engine::NextFrame{};
    // A copy: the list may change while the routine waits.
    const std::vector<std::string> ids = contentsIds;
    // Set before the first request, so an announcement that arrives while later ids are still
    // being requested is counted.
    contentToLoad = static_cast<int>(ids.size());
    for (const std::string& id : ids) {
        if (ContentManager* content = ContentManager::Instance()) content->DownloadContent(id);
        co_await engine::NextFrame{};
    }
    while (contentToLoad >= 1) co_await engine::NextFrame{};
    co_await engine::WaitSeconds(kSettleSeconds);
}

engine::Routine ABTestManager::ForcedLoadContents() {
    engine::Routine load = LoadContents();
    co_await load;
}

void ABTestManager::UpdateContentInRun() {
    (void)StartRoutine(ForcedLoadContents());
}

void ABTestManager::UpdateContentNow() {
    if (ABTestManager* manager = instance.Get()) manager->UpdateContentInRun();
}

void ABTestManager::OnContentUpdated(std::string /*resourceId*/) {
    // The id is not compared with the list, so updates outside a load can take the count below 0.
    // LoadContents starts it afresh and waits only while it is at least 1.
    contentToLoad -= 1;
}

static const StaticReset kReset{"ABTestManager", &ABTestManager::ResetForTesting};
