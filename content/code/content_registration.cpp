/*
 * Static `ContentRegistration` objects add their functions to one shared list, which is later run
 * in name order.
 */
#include "content/code/content_registration.h"

#include <algorithm>
#include <vector>

#include "game/core/self_registered_list.h"

namespace content {
namespace {

using Registrations = SelfRegisteredList<ContentRegistration>;

}  // namespace

ContentRegistration::ContentRegistration(std::string_view name, RegisterFunction registerFunction) noexcept {
    Registrations::Add(name, registerFunction);
}

void RunContentRegistrations() {
    // Sorts a copy, leaving the shared list as it is; entries of equal name keep their order in
    // it.
    std::vector<Registrations::Entry> sorted = Registrations::All();
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const Registrations::Entry& a, const Registrations::Entry& b) { return a.name < b.name; });
    for (const Registrations::Entry& entry : sorted) entry.function();
}

}  // namespace content
