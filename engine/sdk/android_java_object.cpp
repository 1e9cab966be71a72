/*
 * Names and prints the values that cross the bridge: TypeOf gives the type by which methods and
 * fields are matched, Describe the text used in the call log.
 */
#include "engine/sdk/android_java_object.h"

#include <array>
#include <charconv>
#include <system_error>

#include "engine/sdk/java_stand_in.h"

namespace engine {
namespace {

template <class F>
std::string ShortestText(F value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminator, so the text ends at the pointer it returned. It picks the
    // fewest digits that read back to the same value: 0.1f gives "0.1".
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

const std::string& AndroidJavaObject::GetClassName() const noexcept {
    // Static, so that a null handle can return a reference that stays valid.
    static const std::string kNone;
    return instance ? instance->ClassName() : kNone;
}

JavaType TypeOf(const JavaValue& value) noexcept {
    // The cases are positions in JavaValue's list of alternatives, with the empty value at 0;
    // reordering that list means changing them too.
    switch (value.index()) {
        case 1:
            return JavaType::Boolean;
        case 2:
            return JavaType::Int;
        case 3:
            return JavaType::Long;
        case 4:
            return JavaType::Float;
        case 5:
            return JavaType::Double;
        case 6:
            return JavaType::String;
        case 7:
            return JavaType::Object;
        default:
            return JavaType::Void;
    }
}

std::string Describe(const JavaValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const std::int64_t* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l) + "L";
    if (const float* f = std::get_if<float>(&value)) return ShortestText(*f) + "f";
    if (const double* d = std::get_if<double>(&value)) return ShortestText(*d);
    if (const std::string* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    if (const AndroidJavaObject* o = std::get_if<AndroidJavaObject>(&value)) {
        return o->IsNull() ? "null" : "<" + o->GetClassName() + ">";
    }
    return "void";
}

}  // namespace engine
