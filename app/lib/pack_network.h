#pragma once
// The program's network. No request of the program leaves the machine: every
// web request is answered inside the process (engine::WebAnswers) from the
// content pack's table of served documents, "web/answers.json", which maps
// each remote address the pack names to its copy under web/:
//
//   {"https://ads.corvanta.example/hunt/AdConfig.json": "ad-config.json", ...}
//
// Online, each address answers its copy's bytes. Offline, the phone has no
// network: every request fails as a lookup does without one ("Cannot resolve
// destination host"). An address the table lacks fails the same way and is
// logged once, online or not.
//
// A table someone else put in place first (a test's) keeps its rows: the
// program adds only the addresses it does not answer yet and, at the end,
// takes back only its own rows, or the whole table if it was the only party.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hunt {

// Address to the file that serves it (its path inside the content folder).
using ServedDocuments = std::map<std::string, std::filesystem::path>;

// The pack's table, read from <content>/web/answers.json; a pack without the
// file serves nothing. Throws std::runtime_error naming the file for a table
// that does not read, a row whose address is not http(s), or whose file is
// not a plain file under web/.
[[nodiscard]] ServedDocuments ReadServedDocuments(const std::filesystem::path& contentDir);

class PackNetwork {
public:
    PackNetwork(const ServedDocuments& documents, bool isOnline);
    ~PackNetwork();
    PackNetwork(const PackNetwork&) = delete;
    PackNetwork& operator=(const PackNetwork&) = delete;

private:
    bool wasInUse = false;
    std::vector<std::string> ownRows;
};

}  // namespace hunt
