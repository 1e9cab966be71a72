#pragma once
// What the web transfer thread is doing now, for code that must step in
// lockstep with transfers to a server on this machine (tests of time-outs
// counted in frames): how many requests it runs, a count that moves each time
// one of them receives bytes or ends, and the body bytes received in all. Requests answered inside the
// process (web_answers.h) are not the thread's and are not counted.

#include <cstdint>

namespace engine {

struct WebActivity {
    int running = 0;
    std::uint64_t events = 0;
    std::uint64_t receivedBytes = 0;

    bool operator==(const WebActivity&) const = default;
};

[[nodiscard]] WebActivity CurrentWebActivity() noexcept;

}  // namespace engine
