#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web tests: a thread per
// connection, one request per connection. Handlers write raw bytes, so a test
// can cut a response short, send it in pieces or hold it back until Release.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/threads/event_wait_handle.h"

namespace engine::testing {

struct SeenRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
    std::string body;
};

class Reply {
public:
    explicit Reply(int socket) noexcept : socket(socket) {}
    bool Write(std::string_view bytes);  // false once the peer has gone
    // A whole response with its Content-Length; `headers` are extra "Name: value\r\n" lines.
    void Respond(int code, std::string_view reason, std::string_view body, std::string_view headers = "");

private:
    int socket;
};

class LoopbackServer {
public:
    using Handler = std::function<void(const SeenRequest&, Reply&)>;

    LoopbackServer();   // listening on an unused port when it returns
    ~LoopbackServer();  // releases held handlers, cuts open connections, joins
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Route(const std::string& path, Handler handler);  // unknown paths answer 404
    [[nodiscard]] std::string Url(std::string_view path) const;
    [[nodiscard]] int Port() const noexcept { return port; }

    // For handlers: blocks until Release (or the server's end).
    void HoldUntilReleased();
    [[nodiscard]] bool WaitUntilHolding();  // true once some handler is held
    void Release() { released.Set(); }

private:
    void AcceptConnections();
    void Serve(int socket);

    int listener = -1;
    int port = 0;
    std::atomic<bool> isStopping{false};
    ManualResetEvent released{false};
    ManualResetEvent holding{false};
    std::mutex mutex;
    std::map<std::string, Handler> routes;  // guarded by mutex
    std::set<int> openSockets;              // guarded by mutex
    std::vector<std::thread> connections;   // guarded by mutex
    std::thread acceptor;
};

}  // namespace engine::testing
