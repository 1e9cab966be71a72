#pragma once
// The one thread that runs every web transfer, through a single libcurl multi
// handle (internal to engine/web). Made on the first Send; at exit it aborts
// what is still running and joins. libcurl is set up here, once per process.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/web_transfer.h"

namespace engine {

class WebTransferThread final {
public:  // lifecycle
    [[nodiscard]] static WebTransferThread& Instance();
    ~WebTransferThread();
    WebTransferThread(const WebTransferThread&) = delete;
    WebTransferThread& operator=(const WebTransferThread&) = delete;

public:  // commands, from any thread
    void Start(const std::shared_ptr<WebTransfer>& transfer);
    // Call after setting a transfer's isAbortRequested, so it ends now and not
    // at the next network event.
    void Wake() noexcept;

private:
    WebTransferThread();
    void Run();

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<WebTransfer>> arrivals;  // guarded by mutex
    bool isStopping = false;                             // guarded by mutex
    std::thread thread;                                  // last: started once the rest exists
};

}  // namespace engine
