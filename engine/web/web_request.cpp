/*
 * Runs one HTTP request from set-up to result over a shared WebTransfer. Setters work until Send,
 * which hands the transfer to the answer table if that is in use and to the transfer thread
 * otherwise. Results are read through Finished, which yields them only once the transfer is done;
 * the progress queries read atomics at any time before Dispose. isSent separates set-up from the
 * rest, and an empty transfer pointer means disposed.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/web/web_answers.h"
#include "engine/web/web_transfer.h"
#include "engine/web/web_transfer_thread.h"

namespace engine {
namespace {

// Gives error() and text() something to refer to while there is no result.
const std::string kNoText;

// RFC 9110 token characters: anything else could split or forge a header line.
bool IsHeaderName(std::string_view name) {
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || kSymbols.find(c) != std::string_view::npos;
    });
}

bool IsHeaderValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the set; without it the view would stop before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Comparing the sizes first matters: std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : transfer(std::make_shared<WebTransfer>()) {
    transfer->method = std::move(method);
    transfer->url = std::move(url);
    transfer->body = std::move(body);
    transfer->maxResponseBytes = kDefaultMaxResponseBytes;
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string_view contentType) {
    if (contentType.empty()) throw std::invalid_argument("WebRequest: a POST needs a content type");
    auto request = std::unique_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body)));
    // Set like any other header, so the caller can still replace it before Send.
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

WebRequest::~WebRequest() {
    // A request that is dropped while running is cancelled rather than left to finish.
    Abort();
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    WebTransfer& state = SetUpState("SetRequestHeader");
    if (!IsHeaderName(name))
        throw std::invalid_argument("WebRequest: bad header name \"" + std::string(name) + "\"");
    if (!IsHeaderValue(value)) {
        throw std::invalid_argument("WebRequest: header \"" + std::string(name) +
                                    "\" has a line break in its value");
    }
    // Names match without regard to case, so setting "content-type" after "Content-Type" replaces
    // the value, keeps the first spelling and adds no second header.
    const auto same = std::find_if(state.headers.begin(), state.headers.end(),
                                   [&](const auto& header) { return EqualsNoCase(header.first, name); });
    if (same != state.headers.end()) {
        same->second = value;
    } else {
        state.headers.emplace_back(name, value);
    }
}

void WebRequest::SetTimeoutSeconds(int seconds) {
    WebTransfer& state = SetUpState("SetTimeoutSeconds");
    // The state check comes first, so a call after Send reports that even when the value is bad as
    // well.
    if (seconds < 0) throw std::invalid_argument("WebRequest: time-out must be 0 (none) or more seconds");
    state.timeoutSeconds = seconds;
}

void WebRequest::SetMaxResponseBytes(std::uint64_t bytes) {
    WebTransfer& state = SetUpState("SetMaxResponseBytes");
    if (bytes == 0)
        throw std::invalid_argument("WebRequest: the response size limit must be at least 1 byte");
    state.maxResponseBytes = bytes;
}

void WebRequest::Send() {
    (void)SetUpState("Send");
    // From here on the setters and a second Send throw, so the set-up stays fixed while the
    // transfer runs.
    isSent = true;
    // A true result means the table has taken the request, and it must not reach the thread as
    // well.
    if (WebAnswers::Begin(transfer)) return;
    WebTransferThread::Instance().Start(transfer);
}

void WebRequest::Abort() noexcept {
    // A finished transfer keeps its result, and repeated calls do nothing, so the destructor and
    // Dispose can call this in any state.
    if (!transfer || transfer->done.load(std::memory_order_acquire)) return;
    if (!isSent) {
        // No thread has seen this transfer, so it can be finished here.
        isSent = true;
        transfer->Publish(0, "Request aborted");
        return;
    }
    if (transfer->isInProcess) {
        WebAnswers::Abort(*transfer);
        return;
    }
    // This only asks: the transfer thread ends the request, so isDone may stay false for a while
    // after Abort returns. The flag is set before the wake-up so that the woken thread can find
    // it.
    transfer->isAbortRequested.store(true);
    WebTransferThread::Instance().Wake();
}

void WebRequest::Dispose() noexcept {
    Abort();
    transfer.reset();  // the transfer thread keeps its own share until it lets go
}

bool WebRequest::isDone() const noexcept {
    // A disposed request counts as done, so a loop waiting on it ends, though reading its results
    // throws.
    if (!transfer || transfer->done.load(std::memory_order_acquire)) return true;
    // Asking is what moves an in-process answer along: this poll publishes it once its frame has
    // come. A caller that never asks for isDone or a result never sees a delayed answer.
    return transfer->isInProcess && WebAnswers::Poll(*transfer);
}

const std::string& WebRequest::error() const {
    const WebTransfer* finished = Finished("error");
    return finished != nullptr ? finished->error : kNoText;
}

long WebRequest::responseCode() const {
    const WebTransfer* finished = Finished("responseCode");
    // 0 stands for "not finished yet" as well as for a request that ended without a response.
    return finished != nullptr ? finished->responseCode : 0;
}

const std::string& WebRequest::text() const {
    const WebTransfer* finished = Finished("text");
    return finished != nullptr ? finished->response : kNoText;
}

std::span<const std::byte> WebRequest::data() const {
    const WebTransfer* finished = Finished("data");
    if (finished == nullptr) return {};
    // A view of the transfer's own bytes, not a copy, so it must not be used after Dispose or the
    // request's end.
    return std::as_bytes(std::span(finished->response));
}

float WebRequest::downloadProgress() const {
    // Read without waiting for the end. Relaxed order is enough because the number stands alone
    // and guards no other data.
    return State("downloadProgress").downloadProgress.load(std::memory_order_relaxed);
}

std::uint64_t WebRequest::downloadedBytes() const {
    // For an in-process answer this does not poll, so the count stays as it was until isDone or a
    // result is asked for.
    return State("downloadedBytes").downloadedBytes.load(std::memory_order_relaxed);
}

float WebRequest::uploadProgress() const {
    return State("uploadProgress").uploadProgress.load(std::memory_order_relaxed);
}

const WebTransfer& WebRequest::State(const char* query) const {
    if (!transfer) throw std::logic_error(std::string("WebRequest: ") + query + " after Dispose");
    return *transfer;
}

// The results once published; none while the transfer thread may still write them.
const WebTransfer* WebRequest::Finished(const char* query) const {
    // State must come before isDone: it throws for a disposed request, which isDone would report
    // as finished.
    const WebTransfer& state = State(query);
    return isDone() ? &state : nullptr;
}

WebTransfer& WebRequest::SetUpState(const char* command) {
    if (!transfer) throw std::logic_error(std::string("WebRequest: ") + command + " after Dispose");
    // An Abort before Send sets isSent too, hence both names in the message.
    if (isSent) throw std::logic_error(std::string("WebRequest: ") + command + " after Send or Abort");
    return *transfer;
}

}  // namespace engine
