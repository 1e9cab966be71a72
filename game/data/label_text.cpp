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

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    // The argument views point into `args`, which outlives the call.
    const std::vector<engine::FormatArg> list(args.begin(), args.end());
    return engine::FormatList(format, list);
}

std::string ColoredArgument(std::string_view color, std::string_view parameter) {
    return "<color=" + std::string(color) + ">" + std::string(parameter) + "</color>";
}

}  // namespace label_text
