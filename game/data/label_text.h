#pragma once
// The rules every translated label shares, whether it drives a text mesh
// (FontLabel and its kinds) or a canvas text (TextLabel): the scale a font
// size stands for, the factor of the current language and family, and the
// formatting of a looked-up text with the caller's arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "game/core/dictionary_string_float.h"

namespace label_text {

// Shown in place of a text whose fetch or format failed.
inline constexpr std::string_view kFailedText = "#FOARGH";
// Answered by the returning formats for an empty id.
inline constexpr std::string_view kNoIdText = "#ARGH";
// The font size that a local scale of 0.01 stands for.
inline constexpr float kReferenceFontSize = 80.0f;

// Text is sized by scale: font size f is a uniform local scale of 0.01 × f / 80.
[[nodiscard]] engine::Vector3 ScaleOfFontSize(float fontSize) noexcept;
// The current family's size factor × the language's entry of `perLanguage`
// (1 without one) × the text's own size modifier.
[[nodiscard]] float SizeFactor(const DictionaryStringFloat& perLanguage, float textSizeMod);
// Composite formatting; none for a pattern that does not fit the arguments,
// so that a label can tell a failure from a text that reads "#FOARGH".
[[nodiscard]] std::optional<std::string> TryFormat(std::string_view format,
                                                   const std::vector<std::string>& args);
// The one argument that shows `parameter` in `color` through the rich-text colour tag.
[[nodiscard]] std::string ColoredArgument(std::string_view color, std::string_view parameter);

}  // namespace label_text
