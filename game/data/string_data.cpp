#include "game/data/string_data.h"

#include "engine/base/format.h"
#include "game/tools/debug_menu.h"

std::string StringData::GetFormatedText(std::string_view format, const std::vector<std::string>& args) {
    // The argument views point into `args`, which outlives the call.
    const std::vector<engine::FormatArg> list(args.begin(), args.end());
    try {
        return engine::FormatList(format, list);
    } catch (const engine::FormatError&) {
        // The one place a text that does not fit its arguments is absorbed: the
        // label shows the marker, so the fault is visible in the interface.
        return std::string(kFormatFailedText);
    }
}

float StringData::sizeMod() const noexcept {
    return ownSizeMod * DebugMenu::forceTextSize;
}
