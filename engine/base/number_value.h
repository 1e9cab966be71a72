#pragma once
// Numbers as the formatters take them.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace engine {

template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;

// Integers format as numbers; plain characters and bools are not numbers here.
template <class T>
concept FormattableNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool> && !CharacterType<T>;

// A number with the width and signedness its formats depend on: "X" of -1 is
// "FFFFFFFF" for 32 bits, a float keeps 7 significant digits and a double 15.
class NumberValue {
public:
    enum class Type { Int32, UInt32, Int64, UInt64, Float, Double };

    template <FormattableNumber T>
    constexpr NumberValue(T value) noexcept {  // implicit: a number stands for itself
        if constexpr (std::is_floating_point_v<T>) {
            type = sizeof(T) == sizeof(float) ? Type::Float : Type::Double;
            floating = static_cast<double>(value);
        } else if constexpr (std::is_signed_v<T>) {
            type = sizeof(T) <= 4 ? Type::Int32 : Type::Int64;
            integer = static_cast<std::int64_t>(value);
        } else {
            type = sizeof(T) <= 4 ? Type::UInt32 : Type::UInt64;
            unsignedInteger = static_cast<std::uint64_t>(value);
        }
    }

    [[nodiscard]] constexpr Type GetType() const noexcept { return type; }
    [[nodiscard]] constexpr bool IsFloatingPoint() const noexcept {
        return type == Type::Float || type == Type::Double;
    }
    [[nodiscard]] constexpr bool IsUnsigned() const noexcept {
        return type == Type::UInt32 || type == Type::UInt64;
    }
    [[nodiscard]] constexpr std::int64_t SignedValue() const noexcept { return integer; }
    [[nodiscard]] constexpr std::uint64_t UnsignedValue() const noexcept { return unsignedInteger; }
    [[nodiscard]] constexpr double FloatingValue() const noexcept { return floating; }

private:
    Type type = Type::Int32;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double floating = 0;
};

}  // namespace engine
