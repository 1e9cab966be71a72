#pragma once
// The log of a test that provokes errors on purpose: captured for its checks
// and kept off standard error, so a passing run prints nothing alarming.

#include "engine/base/log.h"

namespace enginetest {

// Captures the log and keeps it off standard error while it lives.
struct QuietLog : engine::LogCapture {
    QuietLog() { engine::SetLogToStandardError(false); }
    ~QuietLog() { engine::SetLogToStandardError(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace enginetest
