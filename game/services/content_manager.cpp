#include "game/services/content_manager.h"

#include "engine/core/ref.h"
#include "game/core/static_reset.h"
#include "game/services/swrve_manager.h"

namespace {

engine::Ref<ContentManager> instance;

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
}

static const StaticReset kReset{"ContentManager", &ContentManager::ResetForTesting};
