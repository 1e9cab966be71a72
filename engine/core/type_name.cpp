/*
 * Turns compiler type names into readable dotted ones: FullTypeName demangles and passes the
 * result through DottedName, and ShortName cuts the namespace from such a name.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DottedName(std::string_view qualifiedName) {
    std::string out;
    out.reserve(qualifiedName.size());
    for (size_t i = 0; i < qualifiedName.size(); ++i) {
        if (qualifiedName[i] == ':' && i + 1 < qualifiedName.size() && qualifiedName[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += qualifiedName[i];
        }
    }
    return out;
}

std::string ShortName(std::string_view fullName) {
    // The last dot outside template arguments separates the namespace.
    int depth = 0;
    // In "engine.List<engine.Camera>" the dot inside the brackets is at depth 1 and skipped, so
    // start stays 7 and the result is "List<engine.Camera>".
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == '.' && depth == 0) start = i + 1;
    }
    return std::string(fullName.substr(start));
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return DottedName(type.name());
    return DottedName(demangled.get());
}

}  // namespace engine
