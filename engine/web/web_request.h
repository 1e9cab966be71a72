#pragma once
// One HTTP or HTTPS request, GET or POST, run on the engine's web transfer
// thread. Set it up, Send it, then poll isDone() (a routine may wait on it);
// once it is done the results are complete and stay as they are.
//
// isDone() and the progress queries are cheap and safe from any thread; the
// rest belongs to the thread that owns the request. The results read empty
// (code 0) until isDone() is true. Expected failures are values: error() is
// empty on success and otherwise one of the texts in engine/web/README.md.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct WebTransfer;

class WebRequest final {
public:  // creation
    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);
    [[nodiscard]] static std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                                          std::string_view contentType);
    ~WebRequest();  // aborts a transfer still running; never waits for it
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

public:  // set-up, before Send; each throws std::logic_error afterwards
    // Setting a name again (in any letter case) replaces its value.
    void SetRequestHeader(std::string_view name, std::string_view value);
    void SetTimeoutSeconds(int seconds);  // whole transfer; 0 (the default) means none
    // A body beyond this many bytes ends the request with "Response exceeds the size
    // limit" instead of being held in memory. At least 1.
    void SetMaxResponseBytes(std::uint64_t bytes);
    // Far above the game's largest table (tens of kilobytes) or translation.
    static constexpr std::uint64_t kDefaultMaxResponseBytes = std::uint64_t{64} << 20;

public:                     // commands
    void Send();            // once; throws std::logic_error when sent, aborted or disposed
    void Abort() noexcept;  // done soon after with "Request aborted"; a finished request is kept
    // Aborts and lets go of the request's state; from then on isDone() is true
    // and the other queries throw std::logic_error.
    void Dispose() noexcept;

public:  // queries
    [[nodiscard]] bool isDone() const noexcept;
    [[nodiscard]] const std::string& error() const;
    [[nodiscard]] long responseCode() const;        // 0 when no response came
    [[nodiscard]] const std::string& text() const;  // the body as received, also for a failed request
    [[nodiscard]] std::span<const std::byte> data() const;
    [[nodiscard]] float downloadProgress() const;  // 0 while the length is unknown; 1 once done
    [[nodiscard]] std::uint64_t downloadedBytes() const;
    [[nodiscard]] float uploadProgress() const;  // of the body; 1 once done

private:
    WebRequest(std::string method, std::string url, std::string body);
    [[nodiscard]] const WebTransfer& State(const char* query) const;
    [[nodiscard]] const WebTransfer* Finished(const char* query) const;
    WebTransfer& SetUpState(const char* command);

    std::shared_ptr<WebTransfer> transfer;  // none once disposed
    bool isSent = false;                    // Send or Abort happened
};

}  // namespace engine
