#include "game/data/stored_text_file.h"

#include <stdexcept>
#include <string>

#include "engine/app/durable_file.h"

void StoreTextFile(const std::filesystem::path& path, std::string_view text) {
    const std::string failure = engine::ReplaceFileDurably(path, text);
    if (!failure.empty()) throw std::runtime_error(path.string() + ": " + failure);
}
