#pragma once
// The state one web request shares with the transfer thread (internal to
// engine/web). Both hold it by shared_ptr, so a request destroyed mid-transfer
// leaves the thread nothing freed to touch.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The transfer thread's activity counts (web_activity.h).
void NoteTransferStarted() noexcept;
void NoteTransferBytes(std::uint64_t count) noexcept;
void NoteTransferEnded() noexcept;

struct WebTransfer {
    // Written by the owner before Send, read-only from then on.
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;                                          // POST only; libcurl reads it in place
    std::vector<std::pair<std::string, std::string>> headers;  // in the order first set
    int timeoutSeconds = 0;                                    // 0: none
    std::uint64_t maxResponseBytes = 0;                        // of the body; set by WebRequest

    // Written by whoever finishes the transfer, readable once `done` is seen true.
    // `response` also grows while the transfer runs, on the transfer thread only.
    long responseCode = 0;
    std::string error;
    std::string response;

    // Live: any thread, any time. Progress values are in [0, 1] and never fall.
    std::atomic<bool> done{false};
    std::atomic<bool> isAbortRequested{false};
    std::atomic<std::uint64_t> downloadedBytes{0};
    std::atomic<float> downloadProgress{0.0F};
    std::atomic<float> uploadProgress{0.0F};

    // Answered inside the process (web_answers.h), set up by Send: `response`
    // already holds the body, published with these once the frame is due.
    bool isInProcess = false;
    bool isNeverAnswered = false;
    int dueFrame = 0;
    long answerCode = 0;
    std::string answerError;
    std::atomic<bool> isAnswerClaimed{false};  // whoever sets it publishes
    // Handed to the transfer thread, so counted among its running requests.
    bool isOnTransferThread = false;

    // The last write of a transfer: everything above is visible to a thread that
    // then reads `done` as true.
    void Publish(long code, std::string errorText) {
        responseCode = code;
        error = std::move(errorText);
        downloadProgress.store(1.0F, std::memory_order_relaxed);
        uploadProgress.store(1.0F, std::memory_order_relaxed);
        done.store(true, std::memory_order_release);
        if (isOnTransferThread) NoteTransferEnded();
    }
};

// The schemes a request may be redirected to: an https request only to https,
// so a redirect can never move it to plain text.
[[nodiscard]] const char* AllowedRedirectProtocols(std::string_view url) noexcept;

}  // namespace engine
