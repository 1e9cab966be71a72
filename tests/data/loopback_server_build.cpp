// The web tests' loopback server, built into the data tests as well.
#include "tests/engine/web/loopback_server.cpp"  // NOLINT(bugprone-suspicious-include)
