#pragma once
// Type names as the game shows them: the full name with its namespace joined by
// dots ("Vexmo.TimeSmoother") and the short name without it ("TimeSmoother").
// Made from the compiler's own type names, so no type has to declare its name.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// "Vexmo::Ads::AdManager" -> "Vexmo.Ads.AdManager"; template arguments are kept
// as the compiler writes them, with their namespaces joined the same way.
[[nodiscard]] std::string DottedName(std::string_view qualifiedName);
[[nodiscard]] std::string ShortName(std::string_view fullName);
[[nodiscard]] std::string FullTypeName(const std::type_info& type);

template <class T>
[[nodiscard]] const std::string& FullTypeNameOf() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

template <class T>
[[nodiscard]] const std::string& ShortTypeNameOf() {
    static const std::string name = ShortName(FullTypeNameOf<T>());
    return name;
}

}  // namespace engine
