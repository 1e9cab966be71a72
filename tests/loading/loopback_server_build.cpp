// The web tests' loopback server, built into the loading tests as well.
#include "tests/engine/web/loopback_server.cpp"  // NOLINT(bugprone-suspicious-include)
