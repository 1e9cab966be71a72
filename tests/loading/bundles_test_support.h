/*
 * Tests derive from the fixture and build catalogues with the two free helpers, which touch no
 * shared state. Constructing the fixture points the process-wide content root and persistent path
 * at temporary folders, then clears the statics; destroying it clears them again and puts the
 * earlier content root back. Content files a test writes land under the temporary root, and game
 * time advances only when the test asks for frames.
 */
#pragma once
// A fixture for the bundle module: a fresh engine, an empty persistent
// folder and content root of the test's own, the game's statics reset, and
// small catalogues built in code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/ui/popup_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/bundles/caching.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/sdk/disk_space.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/menus/gun_selection_controller.h"
#include "tests/engine/app/temp_folder.h"

namespace bundles_testing {

using Vexmo::AssetBundles::AssetBundleConfig;
using Vexmo::AssetBundles::AssetBundleInfo;
using Vexmo::AssetBundles::AssetBundleManager;

// Leaving out deps gives an entry with no dependency list at all, which is a different value from
// passing an empty list.
inline AssetBundleInfo Entry(std::string id, int version, int sizeInKB, std::vector<std::string> tags = {},
                             std::optional<std::vector<std::string>> deps = std::nullopt) {
    AssetBundleInfo entry;
    entry.id = std::move(id);
    entry.version = version;
    entry.sizeInKB = sizeInKB;
    entry.tags = std::move(tags);
    entry.deps = std::move(deps);
    return entry;
}

inline std::shared_ptr<AssetBundleConfig> Catalogue(int configVersion, std::vector<AssetBundleInfo> entries,
                                                    std::string mainUrl = "https://cdn.example.com/b") {
    auto config = std::make_shared<AssetBundleConfig>();
    config->mainUrl = std::move(mainUrl);
    config->configVersion = configVersion;
    for (AssetBundleInfo& entry : entries) {
        // The id is copied out first because the entry itself is moved in the same call; reading
        // entry.id there would depend on the order in which arguments are evaluated.
        std::string id = entry.id;
        config->Add(std::move(id), std::move(entry));
    }
    return config;
}

class BundlesFixture : public ::testing::Test {
protected:
    BundlesFixture() {
        engine::SetLogToStandardError(false);
        engine::Resources::SetContentRoot(content.path());
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        Reset();
    }
    ~BundlesFixture() override {
        // The destructor body runs before any member is destroyed, so these resets still have a
        // live engine and both folders.
        Reset();
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::SetLogToStandardError(true);
    }

    void Reset() {
        engine::Resources::ClearRegistrations();
        engine::Prefs::ResetForTesting();
        engine::Caching::ResetForTesting();
        engine::DiskSpace::ResetForTesting();
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();  // not among the registered resets
        GunSelectionController::instance.Reset();
    }

    // The shipped popup manager and layouts, so that information popups open.
    void UsePopups() const {
        // The content root now points at the temporary folder, so the shipped file is read from
        // its default folder and copied across.
        std::ifstream shipped(content::DefaultContentFolder() / "Popups/PopupDataSO.json", std::ios::binary);
        std::ostringstream text;
        text << shipped.rdbuf();
        WriteContent("Popups/PopupDataSO.json", text.str());
        content::RegisterPopupTemplates();
    }

    // A content file of the test's own (the path has its extension).
    void WriteContent(const std::string& path, const std::string& text) const {
        // For "Popups/PopupDataSO.json" the Popups folder is created first, since opening a stream
        // does not create folders. The stream is a temporary, closed at the end of its statement,
        // so the text is on disk on return; an existing file is replaced.
        const std::filesystem::path file = content.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }

    // Initialised before the constructor body changes the root, so it holds the value to restore.
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::testing::TempFolder content;
    engine::testing::TempFolder data;
    // Declared last, so it is destroyed first, while both temporary folders still exist.
    engine::Engine engine;
};

}  // namespace bundles_testing
