/*
 * Copies a file's bytes into a string through the stream buffer, in binary mode so that no line
 * ending is translated.
 */
#include "game/data/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened: " + std::strerror(errno));
    std::ostringstream text;
    // An empty file sets the fail bit on `text` only, which is not tested, so it gives "".
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path.string() + ": cannot be read: " + std::strerror(errno));
    return std::move(text).str();
}
