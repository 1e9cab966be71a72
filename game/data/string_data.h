#pragma once
// One looked-up text with its size modifier. The store hands out a fresh
// record for every lookup, so a caller may keep it, or change it, freely.

#include <string>
#include <string_view>
#include <vector>

class StringData {
public:
    // The text's placeholders do not fit the arguments.
    static constexpr std::string_view kFormatFailedText = "#FOARGH";

public:
    StringData() = default;
    explicit StringData(std::string text, float sizeMod = 1.0f)
        : text(std::move(text)), ownSizeMod(sizeMod) {}
    // Copies the own size modifier, so the debug factor applies once however
    // often a record is copied.
    StringData(const StringData& other) = default;
    StringData& operator=(const StringData& other) = default;
    // A copy whose text is formatted with the arguments.
    StringData(const StringData& other, const std::vector<std::string>& args)
        : text(GetFormatedText(other.text, args)), ownSizeMod(other.ownSizeMod) {}

public:  // formatting
    // "{0}", "{1}", ... replaced by the argument of that number, "{{" and "}}"
    // for one brace; any pattern that does not fit gives "#FOARGH".
    [[nodiscard]] static std::string GetFormatedText(std::string_view format,
                                                     const std::vector<std::string>& args);

public:  // the size modifier that labels multiply their scale by
    // The text's own modifier times the debug menu's text-size factor.
    [[nodiscard]] float sizeMod() const noexcept;
    void SetSizeMod(float value) noexcept { ownSizeMod = value; }

public:
    std::string text;

private:
    float ownSizeMod = 1.0f;
};
