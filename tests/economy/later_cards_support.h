#pragma once
// Shared by the tests of cards made later than their page: where an object
// sits, and the first line two builds' lists differ in, as the lists are too
// long to print whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"

namespace later_testing {

inline bool Below(const engine::Transform& root, const engine::Transform& t) {
    for (const engine::Transform* at = &t; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

inline void ExpectSame(const char* what, const std::vector<std::string>& later,
                       const std::vector<std::string>& atOnce) {
    EXPECT_EQ(later.size(), atOnce.size()) << what;
    for (size_t i = 0; i < std::min(later.size(), atOnce.size()); ++i) {
        if (later[i] == atOnce[i]) continue;
        ADD_FAILURE() << what << " " << i << ": " << later[i] << "\n  made at once: " << atOnce[i];
        return;
    }
}

}  // namespace later_testing
