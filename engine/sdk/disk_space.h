#pragma once
// The free-disk-space query: megabytes free on the external storage. A
// setting of the device, 16384 (16 GB) by default, so downloads find room
// unless a test says otherwise. Safe from any thread.

namespace engine {

class DiskSpace final {
public:
    static constexpr int kDefaultFreeMegabytes = 16384;

public:  // the query
    [[nodiscard]] static int CheckAvailableSpace() noexcept;

public:  // the device; a negative amount is a programmer error and throws std::invalid_argument
    static void SetAvailableSpace(int megabytes);

public:  // tests
    [[nodiscard]] static int QueryCount() noexcept;
    static void ResetForTesting() noexcept;

    DiskSpace() = delete;
};

}  // namespace engine
