/*
 * Checks names meant for the data folder and replaces text files there, turning a reported failure
 * into an exception.
 */
#include "game/data/stored_text_file.h"

#include <stdexcept>
#include <string>

#include "engine/app/durable_file.h"

void RequirePlainFileName(std::string_view name, std::string_view who) {
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before it.
    const bool isPlain = !name.empty() && name != "." && name != ".." &&
                         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!isPlain)
        throw std::invalid_argument(std::string(who) + "\"" + std::string(name) +
                                    "\" is not a plain file name");
}

void StoreTextFile(const std::filesystem::path& path, std::string_view text) {
    const std::string failure = engine::ReplaceFileDurably(path, text);
    if (!failure.empty()) throw std::runtime_error(path.string() + ": " + failure);
}
