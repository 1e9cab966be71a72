#pragma once
// Named handlers of the menu's page changes: each name registers once, so a
// screen that opens again does not count its page changes twice.

#include <functional>
#include <list>
#include <string>
#include <string_view>

class PageChangedHelper {
public:
    static void Register(std::string_view name, std::function<void()> action);
    // Removes the handler registered under the name; an unknown name is ignored.
    static void Deregister(std::string_view name);
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    static void ResetForTesting();

    PageChangedHelper() = delete;

private:
    // The names are also the handlers' keys in the page-change event, so
    // their addresses must stay put.
    static inline std::list<std::string> names;
};
