#pragma once
// A std::string serves as the text builder.

#include <string>

class StringBuilderExtensions final {
public:
    // Empties the builder and hands the same one back.
    static std::string& Clear(std::string& builder) noexcept {
        builder.clear();
        return builder;
    }

    StringBuilderExtensions() = delete;
};
