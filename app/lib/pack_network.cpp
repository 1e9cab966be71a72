#include "app/lib/pack_network.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/web/web_answers.h"

namespace hunt {
namespace {

constexpr const char* kTablePath = "web/answers.json";
constexpr const char* kServedFolder = "web";
// What a phone without a network reports for any address: the name lookup fails.
constexpr const char* kNoNetworkError = "Cannot resolve destination host";

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// A served file is named relative to web/ and stays inside it: the table is
// data, and a row must not reach files outside the pack's served documents.
bool StaysInsideServedFolder(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const auto& part : name) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error(std::string(kTablePath) + ": " + reason);
}

}  // namespace

ServedDocuments ReadServedDocuments(const std::filesystem::path& contentDir) {
    const std::filesystem::path table = contentDir / kTablePath;
    std::error_code error;
    // The table is what keeps every request inside the process: without it
    // each would fail as an unknown host, the advert rules and the age gate's
    // document included.
    if (!std::filesystem::exists(table, error)) Refuse("is missing");
    std::ifstream file(table, std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object()) Refuse("not a JSON object of address to file");
    if (document.empty()) Refuse("no addresses: every request would fail as an unknown host");
    ServedDocuments documents;
    for (const auto& [url, value] : document.items()) {
        if (!IsWebAddress(url)) Refuse("\"" + url + "\" is not an http or https address");
        if (!value.is_string()) Refuse("the file of \"" + url + "\" is not a text");
        const std::filesystem::path name(value.get<std::string>());
        if (!StaysInsideServedFolder(name))
            Refuse("the file of \"" + url + "\" leaves " + kServedFolder + "/");
        const std::filesystem::path served = contentDir / kServedFolder / name;
        if (!std::filesystem::is_regular_file(served, error))
            Refuse("the file of \"" + url + "\", " + (std::filesystem::path(kServedFolder) / name).string() +
                   ", is missing");
        if (std::filesystem::file_size(served, error) == 0 || error)
            Refuse("the file of \"" + url + "\", " + (std::filesystem::path(kServedFolder) / name).string() +
                   ", is empty");
        documents.emplace(url, served);
    }
    return documents;
}

PackNetwork::PackNetwork(const ServedDocuments& documents, bool isOnline)
    : wasInUse(engine::WebAnswers::IsInUse()) {
    for (const auto& [url, file] : documents) {
        if (engine::WebAnswers::IsAnswered(url)) continue;
        engine::WebAnswers::Answer(
            url, isOnline ? engine::WebAnswer::File(file) : engine::WebAnswer::Error(kNoNetworkError));
        ownRows.push_back(url);
    }
    // A pack that serves nothing still keeps every request inside the process.
    engine::WebAnswers::Use();
}

PackNetwork::~PackNetwork() {
    if (!wasInUse) {
        engine::WebAnswers::Clear();
        return;
    }
    for (const std::string& url : ownRows) engine::WebAnswers::Remove(url);
}

}  // namespace hunt
