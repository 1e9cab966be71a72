#include "engine/web/web_transfer_thread.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Upper bound of one sleep of the thread; libcurl's own timers and Wake cut it short.
constexpr int kIdlePollMs = 1000;
constexpr long kMaxRedirects = 32;
constexpr std::string_view kTooLarge = "Response exceeds the size limit";

// One running transfer as the thread sees it; it owns the libcurl handles.
struct Running {
    std::shared_ptr<WebTransfer> shared;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string statusLine;           // of the latest response; redirects start a new one
    std::uint64_t expectedBytes = 0;  // its Content-Length, 0 when not given
    bool isTooLarge = false;          // the body passed the request's size limit
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Only the transfer thread writes progress, so a plain compare keeps it from falling.
void Raise(std::atomic<float>& progress, double fraction) {
    const auto value = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (value > progress.load(std::memory_order_relaxed)) progress.store(value, std::memory_order_relaxed);
}

std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto& running = *static_cast<Running*>(user);
    WebTransfer& transfer = *running.shared;
    const std::size_t length = size * count;
    if (transfer.response.size() + length > transfer.maxResponseBytes) {
        running.isTooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    try {
        transfer.response.append(bytes, length);
    } catch (const std::bad_alloc&) {
        return 0;  // libcurl ends the transfer with a write error
    }
    const std::uint64_t received = transfer.response.size();
    transfer.downloadedBytes.store(received, std::memory_order_relaxed);
    NoteTransferBytes(length);
    if (running.expectedBytes > 0) {
        Raise(transfer.downloadProgress,
              static_cast<double>(received) / static_cast<double>(running.expectedBytes));
    }
    return length;
}

// Sees the header lines of every response, redirects included, one line a call.
std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto& running = *static_cast<Running*>(user);
    const std::size_t length = size * count;
    const std::string_view line = Trimmed(std::string_view(bytes, length));
    constexpr std::string_view kContentLength = "content-length:";
    if (line.starts_with("HTTP/")) {
        running.statusLine.assign(line);
        running.expectedBytes = 0;
    } else if (StartsWithNoCase(line, kContentLength)) {
        const std::string_view digits = Trimmed(line.substr(kContentLength.size()));
        std::uint64_t expected = 0;
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        if (problem == std::errc{} && end == digits.data() + digits.size()) running.expectedBytes = expected;
    }
    return length;
}

int OnProgress(void* user, curl_off_t /*downloadTotal*/, curl_off_t /*downloadNow*/, curl_off_t uploadTotal,
               curl_off_t uploadNow) {
    WebTransfer& transfer = *static_cast<Running*>(user)->shared;
    if (uploadTotal > 0)
        Raise(transfer.uploadProgress, static_cast<double>(uploadNow) / static_cast<double>(uploadTotal));
    return transfer.isAbortRequested.load(std::memory_order_relaxed) ? 1 : 0;
}

// The texts the game sees; empty means success.
std::string ErrorText(CURLcode code, long responseCode, const std::string& statusLine) {
    switch (code) {
        case CURLE_OK:
            if (responseCode < 400) return {};
            return statusLine.empty() ? "HTTP/1.1 " + std::to_string(responseCode) : statusLine;
        case CURLE_ABORTED_BY_CALLBACK:
            return "Request aborted";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return "Failed to receive data";
        case CURLE_SEND_ERROR:
            return "Failed to send data";
        case CURLE_TOO_MANY_REDIRECTS:
            return "Redirect limit exceeded";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "Unable to complete SSL connection";
        default:
            return curl_easy_strerror(code);
    }
}

