#include "engine/core/copy_remap.h"

#include <vector>

#include "engine/core/object.h"

namespace engine {

thread_local CopyRemap* CopyRemap::active = nullptr;

CopyRemap::CopyRemap() : outer(active) {
    active = this;
}

CopyRemap::~CopyRemap() {
    active = outer;
}

void CopyRemap::AddPair(const Object& original, Object& copy) {
    pairs[original.LivenessToken().get()] =
        Pair{static_cast<const char*>(dynamic_cast<const void*>(&original)),
             static_cast<char*>(dynamic_cast<void*>(&copy)), copy.LivenessToken()};
}

void CopyRemap::Apply() {
    // Fixing copies nothing, but close the copy first all the same so that no
    // handle is noted while the table is walked.
    CopyRemap* const self = active;
    active = outer;
    const std::vector<std::pair<void*, Fixer>> noted(handles.begin(), handles.end());
    for (const auto& [handle, fixer] : noted) fixer(handle, *this);
    handles.clear();
    active = self;
}

const CopyRemap::Pair* CopyRemap::Find(const Liveness* originalToken) const noexcept {
    const auto found = pairs.find(originalToken);
    return found == pairs.end() ? nullptr : &found->second;
}

}  // namespace engine
