// The record reader of TSVLoader and the accessors of its records.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/app/application.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/core/resources.h"
#include "game/data/stored_text_file.h"
#include "game/data/text_file.h"
#include "game/data/tsv_data.h"
#include "game/data/tsv_loader.h"

namespace {

// An index into `Lines`, which holds no empty lines: the header is the third non-empty line, and
// the two before it are not read.
constexpr int kHeaderLine = 2;

[[nodiscard]] std::filesystem::path StoredPath(std::string_view fileName) {
    // The check must precede the join, because joining an absolute path would drop the data
    // folder. The extension stays as given, unlike in the downloads, which are stored as ".txt".
    RequirePlainFileName(fileName, TSVLoader::kLogTag);
    return std::filesystem::path(engine::Application::persistentDataPath()) / std::string(fileName);
}

}  // namespace

// ---- reading

void TSVLoader::SetLines(std::string_view text) {
    Lines.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Either character ends a line, so a lone "\r" does too, unlike in the tab-separated
        // tables. "a\r\n\r\nb" gives "a" and "b".
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (!line.empty()) Lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before the next line is
        // gathered.
        line.clear();
    }
    // The last line may lack a line break.
    if (!line.empty()) Lines.push_back(std::move(line));
}

void TSVLoader::LoadFromFile(std::string_view fileName, std::vector<TSVData>& data,
                             const OnFinished& onFinished) {
    const std::filesystem::path path = StoredPath(fileName);
    std::error_code missing;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // also falls back to the built-in resource.
    if (engine::Application::persistentDataPath().empty() || !std::filesystem::exists(path, missing)) {
        LoadFromResources(fileName, data, onFinished);
        return;
    }
    SetLines(ReadTextFile(path));
    // LoadFile names this in its errors, so it is set before the call.
    lastResource = path.string();
    LoadFile(data, onFinished);
}

void TSVLoader::LoadFromResources(std::string_view fileName, std::vector<TSVData>& data,
                                  const OnFinished& onFinished) {
    // "tables/items.tsv" asks for the resource "items".
    const std::string name = std::filesystem::path(std::string(fileName)).stem().string();
    const auto resource = engine::Resources::LoadText(name);
    if (!resource) throw TSVDataError(std::string(kLogTag) + "no built-in resource \"" + name + "\"");
    SetLines(resource->text);
    lastResource = name;
    // From now on LoadFromFile finds this copy and no longer reads the resource.
    if (!engine::Application::persistentDataPath().empty())
        StoreTextFile(StoredPath(fileName), resource->text);
    LoadFile(data, onFinished);
}

void TSVLoader::LoadFile(std::vector<TSVData>& data, const OnFinished& onFinished) {
    // Exactly three lines pass: a header without records gives an empty list and still calls
    // `onFinished`.
    if (static_cast<int>(Lines.size()) <= kHeaderLine) {
        throw TSVDataError(std::string(kLogTag) + lastResource + ": fewer than three non-empty lines");
    }
    const std::vector<std::string> header = engine::Split(Lines[kHeaderLine], '\t');
    _ValuesCount = static_cast<int>(header.size());
    // Records gather in a local list, so a faulty line throws with the caller's `data` unchanged.
    std::vector<TSVData> records;
    for (std::size_t line = kHeaderLine + 1; line < Lines.size(); ++line) {
        const std::vector<std::string> cells = engine::Split(Lines[line], '\t');
        const std::optional<int> id = engine::TryParseInt(cells[0]);
        // A line whose first cell is not an integer is no record. This is tested before the width,
        // so such a line may be short without raising an error.
        if (!id) continue;
        // Surplus cells are allowed and ignored; only missing ones are an error.
        if (static_cast<int>(cells.size()) < _ValuesCount) {
            throw TSVDataError(std::string(kLogTag) + lastResource + ": non-empty line " +
                               std::to_string(line + 1) + " has " + std::to_string(cells.size()) +
                               " cells, the header " + std::to_string(_ValuesCount));
        }
        TSVData record;
        record.ID = *id;
        // Starts at 1 because cell 0 is the ID. With header cells "id", "", "hp" and line cells
        // "7", "5", "", the record gets ID 7, "Name 1" = "5" and "hp" = "0".
        for (int j = 1; j < _ValuesCount; ++j) {
            const std::string& name = header[static_cast<std::size_t>(j)];
            const std::string& value = cells[static_cast<std::size_t>(j)];
            record.entries.push_back({name.empty() ? "Name " + std::to_string(j) : name,
                                      value.empty() ? std::string("0") : value});
        }
        records.push_back(std::move(record));
    }
    // Replaces whatever `data` held, and does so before the callback, which can already use the
    // new records.
    data = std::move(records);
    if (onFinished) onFinished();
}

