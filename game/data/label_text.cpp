#include "game/data/label_text.h"

#include "engine/base/format.h"
#include "game/data/string_manager.h"

namespace label_text {

engine::Vector3 ScaleOfFontSize(float fontSize) noexcept {
    const float scale = 0.01f * fontSize / kReferenceFontSize;
    return {scale, scale, scale};
}

float SizeFactor(const DictionaryStringFloat& perLanguage, float textSizeMod) {
    float languageFactor = 1.0f;
    if (!perLanguage.TryGetValue(StringManager::currentLangId(), languageFactor)) languageFactor = 1.0f;
    return StringManager::sizeOverride() * languageFactor * textSizeMod;
}

namespace {

// Without arguments any item fails, so a pattern fits only when each of its
// braces is one of a doubled pair, read left to right as the format reads them.
bool FitsNoArguments(std::string_view format) noexcept {
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') continue;
        if (i + 1 == format.size() || format[i + 1] != c) return false;
        ++i;
    }
    return true;
}

}  // namespace

std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args) {
    // A language switch refreshes many labels before their arguments are set; a
    // thrown error apiece cost the switch's frame more than all its texts.
    if (args.empty() && !FitsNoArguments(format)) return std::nullopt;
    // The argument views point into `args`, which outlives the call.
    const std::vector<engine::FormatArg> list(args.begin(), args.end());
    try {
        return engine::FormatList(format, list);
    } catch (const engine::FormatError&) {
        return std::nullopt;
    }
}

std::string ColoredArgument(std::string_view color, std::string_view parameter) {
    return "<color=" + std::string(color) + ">" + std::string(parameter) + "</color>";
}

}  // namespace label_text
