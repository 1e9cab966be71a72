#pragma once
// Web requests answered inside the process, by address, from a table, so that
// tests and scripted runs of the program never reach the network. While the
// table is in use (from the first Answer until Clear), every WebRequest that
// is sent is answered here: its address's row gives the answer, and an
// address without a row fails as an unknown host would
// ("Cannot resolve destination host") and is logged, once per address, so a
// document the table lacks shows in the log without a line per request. Each
// request sent meanwhile is recorded as it was sent (method, address,
// headers, body).
//
// Several parties may share the table (a test and the program it runs): each
// adds the rows it answers, leaves alone a row another put in first
// (IsAnswered) and takes back only its own rows (Remove).
//
// An answer is due a number of frames after Send, counted by the engine's
// frame counter (Time::frameCount); 0 answers within Send. A "never" answer
// stays pending until the request is aborted or disposed. The size limit of
// the request applies as it does on the network; its transfer time-out does
// not: the game times its own requests.
//
// Main thread only, like setting up and sending a request.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct WebTransfer;

struct WebAnswer {
    enum class Kind { Text, File, Error, Never };

    // A body with its status; a status of 400 or more fails with its status line.
    [[nodiscard]] static WebAnswer Text(std::string body, long code = 200, int delayFrames = 0);
    // The file's bytes, read when the request is sent; a missing file answers 404.
    [[nodiscard]] static WebAnswer File(std::filesystem::path path, int delayFrames = 0);
    // A failure with this error text and no response (code 0).
    [[nodiscard]] static WebAnswer Error(std::string errorText, int delayFrames = 0);
    [[nodiscard]] static WebAnswer Never();

    Kind kind = Kind::Text;
    std::string content;  // the body, the file's path or the error text
    long code = 200;
    int delayFrames = 0;
};

struct SentWebRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // as set, Content-Type included
    std::string body;
};

class WebAnswers final {
public:  // the table
    // Replaces the row of that exact address and puts the table in use.
    static void Answer(std::string url, WebAnswer answer);
    // Puts the table in use without adding a row.
    static void Use();
    // Drops the row of that exact address; the table stays in use.
    static void Remove(std::string_view url);
    // Back to the network: no rows, nothing recorded. Requests already sent
    // keep the answers they were given.
    static void Clear();

public:  // queries
    [[nodiscard]] static bool IsInUse();
    // Whether the table holds a row for that exact address.
    [[nodiscard]] static bool IsAnswered(std::string_view url);
    // In the order sent.
    [[nodiscard]] static std::vector<SentWebRequest> Sent();

public:  // tests
    static void ResetForTesting() { Clear(); }

public:  // for WebRequest
    // False while the table is not in use; otherwise records and prepares the
    // transfer's answer, publishing it at once when it is due now.
    [[nodiscard]] static bool Begin(const std::shared_ptr<WebTransfer>& transfer);
    // Publishes the answer once it is due; true once the transfer is done.
    [[nodiscard]] static bool Poll(WebTransfer& transfer) noexcept;
    static void Abort(WebTransfer& transfer) noexcept;

    WebAnswers() = delete;
};

}  // namespace engine
