#pragma once
// The ids of the shipped English table that have a text: what a content test
// checks its labels, hints and lessons against.

#include <set>
#include <string>
#include <vector>

#include "engine/base/strings.h"
#include "engine/core/resources.h"

namespace data_testing {

// Empty when the table cannot be read; an id whose text cell is empty is left out.
inline std::set<std::string> EnglishTextIds() {
    std::set<std::string> ids;
    const auto file = engine::Resources::LoadText("Raw/Translations - en");
    if (!file) return ids;
    for (const std::string& row : engine::Split(file->text, '\n')) {
        const std::vector<std::string> fields = engine::Split(row, '\t');
        if (fields.size() >= 2 && !fields[1].empty()) ids.insert(fields[0]);
    }
    return ids;
}

}  // namespace data_testing