void Configure(Running& running) {
    const WebTransfer& transfer = *running.shared;
    CURL* const easy = running.easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals would hit some other thread
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, AllowedRedirectProtocols(transfer.url));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // HTTP/1.1 only, so the error text of a failed status always carries its reason phrase.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // never a proxy from the environment
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.timeoutSeconds) * 1000L);
    // A declared length beyond the limit is refused before any body byte; the
    // body callback holds the limit for bodies of unknown length.
    const auto limit =
        std::min<std::uint64_t>(transfer.maxResponseBytes, std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &running);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &running);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    if (transfer.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    // No "Expect: 100-continue": a large body goes at once instead of after a pause.
    running.headers = curl_slist_append(running.headers, "Expect:");
    for (const auto& [name, value] : transfer.headers) {
        // "Name;" is libcurl's way to send a header with an empty value ("Name:" would remove it).
        std::string line = name;
        line += value.empty() ? ";" : ": ";
        line += value;
        running.headers = curl_slist_append(running.headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers);
}

// The transfers in the multi handle, on the transfer thread only.
class RunningTransfers {
public:
    explicit RunningTransfers(CURLM* multi) noexcept : multi(multi) {}

    void Begin(std::shared_ptr<WebTransfer> transfer) {
        auto item = std::make_unique<Running>();
        item->shared = std::move(transfer);
        item->easy = curl_easy_init();
        if (item->easy == nullptr) {
            item->shared->Publish(0, "Unable to start the request");
            return;
        }
        Configure(*item);
        if (const CURLMcode added = curl_multi_add_handle(multi, item->easy); added != CURLM_OK) {
            curl_easy_cleanup(item->easy);
            curl_slist_free_all(item->headers);
            item->shared->Publish(0, curl_multi_strerror(added));
            return;
        }
        items.push_back(std::move(item));
    }

    void EndAborted(bool isEverything) {
        std::erase_if(items, [&](const std::unique_ptr<Running>& item) {
            if (!isEverything && !item->shared->isAbortRequested.load()) return false;
            item->shared->isAbortRequested.store(true);
            End(*item, CURLE_ABORTED_BY_CALLBACK);
            return true;
        });
    }

    void EndFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* const easy = message->easy_handle;
            const CURLcode code = message->data.result;  // the message dies with the handle
            const auto found =
                std::find_if(items.begin(), items.end(),
                             [easy](const std::unique_ptr<Running>& item) { return item->easy == easy; });
            if (found == items.end()) continue;
            End(**found, code);
            items.erase(found);
        }
    }

private:
    // Leaves the multi handle, frees the libcurl handles and publishes; the
    // transfer thread never touches the shared state again.
    void End(Running& item, CURLcode code) {
        long responseCode = 0;
        curl_easy_getinfo(item.easy, CURLINFO_RESPONSE_CODE, &responseCode);
        std::string error = item.shared->isAbortRequested.load() ? std::string("Request aborted")
                            : item.isTooLarge || code == CURLE_FILESIZE_EXCEEDED
                                ? std::string(kTooLarge)
                                : ErrorText(code, responseCode, item.statusLine);
        curl_multi_remove_handle(multi, item.easy);
        curl_easy_cleanup(item.easy);
        curl_slist_free_all(item.headers);
        item.shared->Publish(responseCode, std::move(error));
    }

    CURLM* multi;
    std::vector<std::unique_ptr<Running>> items;
};

}  // namespace

const char* AllowedRedirectProtocols(std::string_view url) noexcept {
    return StartsWithNoCase(url, "https:") ? "https" : "http,https";
}

WebTransferThread& WebTransferThread::Instance() {
    static WebTransferThread instance;
    return instance;
}

WebTransferThread::WebTransferThread() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("WebTransferThread: curl_global_init failed");
    multi = curl_multi_init();
    if (multi == nullptr) throw std::runtime_error("WebTransferThread: curl_multi_init failed");
    thread = std::thread([this] { Run(); });
}

WebTransferThread::~WebTransferThread() {
    {
        const std::lock_guard lock(mutex);
        isStopping = true;
    }
    Wake();
    thread.join();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

void WebTransferThread::Start(const std::shared_ptr<WebTransfer>& transfer) {
    // Counted from here: every way out below publishes, which ends the count.
    transfer->isOnTransferThread = true;
    NoteTransferStarted();
    bool isAccepted = false;
    {
        const std::lock_guard lock(mutex);
        if (!isStopping) {
            arrivals.push_back(transfer);
            isAccepted = true;
        }
    }
    if (!isAccepted) {
        transfer->Publish(0, "Request aborted");  // the process is exiting
        return;
    }
    Wake();
}

void WebTransferThread::Wake() noexcept {
    curl_multi_wakeup(multi);
}

void WebTransferThread::Run() {
    RunningTransfers running(multi);
    for (;;) {
        // Step 1: take new transfers and the stop order.
        std::vector<std::shared_ptr<WebTransfer>> arrived;
        bool stopping = false;
        {
            const std::lock_guard lock(mutex);
            arrived.swap(arrivals);
            stopping = isStopping;
        }
        for (std::shared_ptr<WebTransfer>& transfer : arrived) running.Begin(std::move(transfer));

        // Step 2: end aborted transfers (all of them when stopping) without waiting for the network.
        running.EndAborted(stopping);
        if (stopping) return;

        // Step 3: move data, then publish what libcurl reports finished.
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        running.EndFinished();

        // Step 4: sleep until a socket, a libcurl timer or Wake needs the thread.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

}  // namespace engine
