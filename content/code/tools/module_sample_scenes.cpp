/*
 * Builds one small scene for each module sample and registers it under its name. The builders run
 * separately and share no state: each creates the objects its sample needs, and only the rater and
 * privacy policy scenes need more than a single component. Registration goes through the kScenes
 * table, so a builder without a row there cannot be loaded by name.
 */
#include "content/code/tools/module_sample_scenes.h"

#include "content/code/content_registration.h"
#include "content/code/services/privacy_policy_window.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/tools/bundle_downloader.h"
#include "game/tools/connectivity_example.h"
#include "game/tools/notifications_example.h"
#include "game/tools/privacy_policy_example.h"
#include "game/tools/rater_example.h"

namespace content {

namespace {

void BuildRaterExample() {
    // The object the rater activates stands for the rating prompt.
    engine::GameObject& window = engine::GameObject::Create("RaterWindow");
    // Hidden from the start, so that activating it is what makes the prompt appear.
    window.SetActive(false);
    auto& sample =
        engine::GameObject::Create("RaterExample").AddComponent<Vexmo::Rater::Example::RaterExample>();
    // The sample holds the window by reference, which lets it reach the object while it is
    // inactive.
    sample.raterWindow = window;
}

void BuildNotificationsExample() {
    (void)engine::GameObject::Create("NotificationsExample")
        .AddComponent<Vexmo::Notifications::NotificationsExample>();
}

void BuildPrivacyPolicyExample() {
    (void)engine::GameObject::Create("PrivacyPolicyExample")
        .AddComponent<Vexmo::Other::Info::PrivacyPolicyExample>();
    // The window is the services' own, so this scene depends on their code as well as on the
    // sample.
    AddPrivacyPolicyWindow();
}

void BuildBundleDownloader() {
    (void)engine::GameObject::Create("BundleDownloader")
        .AddComponent<Vexmo::AssetBundles::BundleDownloader>();
}

void BuildConnectivityExample() {
    (void)engine::GameObject::Create("ConnectivityExample")
        .AddComponent<Vexmo::Connectivity::ConnectivityExample>();
}

struct SampleScene {
    const char* name;
    void (*build)();
};

const SampleScene kScenes[] = {
    {kRaterExampleScene, &BuildRaterExample},
    {kNotificationsExampleScene, &BuildNotificationsExample},
    {kPrivacyPolicyExampleScene, &BuildPrivacyPolicyExample},
    {kBundleDownloaderScene, &BuildBundleDownloader},
    {kConnectivityExampleScene, &BuildConnectivityExample},
};

void RegisterModuleSampleScenes() {
    // Stores the names and builders only; no objects are created here.
    for (const SampleScene& scene : kScenes) engine::SceneManager::RegisterScene(scene.name, scene.build);
}

}  // namespace

static const ContentRegistration kModuleSamples{"tools-module-samples", &RegisterModuleSampleScenes};

}  // namespace content
