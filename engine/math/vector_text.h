#pragma once
// The engine's text form of vectors, "(1.0, 2.5, -0.3)": one decimal, a point as the decimal
// separator whatever the locale, and no minus sign on a value that rounds to zero.

#include <initializer_list>
#include <string>

namespace engine {

[[nodiscard]] std::string VectorText(std::initializer_list<float> components);

}  // namespace engine
