#pragma once
// The base library's untyped key-value table with text keys: what a popup
// request carries (texts, actions, icons, flags and callbacks by name). An
// empty std::any is a stored nothing. Read it through HashtableExtensions.

#include <any>
#include <functional>
#include <map>
#include <string>

using Hashtable = std::map<std::string, std::any, std::less<>>;
