#include "game/ads/ad_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/device.h"
#include "game/core/static_reset.h"
#include "game/data/parameter_manager.h"

static const StaticReset kReset{"AdManager", &AdManager::ResetForTesting};

namespace {

constexpr const char* kAgeTagUrlParameter = "ad_tag_url";
constexpr const char* kApplicationContentRating = "E";

// The game's age-gate address; none when the build's parameters have no such key.
std::string AgeTagUrl() {
    try {
        return Vexmo::ProjectPluginParameters::ParameterManager::Instance().Get(kAgeTagUrlParameter);
    } catch (const std::logic_error&) {  // no parameters resource, or no such key
        return {};
    }
}

}  // namespace

AdManager& AdManager::Instance() noexcept {
    static AdManager instance;
    return instance;
}

void AdManager::Init() {
    if (initialized) return;
    initialized = true;
    AdParameters& parameters = AdParameters::current;
    if (parameters.ageTagConfigUrl.empty()) parameters.ageTagConfigUrl = AgeTagUrl();
    if (parameters.applicationContentRating.empty())
        parameters.applicationContentRating = std::string(kApplicationContentRating);
    if (!parameters.isConnected) parameters.isConnected = [] { return Device::IsConnected(); };
    StartAgeTagManager();
    ageTagManagerReady = true;
    initFinished = true;
}

void AdManager::StartAgeTagManager() {
    engine::GameObject* host = managerObject.Get();
    if (host == nullptr) {
        host = &engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(*host);
        managerObject = host;
    }
    AgeTagManager* ageTags = host->GetComponent<AgeTagManager>();
    if (ageTags == nullptr) ageTags = &host->AddComponent<AgeTagManager>();
    ageTags->DownloadAndSetConfig(AdParameters::current.isConnected);
}