// ---- records

const std::string& TSVLoader::TSVData::GetString(std::string_view entryName) const {
    // Of two columns with equal names both are kept as entries, and this search returns the
    // leftmost. The reference points into `entries` and ends with a change to them.
    const auto found = std::find_if(entries.begin(), entries.end(), [entryName](const Entry& e) {
        return engine::EqualsIgnoreCase(e.name, entryName);
    });
    if (found == entries.end()) {
        throw std::out_of_range(std::string(kLogTag) + "record " + std::to_string(ID) + " has no entry \"" +
                                std::string(entryName) + "\"");
    }
    return found->value;
}

// A cell left empty in the sheet was stored as "0", so it reads as 0 here rather than failing.
int TSVLoader::TSVData::GetInt(std::string_view entryName) const {
    return engine::ParseInt(GetString(entryName));
}

float TSVLoader::TSVData::GetFloat(std::string_view entryName) const {
    return engine::ParseFloat(GetString(entryName));
}

// Parts are counted without being parsed: "1;2;3" split at ';' gives 3, and a cell that was empty
// gives 1, for its "0".
int TSVLoader::TSVData::GetValuesCount(std::string_view entryName, char splitChar) const {
    return static_cast<int>(engine::Split(GetString(entryName), splitChar).size());
}

// One part that is not a number fails the whole call; no partial list is returned.
std::vector<int> TSVLoader::TSVData::GetInts(std::string_view entryName, char splitChar) const {
    std::vector<int> values;
    for (const std::string& part : engine::Split(GetString(entryName), splitChar))
        values.push_back(engine::ParseInt(part));
    return values;
}

std::vector<float> TSVLoader::TSVData::GetFloats(std::string_view entryName, char splitChar) const {
    std::vector<float> values;
    for (const std::string& part : engine::Split(GetString(entryName), splitChar)) {
        values.push_back(engine::ParseFloat(part));
    }
    return values;
}

std::string TSVLoader::TSVData::GetStringFromSplit(std::string_view entryName, int index,
                                                   char splitChar) const {
    const std::vector<std::string> parts = engine::Split(GetString(entryName), splitChar);
    const int last = static_cast<int>(parts.size()) - 1;
    // For "a,b,c" `last` is 2, so index 5 gives "c" and -1 gives "a". This relies on Split
    // returning at least one part, since clamp needs its upper bound not below 0.
    return parts[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// The index is clamped before parsing, so one past the end gives the last number, not an error.
int TSVLoader::TSVData::GetIntFromSplit(std::string_view entryName, int index, char splitChar) const {
    return engine::ParseInt(GetStringFromSplit(entryName, index, splitChar));
}

float TSVLoader::TSVData::GetFloatFromSplit(std::string_view entryName, int index, char splitChar) const {
    return engine::ParseFloat(GetStringFromSplit(entryName, index, splitChar));
}

// Reads the entry of this very record, so the caller must already hold the record that carries it;
// any other throws as GetInt does.
int TSVLoader::TSVData::GetContenetVersion(int /*ID*/) const {
    return GetInt("content_ver");
}
