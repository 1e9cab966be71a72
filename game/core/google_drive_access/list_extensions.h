#pragma once
// The drive-access module's own copy of the list helpers; it answers exactly
// as the game's ListExtensions.

#include <string>
#include <vector>

#include "game/core/list_extensions.h"

namespace Vexmo::GoogleDriveAccess {

class ListExtensions final {
public:
    template <class T>
    static T Pop(std::vector<T>& list, int index) {
        return ::ListExtensions::Pop(list, index);
    }
    template <class T>
    static T PopRandom(std::vector<T>& list) {
        return ::ListExtensions::PopRandom(list);
    }
    template <class T>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& list) {
        return ::ListExtensions::ToPrintableString(list);
    }
    template <class T, class F>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& list, F func) {
        return ::ListExtensions::ToPrintableString(list, func);
    }

    ListExtensions() = delete;
};

}  // namespace Vexmo::GoogleDriveAccess
