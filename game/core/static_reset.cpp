#include "game/core/static_reset.h"

#include <vector>

namespace {

struct Entry {
    std::string_view name;
    StaticReset::ResetFunction reset;
};

// A function-local list, so registrations from any file's static objects
// find it constructed whatever the order of initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

StaticReset::StaticReset(std::string_view name, ResetFunction reset) noexcept {
    Entries().push_back({name, reset});
}

void ResetGameStatics() {
    for (const Entry& entry : Entries()) entry.reset();
}
