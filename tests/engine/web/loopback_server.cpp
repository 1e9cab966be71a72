#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace engine::testing {
namespace {

// Bounds the waits at 30 seconds, so a test that never signals fails late instead of hanging.
constexpr int kGenerousMs = 30000;
constexpr std::size_t kMaxHead = std::size_t{64} * 1024;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The character passes as unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads one request; false when the peer sent something that is not HTTP or left.
bool ReadRequest(int socket, SeenRequest& request) {
    std::string buffer;
    char chunk[16 * 1024];
    std::size_t headEnd = std::string::npos;
    // TCP may deliver the head in pieces. Each round searches the whole buffer, so a blank line
    // split between two reads is still found.
    while (headEnd == std::string::npos) {
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
        // A TLS hello or other noise: give up at once instead of waiting for a blank line.
        if (std::isupper(static_cast<unsigned char>(buffer.front())) == 0 || buffer.size() > kMaxHead)
            return false;
        headEnd = buffer.find("\r\n\r\n");
    }
    const std::string_view head = std::string_view(buffer).substr(0, headEnd);
    // Without header lines there is no line break in the head; min then turns npos into the head's
    // size, and the header loop below does not run.
    const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t space1 = requestLine.find(' ');
    // With no blank at all, space1 + 1 wraps to 0, so the search stays valid and the check below
    // rejects the line. For "GET /a HTTP/1.1" the blanks are at 3 and 6, giving the target "/a".
    const std::size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string_view::npos || space2 == std::string_view::npos) return false;
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);

    std::size_t contentLength = 0;
    for (std::size_t at = lineEnd + 2; at < head.size();) {
        const std::size_t end = std::min(head.find("\r\n", at), head.size());
        const std::string_view line = head.substr(at, end - at);
        at = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name = Lower(line.substr(0, colon));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // Names are lowercased first, so any spelling matches here, and handlers see lowercase
        // names. A value that is not a number leaves the length at 0.
        if (name == "content-length")
            std::from_chars(value.data(), value.data() + value.size(), contentLength);
        request.headers.emplace_back(std::move(name), std::string(value));
    }

    // The last read may have carried part of the body past the blank line; the loop fetches only
    // what is still missing.
    request.body = buffer.substr(headEnd + 4);
    while (request.body.size() < contentLength) {
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        request.body.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

bool Reply::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop drops what went out and repeats.
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Extra headers must be complete lines, each ending in CRLF, because the blank line that closes
// the head is appended straight after them.
void Reply::Respond(int code, std::string_view reason, std::string_view body, std::string_view headers) {
    std::string head = "HTTP/1.1 " + std::to_string(code) + " " + std::string(reason) + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    head += headers;
    head += "\r\n";
    if (Write(head)) (void)Write(body);
}

LoopbackServer::LoopbackServer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::runtime_error("LoopbackServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads the choice back for Url.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(listener);
        throw std::runtime_error("LoopbackServer: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptConnections(); });
}

LoopbackServer::~LoopbackServer() {
    isStopping = true;
    Release();
    shutdown(listener, SHUT_RDWR);  // wakes the blocked accept
    // Once the acceptor has ended, no further connection can join the list emptied below.
    acceptor.join();
    close(listener);
    std::vector<std::thread> serving;
    {
        const std::lock_guard lock(mutex);
        for (const int socket : openSockets) shutdown(socket, SHUT_RDWR);
        // The threads are moved out so they can be joined without the lock; Serve takes the same
        // mutex to finish, and joining under it would deadlock.
        serving.swap(connections);
    }
    for (std::thread& connection : serving) connection.join();
}

// The path must equal the whole request target, query included. A second call for the same path
// replaces the handler.
void LoopbackServer::Route(const std::string& path, Handler handler) {
    const std::lock_guard lock(mutex);
    routes[path] = std::move(handler);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

void LoopbackServer::HoldUntilReleased() {
    holding.Set();
    (void)released.WaitOne(kGenerousMs);
}

bool LoopbackServer::WaitUntilHolding() {
    return holding.WaitOne(kGenerousMs);
}

void LoopbackServer::AcceptConnections() {
    for (;;) {
        const int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR && !isStopping) continue;
            return;
        }
        const std::lock_guard lock(mutex);
        // Checked again under the lock, because a connection may be accepted just as the server
        // begins to stop.
        if (isStopping) {
            close(socket);
            return;
        }
        openSockets.insert(socket);
        connections.emplace_back([this, socket] { Serve(socket); });
    }
}

void LoopbackServer::Serve(int socket) {
    SeenRequest request;
    if (ReadRequest(socket, request)) {
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            const auto route = routes.find(request.target);
            // The handler is copied so it can run after the lock is gone; it may block in
            // HoldUntilReleased or call Route itself.
            if (route != routes.end()) handler = route->second;
        }
        Reply reply(socket);
        if (handler) {
            handler(request, reply);
        } else {
            reply.Respond(404, "Not Found", "no route");
        }
    }
    // Closed under the lock, so the destructor never shuts a reused descriptor.
    const std::lock_guard lock(mutex);
    openSockets.erase(socket);
    close(socket);
}

}  // namespace engine::testing
