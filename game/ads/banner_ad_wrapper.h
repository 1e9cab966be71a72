#pragma once
// The banner view between the advert SDK's thread and the main thread. A
// banner requests its view once: after its first successful load, Load does
// nothing until Destroy resets the wrapper.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/banner_view.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/blocking_queue.h"

// Numbered as the SDK numbers its positions.
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct BannerSize {
    float width = 320;
    float height = 50;
};

class BannerAdWrapper final {
    struct Shared {
        engine::SdkEvent<const std::string&> LoadSuccessEvent;
        engine::SdkEvent<const std::string&, const std::string&> LoadFailEvent;
        engine::SdkEvent<const std::string&> ClosedEvent;
        std::atomic<bool> isLoading = false;
        std::atomic<bool> isLoaded = false;
        std::string id;
        std::shared_ptr<PendingActionQueue> queue;
    };
    // Declared before the event references, which are bound from it.
    std::shared_ptr<Shared> shared;

public:  // lifecycle
    BannerAdWrapper();
    ~BannerAdWrapper();
    BannerAdWrapper(const BannerAdWrapper&) = delete;
    BannerAdWrapper& operator=(const BannerAdWrapper&) = delete;

public:  // events, raised on the main thread by the drain
    engine::SdkEvent<const std::string&>& LoadSuccessEvent;
    engine::SdkEvent<const std::string&, const std::string&>& LoadFailEvent;
    engine::SdkEvent<const std::string&>& ClosedEvent;

public:  // commands, main thread
    // Nothing when already created. The size is cut to whole pixels.
    void Create(const std::string& adUnitId, BannerSize size, BannerPosition pos,
                std::shared_ptr<PendingActionQueue> queue);
    void Load();
    void SetVisibility(bool isVisible);
    // Hides and destroys the view and puts the wrapper back as constructed;
    // its subscribers stay. The next Create makes a new view.
    void Destroy();

public:  // queries
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized; }
    [[nodiscard]] bool IsLoading() const noexcept { return initialized && shared->isLoading; }
    [[nodiscard]] bool IsLoaded() const noexcept { return initialized && shared->isLoaded; }
    [[nodiscard]] bool IsVisible() const noexcept { return initialized && visible; }

private:
    void Attach();
    void Detach();

    std::optional<engine::BannerView> placement;
    bool initialized = false;
    bool visible = true;
};
