#pragma once
// The base of a class that lists the choices of an editor drop-down in its
// static `items`, read by EnumPropertyAttribute. A derived class declares its
// own `items`, hiding this empty one.

#include <string>
#include <vector>

class Enumeration {
public:
    static inline const std::vector<std::string> items;
};
