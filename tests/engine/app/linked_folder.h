#pragma once
// A copy of a folder made of links to its entries, so a test can replace one
// file of a large tree (a content pack, say) without copying the rest.

#include <filesystem>
#include <iterator>

namespace engine::testing {

// Makes `copy` hold a link to every entry of `source` except `replaced`
// (a path relative to `source`), whose parent folders are made real so the
// caller can write its own file there; their other entries are linked too.
inline void LinkFolder(const std::filesystem::path& source, const std::filesystem::path& copy,
                       const std::filesystem::path& replaced) {
    std::filesystem::create_directories(copy);
    const auto first = replaced.begin();
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        const auto name = entry.path().filename();
        if (name == *first) {
            if (std::next(first) != replaced.end()) {
                LinkFolder(entry.path(), copy / name, replaced.lexically_relative(*first));
            }
            continue;
        }
        std::filesystem::create_symlink(entry.path(), copy / name);
    }
}

}  // namespace engine::testing
