/*
 * Answers web requests from a table held in this process. Begin records the request and copies its
 * row's answer into the transfer; Poll publishes that answer once its frame has come, and Abort
 * publishes a failure instead. After Begin a transfer no longer depends on the table, so later
 * changes to the rows do not touch it. The table functions lock one shared mutex, while Poll and
 * Abort work on the transfer alone.
 */
#include "engine/web/web_answers.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/web/web_transfer.h"

namespace engine {
namespace {

struct AnswerTable {
    std::mutex mutex;
    bool isInUse = false;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, WebAnswer, std::less<>> rows;
    std::vector<SentWebRequest> sent;
    std::set<std::string, std::less<>> loggedUnknown;  // addresses without a row, logged once each
};

AnswerTable& Table() {
    static AnswerTable table;
    return table;
}

// The status line a server of ours would send, as the network path reports it.
std::string StatusLine(long code) {
    // A code outside this list gives a line without a reason: 404 becomes "HTTP/1.1 404 Not
    // Found", 418 just "HTTP/1.1 418".
    static const std::map<long, const char*> kReasons = {
        {400, "Bad Request"}, {401, "Unauthorized"},          {403, "Forbidden"},
        {404, "Not Found"},   {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    const auto reason = kReasons.find(code);
    std::string line = "HTTP/1.1 " + std::to_string(code);
    if (reason != kReasons.end()) line += std::string(" ") + reason->second;
    return line;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SetBody(WebTransfer& transfer, std::string body, long code) {
    // The size limit wins over the status: with a limit of 4, "abcdef" sent with code 500 keeps
    // "abcd" and reports the limit, not the status line. The code is stored either way.
    if (body.size() > transfer.maxResponseBytes) {
        body.resize(transfer.maxResponseBytes);
        transfer.answerError = "Response exceeds the size limit";
    } else if (code >= 400) {
        transfer.answerError = StatusLine(code);
    }
    transfer.answerCode = code;
    transfer.response = std::move(body);
}

// Fills in the outcome without publishing it. The caller must already have set dueFrame to the
// current frame, because an unknown address returns before it is set here.
void Prepare(WebTransfer& transfer, const WebAnswer* answer) {
    if (answer == nullptr) {
        transfer.answerError = "Cannot resolve destination host";
        return;
    }
    // Sent in frame 100 with a delay of 3, the answer is due from frame 103 on.
    transfer.dueFrame = Time::frameCount() + answer->delayFrames;
    switch (answer->kind) {
        case WebAnswer::Kind::Text:
            SetBody(transfer, answer->content, answer->code);
            break;
        case WebAnswer::Kind::File:
            // The file is read now, not when the answer falls due, so later changes to it do not
            // show. The row's own code is not used: the result is 200 or 404.
            if (std::optional<std::string> bytes = ReadFile(answer->content)) {
                SetBody(transfer, std::move(*bytes), 200);
            } else {
                SetBody(transfer, {}, 404);
            }
            break;
        case WebAnswer::Kind::Error:
            transfer.answerError = answer->content;
            break;
        case WebAnswer::Kind::Never:
            transfer.isNeverAnswered = true;
            break;
    }
}

void PublishOnce(WebTransfer& transfer, long code, std::string& error) noexcept {
    // The exchange lets just the first caller publish, so an abort after the answer, or a poll
    // after an abort, changes nothing. It also keeps the error text from being moved out twice.
    if (transfer.isAnswerClaimed.exchange(true)) return;
    transfer.downloadedBytes.store(transfer.response.size(), std::memory_order_relaxed);
    transfer.Publish(code, std::move(error));
}

}  // namespace

WebAnswer WebAnswer::Text(std::string body, long code, int delayFrames) {
    return {Kind::Text, std::move(body), code, delayFrames};
}

WebAnswer WebAnswer::File(std::filesystem::path path, int delayFrames) {
    return {Kind::File, path.string(), 200, delayFrames};
}

WebAnswer WebAnswer::Error(std::string errorText, int delayFrames) {
    return {Kind::Error, std::move(errorText), 0, delayFrames};
}

WebAnswer WebAnswer::Never() {
    return {Kind::Never, {}, 0, 0};
}

void WebAnswers::Answer(std::string url, WebAnswer answer) {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.isInUse = true;
    table.rows.insert_or_assign(std::move(url), std::move(answer));
}

void WebAnswers::Use() {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    // With no rows added, each request then fails as an unknown host instead of going out.
    table.isInUse = true;
}

void WebAnswers::Remove(std::string_view url) {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    if (const auto row = table.rows.find(url); row != table.rows.end()) table.rows.erase(row);
}

void WebAnswers::Clear() {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.isInUse = false;
    table.rows.clear();
    table.sent.clear();
    // Forgetting these lets an unknown address be logged again the next time the table is used.
    table.loggedUnknown.clear();
}

bool WebAnswers::IsInUse() {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    return table.isInUse;
}

bool WebAnswers::IsAnswered(std::string_view url) {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    return table.rows.find(url) != table.rows.end();
}

std::vector<SentWebRequest> WebAnswers::Sent() {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    return table.sent;
}

bool WebAnswers::Begin(const std::shared_ptr<WebTransfer>& transfer) {
    AnswerTable& table = Table();
    const std::lock_guard lock(table.mutex);
    if (!table.isInUse) return false;
    // Recorded before the lookup, so requests without a row are listed too.
    table.sent.push_back({transfer->method, transfer->url, transfer->headers, transfer->body});
    const auto row = table.rows.find(transfer->url);
    // insert reports true just for an address not seen before, which limits the warning to one per
    // address.
    if (row == table.rows.end() && table.loggedUnknown.insert(transfer->url).second)
        LogWarning("[WebAnswers] no answer for " + transfer->url + ": it fails as an unknown host");
    transfer->isInProcess = true;
    transfer->dueFrame = Time::frameCount();
    // The pointer into the table is good only while the lock is held; Prepare copies what it
    // needs.
    Prepare(*transfer, row != table.rows.end() ? &row->second : nullptr);
    (void)Poll(*transfer);
    return true;
}

bool WebAnswers::Poll(WebTransfer& transfer) noexcept {
    // Takes no lock: Begin calls this with the table's mutex held, and a std::mutex must not be
    // locked twice by one thread. Nothing publishes a delayed answer by itself; it waits for the
    // first poll in or after its frame.
    if (!transfer.isNeverAnswered && Time::frameCount() >= transfer.dueFrame)
        PublishOnce(transfer, transfer.answerCode, transfer.answerError);
    return transfer.done.load(std::memory_order_acquire);
}

void WebAnswers::Abort(WebTransfer& transfer) noexcept {
    std::string aborted = "Request aborted";
    PublishOnce(transfer, 0, aborted);
}

}  // namespace engine
