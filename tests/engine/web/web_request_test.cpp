/*
 * Runs WebRequest against real sockets on the loopback interface and checks what a caller sees:
 * status, error text, body, progress, limits and misuse. Routes are set up first, then a request
 * is sent and polled with Eventually or Finishes, as transfers go on while the test's own thread
 * sleeps. Where a test needs a transfer stopped halfway, its handler blocks in HoldUntilReleased,
 * so the state can be checked without a race until Release. Data that handlers capture by
 * reference is declared before the server, whose destructor joins them, and so outlives them.
 */
#include "engine/web/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/web_transfer.h"
#include "loopback_server.h"

namespace engine {
namespace {

using testing::LoopbackServer;
using testing::Reply;
using testing::SeenRequest;

constexpr std::size_t kKiB = 1024;
constexpr auto kGenerous = std::chrono::seconds(30);  // only ever reached when something is broken

// The engine's frame loop is not here: poll as a routine would, once per "frame".
template <class Condition>
bool Eventually(Condition condition) {
    // The steady clock is unaffected by changes to the system time, which could otherwise cut the
    // wait short or stretch it.
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    // The condition is tested before the deadline, so it runs at least once and one that already
    // holds returns without sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// False means the wait ran out. Callers assert on it before they read results, since those are
// empty until the request is done.
bool Finishes(const WebRequest& request) {
    return Eventually([&] { return request.isDone(); });
}

// Bytes no server would send by accident, zeros included.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // The i / 251 term shifts the sequence so that it does not repeat every 256 bytes: byte 0 is
    // 0, but byte 256 is (1792 + 1) % 256 = 1. A block that is lost, doubled or swapped therefore
    // shows in a comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

std::string AsText(std::span<const std::byte> bytes) {
    // The length is passed on, because the bytes may hold zeros and a plain C string would end at
    // the first one.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Takes the request over, starts it and hands it back, so a test can create and send it in one
// expression.
std::unique_ptr<WebRequest> Sent(std::unique_ptr<WebRequest> request) {
    request->Send();
    return request;
}

// A port bound but not listening: connecting is refused, and no one else can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The port stays zero, which asks the system to pick a free one; getsockname then tells
        // which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("RefusingPort: cannot bind");
        }
        // The system fills in the port in network byte order, while the URL needs it in the
        // host's.
        port = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(socket); }
    // A copy would close the same descriptor a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int socket;
    int port = 0;
};

TEST(WebRequest, GetReportsStatusBodyAndErrorText) {
    const std::string allBytes = Pattern(256);  // before the server, which joins its handlers
    LoopbackServer server;
    server.Route("/hello",
                 [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", "hello, hunter"); });
    server.Route("/missing",
                 [](const SeenRequest&, Reply& reply) { reply.Respond(404, "Not Found", "no such page"); });
    server.Route("/broken", [](const SeenRequest&, Reply& reply) {
        reply.Respond(500, "Internal Server Error", "oops");
    });
    server.Route("/moved", [](const SeenRequest&, Reply& reply) {
        // The address is relative, so the client has to resolve it against the server's own. The
        // request then reports the code and body of /hello, not the 302.
        reply.Respond(302, "Found", "", "Location: /hello\r\n");
    });
    // The first byte of the pattern is zero, so a body handled as a C string would come out empty.
    server.Route("/bytes", [&](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", allBytes); });

    struct Case {
        const char* name;
        const char* path;
        long code;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"text body", "/hello", 200, "", "hello, hunter"},
        {"404 keeps its body", "/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
        {"500", "/broken", 500, "HTTP/1.1 500 Internal Server Error", "oops"},
        {"redirect is followed", "/moved", 200, "", "hello, hunter"},
        {"binary bytes with zeros", "/bytes", 200, "", allBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = Sent(WebRequest::Get(server.Url(c.path)));
        ASSERT_TRUE(Finishes(*request));
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), c.body);
        // text and data are two views of one body and must agree byte for byte.
        EXPECT_EQ(AsText(request->data()), c.body);
        EXPECT_EQ(request->downloadedBytes(), c.body.size());
        EXPECT_EQ(request->downloadProgress(), 1.0F);
        // A GET has no body to send, yet its upload progress also reads 1 once it is done.
        EXPECT_EQ(request->uploadProgress(), 1.0F);
    }
}

TEST(WebRequest, TransportFailuresAreErrorTexts) {
    const std::string partial = Pattern(100);
    LoopbackServer server;
    // Promises 1000 bytes and sends 100. The connection closes when the handler returns, so the
    // client sees the body end 900 bytes early.
    server.Route("/drop", [&](const SeenRequest&, Reply& reply) {
        (void)reply.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + partial);
    });
    // Returns without writing, so the connection closes before there is a status line and the code
    // stays 0.
    server.Route("/hang-up", [](const SeenRequest&, Reply&) {});
    server.Route("/loop", [](const SeenRequest&, Reply& reply) {
        reply.Respond(302, "Found", "", "Location: /loop\r\n");
    });
    // Lives until the end of the test, so its port stays bound and refused while the cases run.
    const RefusingPort refusing;
    const std::string port = std::to_string(server.Port());

    struct Case {
        const char* name;
        std::string url;
        std::string error;
        long code;
        std::string body;
    };
    // The code tells how far a request came: 200 or 302 if a status line had arrived before the
    // failure, otherwise 0.
    const Case cases[] = {
        {"connection dropped mid-body", server.Url("/drop"), "Failed to receive data", 200, partial},
        {"connection closed before any response", server.Url("/hang-up"), "Failed to receive data", 0, ""},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(refusing.port) + "/",
         "Cannot connect to destination host", 0, ""},
        {"redirect loop", server.Url("/loop"), "Redirect limit exceeded", 302, ""},
        {"TLS to a plain HTTP server", "https://127.0.0.1:" + port + "/hang-up",
         "Unable to complete SSL connection", 0, ""},
        {"scheme other than http and https", "ftp://127.0.0.1:" + port + "/", "Unsupported protocol", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = WebRequest::Get(c.url);
        request->SetTimeoutSeconds(20);  // none should need it; a hang fails here, not in CTest
        request->Send();
        ASSERT_TRUE(Finishes(*request));
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.body) << "a failed request keeps what arrived";
        EXPECT_EQ(request->downloadProgress(), 1.0F);
    }
}

TEST(WebRequest, SlowServerHitsTheTimeOutWhileARequestWithoutOneWaits) {
    LoopbackServer server;
    server.Route("/slow", [&](const SeenRequest&, Reply& reply) {
        // Both requests below use this route and are held by the same event, so one Release frees
        // both handlers.
        server.HoldUntilReleased();
        reply.Respond(200, "OK", "late");
    });
    const auto timed = WebRequest::Get(server.Url("/slow"));
    // One second is the shortest whole time-out; the request beside it sets none and has to
    // outlast it.
    timed->SetTimeoutSeconds(1);
    const auto patient = WebRequest::Get(server.Url("/slow"));
    timed->Send();
    patient->Send();

    ASSERT_TRUE(Finishes(*timed));
    // The transfer's own timer ends it: what counts is that the time-out, not
    // an early failure, ended it, which its error tells.
    EXPECT_EQ(timed->error(), "Request timeout");
    EXPECT_EQ(timed->responseCode(), 0);

    // The server holds both answers, so the other request cannot have finished.
    EXPECT_FALSE(patient->isDone());
    EXPECT_EQ(patient->text(), "") << "results read empty until done";
    EXPECT_EQ(patient->responseCode(), 0);
    server.Release();
    ASSERT_TRUE(Finishes(*patient));
    EXPECT_EQ(patient->error(), "");
    EXPECT_EQ(patient->text(), "late");
}

TEST(WebRequest, LargeBodyProgressRisesMonotonicallyToOne) {
    constexpr std::size_t kSize = 8 * kKiB * kKiB;
    constexpr std::size_t kHalf = kSize / 2;
    const std::string body = Pattern(kSize);
    LoopbackServer server;
    // Sends the length and the first half, then waits. Until Release the client can hold at most
    // 4194304 of 8388608 bytes, which makes the exact checks below possible.
    server.Route("/large", [&](const SeenRequest&, Reply& reply) {
        if (!reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\n\r\n")) return;
        if (!reply.Write(std::string_view(body).substr(0, kHalf))) return;
        server.HoldUntilReleased();
        (void)reply.Write(std::string_view(body).substr(kHalf));
    });
    const auto request = Sent(WebRequest::Get(server.Url("/large")));

    std::vector<float> seen;
    // Notes the progress at each poll and tells whether the request is done. Both waits use it, so
    // the readings span the whole transfer.
    const auto sample = [&] {
        seen.push_back(request->downloadProgress());
        return request->isDone();
    };
    // sample stands first because || skips its right side once the left is true; the other way
    // round, the last poll would go unrecorded.
    ASSERT_TRUE(Eventually([&] { return sample() || request->downloadedBytes() >= kHalf; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->downloadedBytes(), kHalf);
    // 4194304 / 8388608 is exactly 0.5 and a float holds that exactly, so no tolerance is needed.
    EXPECT_EQ(request->downloadProgress(), 0.5F);
    server.Release();
    ASSERT_TRUE(Eventually(sample));

    EXPECT_EQ(request->error(), "");
    // A comparison inside EXPECT_TRUE prints no operands on failure, where EXPECT_EQ would write
    // out megabytes.
    EXPECT_TRUE(request->text() == body);
    EXPECT_EQ(seen.back(), 1.0F);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_GE(seen[i], 0.0F);
        ASSERT_LE(seen[i], 1.0F);
        // The first reading has none before it, and i - 1 would wrap around for an unsigned zero.
        if (i > 0) {
            ASSERT_GE(seen[i], seen[i - 1]) << "sample " << i;
        }
    }
}

TEST(WebRequest, ProgressOfABodyOfUnknownLengthIsZeroUntilDone) {
    constexpr std::size_t kPiece = 64 * kKiB;
    const std::string piece = Pattern(kPiece);
    LoopbackServer server;
    server.Route("/stream", [&](const SeenRequest&, Reply& reply) {
        // No Content-Length: the body ends where the connection closes.
        if (!reply.Write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + piece)) return;
        server.HoldUntilReleased();
        (void)reply.Write(piece);
    });
    const auto request = Sent(WebRequest::Get(server.Url("/stream")));
    // Waits for the whole first piece, so the zero progress below is read while bytes have arrived
    // and not before the start.
    ASSERT_TRUE(Eventually([&] { return request->downloadedBytes() >= kPiece; }));
    EXPECT_EQ(request->downloadProgress(), 0.0F);
    server.Release();
    ASSERT_TRUE(Finishes(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->downloadProgress(), 1.0F);
    EXPECT_TRUE(request->text() == piece + piece);
}

TEST(WebRequest, PostSendsBodyContentTypeAndHeaders) {
    LoopbackServer server;
    server.Route("/echo", [](const SeenRequest& seen, Reply& reply) {
        std::string echo = seen.method + " " + seen.target + "\n";
        for (const auto& [name, value] : seen.headers) {
            // Only headers the test cares about are echoed, as the client adds others such as
            // Host. Expect is among them so that the exact comparison fails if the client sends
            // one.
            if (name == "content-type" || name == "authorization" || name.starts_with("x-") ||
                name == "expect") {
                echo += name + "=" + value + "\n";
            }
        }
        reply.Respond(200, "OK", echo + "body=" + seen.body);
    });
    // The form is already percent-encoded; it has to arrive as it stands, neither decoded nor
    // encoded again.
    const std::string form =
        "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer&assertion=a.b.c";
    const auto request = WebRequest::Post(server.Url("/echo"), form, "application/x-www-form-urlencoded");
    request->SetRequestHeader("Authorization", "Bearer token-1");
    request->SetRequestHeader("X-Replaced", "first");
    // Header names ignore case, so this replaces the value above. The echo must have one
    // x-replaced line, with "second".
    request->SetRequestHeader("x-REPLACED", "second");
    // An empty value still has to be sent as a header; the echo shows it as "x-empty=" with
    // nothing after it.
    request->SetRequestHeader("X-Empty", "");
    request->Send();
    ASSERT_TRUE(Finishes(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(),
              "POST /echo\n"
              "content-type=application/x-www-form-urlencoded\n"
              "authorization=Bearer token-1\n"
              "x-replaced=second\n"
              "x-empty=\n"
              "body=" +
                  form);
}

TEST(WebRequest, UploadProgressReachesOneBeforeTheResponse) {
    constexpr std::size_t kSize = 4 * kKiB * kKiB;
    const std::string body = Pattern(kSize);
    LoopbackServer server;
    // The handler gets the request with its body already read, so holding it here leaves the
    // client with all bytes sent and no response.
    server.Route("/upload", [&](const SeenRequest& seen, Reply& reply) {
        server.HoldUntilReleased();
        reply.Respond(200, "OK", seen.body == body ? "intact" : "damaged");
    });
    const auto request = Sent(WebRequest::Post(server.Url("/upload"), body, "application/octet-stream"));
    // isDone is part of the condition so that an early failure ends the wait at once; the check
    // after it then tells the two outcomes apart.
    ASSERT_TRUE(Eventually([&] { return request->uploadProgress() == 1.0F || request->isDone(); }));
    EXPECT_FALSE(request->isDone());
    server.Release();
    ASSERT_TRUE(Finishes(*request));
    EXPECT_EQ(request->text(), "intact");
}

TEST(WebRequest, AbortEndsTheRequestWhereverItIs) {
    constexpr std::size_t kHalf = 512 * kKiB;
    const std::string half = Pattern(kHalf);
    struct Case {
        const char* name;
        const char* path;
        std::size_t bytesBeforeAbort;
    };
    // A null path marks the case that is never sent. The byte count is what must have arrived
    // before Abort and what text must still hold after it.
    const Case cases[] = {
        {"before Send", nullptr, 0},
        {"waiting for the response", "/slow", 0},
        {"in the middle of the body", "/half", kHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case, since an event set by an earlier handler would make
        // WaitUntilHolding return too soon.
        LoopbackServer server;
        server.Route("/slow", [&](const SeenRequest&, Reply& reply) {
            server.HoldUntilReleased();
            reply.Respond(200, "OK", "late");
        });
        server.Route("/half", [&](const SeenRequest&, Reply& reply) {
            // Announces 1048576 bytes and sends 524288, so the abort falls in the middle of the
            // body.
            if (reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(2 * kHalf) + "\r\n\r\n" +
                            half)) {
                server.HoldUntilReleased();
            }
        });
        const auto request = WebRequest::Get(server.Url(c.path != nullptr ? c.path : "/slow"));
        if (c.path != nullptr) {
            request->Send();
            ASSERT_TRUE(server.WaitUntilHolding());
            // Being held proves the server has written its half, not that the client has read it,
            // hence the second wait. For /slow the count is 0 and this holds at once.
            ASSERT_TRUE(Eventually([&] { return request->downloadedBytes() >= c.bytesBeforeAbort; }));
        }
        request->Abort();
        ASSERT_TRUE(Finishes(*request));
        EXPECT_EQ(request->error(), "Request aborted");
        EXPECT_EQ(request->text().size(), c.bytesBeforeAbort);
        // An aborted request cannot be started again, even if it was never sent before.
        EXPECT_THROW(request->Send(), std::logic_error);
    }
}

TEST(WebRequest, AbortAfterCompletionKeepsTheResult) {
    LoopbackServer server;
    server.Route("/hello", [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", "hello"); });
    const auto request = Sent(WebRequest::Get(server.Url("/hello")));
    ASSERT_TRUE(Finishes(*request));
    // The request is already done, so Abort must not replace its result with "Request aborted".
    request->Abort();
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
}

TEST(WebRequest, DestroyingOrDisposingRunningRequestsLeavesTheTransferThreadWorking) {
    // Under the sanitizers this is the check that no transfer outlives its memory.
    const std::string half = Pattern(256 * kKiB);
    LoopbackServer server;
    server.Route("/slow", [&](const SeenRequest&, Reply& reply) {
        server.HoldUntilReleased();
        reply.Respond(200, "OK", "late");
    });
    server.Route("/half", [&](const SeenRequest&, Reply& reply) {
        if (reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(2 * half.size()) + "\r\n\r\n" +
                        half)) {
            server.HoldUntilReleased();
            (void)reply.Write(half);
        }
    });
    server.Route("/hello", [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", "hello"); });

    auto waiting = Sent(WebRequest::Get(server.Url("/slow")));
    auto streaming = Sent(WebRequest::Get(server.Url("/half")));
    // Makes sure this transfer is in the middle of its body when it is disposed. The other one is
    // not waited for and may be at any stage when it is destroyed.
    ASSERT_TRUE(Eventually([&] { return streaming->downloadedBytes() > 0; }));
    waiting.reset();
    // One request is destroyed outright and the other is disposed while its object lives on, so
    // both ways of dropping a running transfer are covered.
    streaming->Dispose();
    EXPECT_TRUE(streaming->isDone());
    server.Release();  // the held handlers now write to connections the client has dropped

    // A new request that completes shows that the work behind the dropped ones still runs.
    const auto after = Sent(WebRequest::Get(server.Url("/hello")));
    ASSERT_TRUE(Finishes(*after));
    EXPECT_EQ(after->text(), "hello");
}

TEST(WebRequest, BadUseThrows) {
    LoopbackServer server;
    // No route is set for "/", so this request ends with the server's 404, checked at the end of
    // the test.
    const auto sent = Sent(WebRequest::Get(server.Url("/")));
    const auto disposed = WebRequest::Get(server.Url("/"));
    disposed->Dispose();
    // The second call is deliberate: disposing twice is allowed and does not throw.
    disposed->Dispose();
    // Never sent, so the exceptions it throws below come from the arguments and not from its
    // state.
    const auto fresh = WebRequest::Get(server.Url("/"));

    struct Case {
        const char* name;
        std::function<void()> call;
        // True for calls made in the wrong state, false for bad arguments. std::invalid_argument
        // derives from std::logic_error, so the check for the base type accepts both, while the
        // one for bad arguments is the narrower.
        bool isLogicError;
    };
    const Case cases[] = {
        {"header name with a colon", [&] { fresh->SetRequestHeader("X-Bad:", "v"); }, false},
        {"header name with a space", [&] { fresh->SetRequestHeader("X Bad", "v"); }, false},
        {"header value with a line break", [&] { fresh->SetRequestHeader("X-Ok", "v\r\nX-Forged: 1"); },
         false},
        {"negative time-out", [&] { fresh->SetTimeoutSeconds(-1); }, false},
        {"POST without a content type", [&] { (void)WebRequest::Post(server.Url("/"), "a=1", ""); }, false},
        {"Send twice", [&] { sent->Send(); }, true},
        {"header after Send", [&] { sent->SetRequestHeader("X-Late", "v"); }, true},
        {"time-out after Send", [&] { sent->SetTimeoutSeconds(5); }, true},
        {"Send after Dispose", [&] { disposed->Send(); }, true},
        {"text after Dispose", [&] { (void)disposed->text(); }, true},
        {"progress after Dispose", [&] { (void)disposed->downloadProgress(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.isLogicError) {
            EXPECT_THROW(c.call(), std::logic_error);
        } else {
            EXPECT_THROW(c.call(), std::invalid_argument);
        }
    }
    EXPECT_TRUE(disposed->isDone()) << "a routine waiting on a disposed request ends";
    // The rejected calls must have left the running request alone: it still finishes with its own
    // result.
    ASSERT_TRUE(Finishes(*sent));
    EXPECT_EQ(sent->error(), "HTTP/1.1 404 Not Found");
}

// A hostile or broken server could send a body of any size (1.5 GB was held in
// memory): past the limit the request ends instead, declared length or not.
TEST(WebRequest, ABodyBeyondTheSizeLimitEndsTheRequest) {
    constexpr std::size_t kBody = 64 * kKiB;
    const std::string body = Pattern(kBody);
    LoopbackServer server;
    server.Route("/sized", [&](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", body); });
    server.Route("/stream", [&](const SeenRequest&, Reply& reply) {
        (void)reply.Write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    });
    struct Case {
        const char* name;
        const char* path;
        std::uint64_t limit;  // 0: the default
        const char* error;
    };
    // The limit is inclusive: a body of 65536 bytes passes at 65536 and fails at 65535. The
    // streamed cases have no declared length, so there the excess shows only as bytes arrive.
    const Case cases[] = {
        {"declared length over the limit", "/sized", kBody - 1, "Response exceeds the size limit"},
        {"declared length at the limit", "/sized", kBody, ""},
        {"unknown length over the limit", "/stream", kBody / 2, "Response exceeds the size limit"},
        {"unknown length at the limit", "/stream", kBody, ""},
        {"the default", "/stream", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(server.Url(c.path));
        // Zero leaves the setter uncalled, because passing it would throw, as the check after the
        // loop shows.
        if (c.limit > 0) request->SetMaxResponseBytes(c.limit);
        request->Send();
        ASSERT_TRUE(Finishes(*request));
        EXPECT_EQ(request->error(), c.error);
        // A request that ran into the limit may keep part of the body, but never more than the
        // limit.
        EXPECT_LE(request->text().size(), c.limit > 0 ? c.limit : kBody);
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(request->text() == body);
        }
    }
    EXPECT_THROW(WebRequest::Get(server.Url("/sized"))->SetMaxResponseBytes(0), std::invalid_argument);
    // 16 << 20 is 16777216 bytes, or 16 MiB, the least the default may be.
    EXPECT_GE(WebRequest::kDefaultMaxResponseBytes, std::uint64_t{16} << 20);
}

// There is no TLS server here, so the rule is shown on the scheme list libcurl is given.
TEST(WebRequest, AnHttpsRequestIsRedirectedOnlyToHttps) {
    struct Case {
        const char* url;
        const char* allowed;
    };
    // The upper-case row shows that the scheme is compared without regard to case. A request that
    // starts on http may be redirected to either scheme.
    const Case cases[] = {
        {"https://cdn.example/a.txt", "https"},
        {"HTTPS://cdn.example/a.txt", "https"},
        {"http://cdn.example/a.txt", "http,https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(AllowedRedirectProtocols(c.url), c.allowed);
    }
}

}  // namespace
}  // namespace engine
