#include "content/code/content_registration.h"

#include <algorithm>
#include <vector>

namespace content {
namespace {

struct Entry {
    std::string_view name;
    ContentRegistration::RegisterFunction registerFunction;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

ContentRegistration::ContentRegistration(std::string_view name, RegisterFunction registerFunction) noexcept {
    Entries().push_back({name, registerFunction});
}

void RunContentRegistrations() {
    std::vector<Entry> sorted = Entries();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : sorted) entry.registerFunction();
}

}  // namespace content
