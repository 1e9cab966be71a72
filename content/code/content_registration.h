#pragma once
// Content builders register themselves from their own files, one registration
// per family of templates and scenes, so adding a family edits no shared list:
//
//     static const ContentRegistration kEnemies{"enemy", &RegisterEnemyTemplates};
//
// `RegisterContent` runs every registration in the order of their names.

#include <string_view>

namespace content {

class ContentRegistration final {
public:
    using RegisterFunction = void (*)();
    ContentRegistration(std::string_view name, RegisterFunction registerFunction) noexcept;
    ContentRegistration(const ContentRegistration&) = delete;
    ContentRegistration& operator=(const ContentRegistration&) = delete;
};

// Runs every registration, sorted by name so the order never depends on the
// link order.
void RunContentRegistrations();

}  // namespace content
