/*
 * Builds the table that gives stored classes their exact names and member lists, and looks entries
 * up by kind. AddClassesFor composes one runtime version's names from shared strings and appends
 * its four classes; KnownClasses runs it for both versions on first use and keeps the result for
 * the life of the process. WrittenClass takes the first entry of a kind, so the order of those two
 * runs decides which version it returns. KindName is independent of the table and supplies text
 * for messages.
 */
#include "engine/base/nrbf_layout.h"

#include <algorithm>
#include <stdexcept>

namespace engine::nrbf {
namespace {

// Type names are assembly-qualified inside generic arguments, and the runtime library's
// qualification carries its version: 4.0.0.0 for the .NET 4 profile, 2.0.0.0 before it.
std::string Corlib(std::string_view version) {
    // Class names are compared as whole strings, so a changed space or comma here makes a stream's
    // class unknown.
    return "mscorlib, Version=" + std::string(version) + ", Culture=neutral, PublicKeyToken=b77a5c561934e089";
}

// The queue belongs to the game library, yet its name carries the runtime version through its bool
// argument, so it too needs an entry for each version.
void AddClassesFor(std::string_view version, std::vector<KnownClass>& classes) {
    const std::string int32 = "[System.Int32, " + Corlib(version) + "]";
    const std::string boolean = "[System.Boolean, " + Corlib(version) + "]";
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + int32 + "]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + int32 + "," + int32 + "]";

    // The dictionary writes itself through its own serialisation hook, in this member order.
    classes.push_back({ClassKind::Dictionary,
                       "System.Collections.Generic.Dictionary`2[" + int32 + "," + int32 + "]",
                       true,
                       {{"Version", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"Comparer", BinaryType::SystemClass, PrimitiveType::None, comparer},
                        {"HashSize", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, pair + "[]"}},
                       3});
    // With no members and a minimum of 0, only an empty member list matches this class.
    classes.push_back({ClassKind::Comparer, comparer, true, {}, 0});
    classes.push_back({ClassKind::Pair,
                       pair,
                       true,
                       {{"key", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"value", BinaryType::Primitive, PrimitiveType::Int32, ""}},
                       2});
    // Field by field: the class's own auto-property first, then the private fields of the
    // base library's Queue<T>, which the formatter prefixes with that class's name.
    classes.push_back({ClassKind::Queue,
                       "LimitedConcurrentQueue`1[" + boolean + "]",
                       false,
                       {{"<Size>k__BackingField", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"Queue`1+_array", BinaryType::PrimitiveArray, PrimitiveType::Boolean, ""},
                        {"Queue`1+_head", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"Queue`1+_tail", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"Queue`1+_size", BinaryType::Primitive, PrimitiveType::Int32, ""},
                        {"Queue`1+_version", BinaryType::Primitive, PrimitiveType::Int32, ""}},
                       6});
}

}  // namespace

const std::vector<KnownClass>& KnownClasses() {
    // Built once and never changed afterwards, so references and pointers to its entries stay
    // valid; the reader keeps such pointers in its layouts.
    static const std::vector<KnownClass> classes = [] {
        std::vector<KnownClass> all;
        AddClassesFor("4.0.0.0", all);
        AddClassesFor("2.0.0.0", all);
        return all;
    }();
    return classes;
}

const KnownClass& WrittenClass(ClassKind kind) {
    const auto& classes = KnownClasses();
    const auto found =
        std::find_if(classes.begin(), classes.end(), [&](const KnownClass& c) { return c.kind == kind; });
    if (found == classes.end()) throw std::logic_error("NRBF: no class known for a kind");
    return *found;
}

const char* KindName(ClassKind kind) noexcept {
    switch (kind) {
        case ClassKind::Dictionary:
            return "Dictionary<int,int>";
        case ClassKind::Comparer:
            return "its equality comparer";
        case ClassKind::Pair:
            return "KeyValuePair<int,int>";
        case ClassKind::Queue:
            return "LimitedConcurrentQueue<bool>";
    }
    return "?";
}

}  // namespace engine::nrbf
