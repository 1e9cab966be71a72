/*
 * Keeps the known sheets in a vector searched by internal name, and converts the list to and from
 * JSON. The name is stored twice, as the entry's key and inside the sheet: Add takes the key from
 * the sheet, while FromJson takes it from the JSON member and lets RefreshKeys copy it into the
 * sheet. Lookups go through Find, a linear search.
 */
#include "game/services/sheets/tsv_file_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/json_fields.h"
#include "game/services/sheets/sheet_access_settings.h"

// Maps the JSON member names to the fields of a sheet for ToJsonValue and FromJsonValue. As an
// explicit specialisation it must stand before the first use that would instantiate it.
template <>
struct engine::JsonFields<Vexmo::GoogleDriveAccess::TSVFile> {
    using TSVFile = Vexmo::GoogleDriveAccess::TSVFile;
    static constexpr auto fields = std::make_tuple(
        engine::Field("displayName", &TSVFile::displayName),
        engine::Field("internalName", &TSVFile::internalName), engine::Field("id", &TSVFile::id),
        engine::Field("gid", &TSVFile::gid), engine::Field("modifiedDate", &TSVFile::modifiedDate),
        engine::Field("descriptorRow", &TSVFile::descriptorRow), engine::Field("status", &TSVFile::status),
        engine::Field("progress", &TSVFile::progress), engine::Field("isCached", &TSVFile::isCached));
};

namespace Vexmo::GoogleDriveAccess {

// Reads the settings, so building a list, also inside FromJson, can trigger their first load and
// throw what that throws.
TSVFileList::TSVFileList() {
    Add(TSVFile("testfile", SheetAccessSettings::Current().testSpreadsheetId, "0"));
}

TSVFileList::Map::const_iterator TSVFileList::Find(std::string_view internalName) const {
    return std::find_if(tsvs.begin(), tsvs.end(),
                        [internalName](const auto& entry) { return entry.first == internalName; });
}

TSVFileList::Map::iterator TSVFileList::Find(std::string_view internalName) {
    return std::find_if(tsvs.begin(), tsvs.end(),
                        [internalName](const auto& entry) { return entry.first == internalName; });
}

// The pointer refers into the vector; adding or removing a sheet can invalidate it.
const TSVFile* TSVFileList::operator[](std::string_view internalName) const {
    const auto found = Find(internalName);
    return found == tsvs.end() ? nullptr : &found->second;
}

TSVFile* TSVFileList::operator[](std::string_view internalName) {
    const auto found = Find(internalName);
    return found == tsvs.end() ? nullptr : &found->second;
}

bool TSVFileList::TryGetValue(std::string_view internalName, TSVFile& file) const {
    const auto found = Find(internalName);
    // On a miss file keeps its old content, unlike TSVData::Row::TryGetValue, which clears its
    // output.
    if (found == tsvs.end()) return false;
    file = found->second;
    return true;
}

void TSVFileList::Add(const TSVFile& tsvFile) {
    // The vector itself would accept a second entry of the same name, and Find would then return
    // only the first.
    if (Find(tsvFile.internalName) != tsvs.end())
        throw std::invalid_argument(GetTag() + "A sheet named \"" + tsvFile.internalName +
                                    "\" is already listed");
    tsvs.emplace_back(tsvFile.internalName, tsvFile);
}

// Matches by internal name alone, whatever the other fields hold; an unknown name changes nothing.
void TSVFileList::Remove(const TSVFile& tsvFile) {
    const auto found = Find(tsvFile.internalName);
    if (found != tsvs.end()) tsvs.erase(found);
}

void TSVFileList::RefreshKeys() {
    for (auto& [name, file] : tsvs) file.internalName = name;
}

namespace {

// An unset override is written as null rather than left out, and ReadOptionalText takes null as
// unset again.
[[nodiscard]] engine::Json OptionalText(const std::optional<std::string>& text) {
    return text ? engine::Json(*text) : engine::Json(nullptr);
}

void ReadOptionalText(const engine::Json& document, const char* key, std::optional<std::string>& into) {
    const auto found = document.find(key);
    // Missing and null both leave the target as it was, which in FromJson means unset.
    if (found == document.end() || found->is_null()) return;
    if (!found->is_string()) throw engine::JsonError(TSVFileList::GetTag() + "\"" + key + "\" is not a text");
    into = found->get<std::string>();
}

}  // namespace

std::string TSVFileList::ToJson() const {
    engine::Json document = engine::Json::object();
    document["editorTSVStorageOverride"] = OptionalText(editorTSVStorageOverride);
    document["externalTSVStorageOverride"] = OptionalText(externalTSVStorageOverride);
    engine::Json sheets = engine::Json::object();
    for (const auto& [name, file] : tsvs) sheets[name] = engine::ToJsonValue(file);
    document["tsvs"] = std::move(sheets);
    return engine::WriteJson(document, engine::JsonStyle::Pretty);
}

TSVFileList TSVFileList::FromJson(std::string_view json) {
    const engine::Json document = engine::ParseJson(json);
    if (!document.is_object()) throw engine::JsonError(GetTag() + "not a JSON object");
    // Starts with the test sheet, which stays when the document has no "tsvs" member.
    TSVFileList list;
    ReadOptionalText(document, "editorTSVStorageOverride", list.editorTSVStorageOverride);
    ReadOptionalText(document, "externalTSVStorageOverride", list.externalTSVStorageOverride);
    if (const auto sheets = document.find("tsvs"); sheets != document.end()) {
        if (!sheets->is_object()) throw engine::JsonError(GetTag() + "\"tsvs\" is not an object");
        // Removes the test sheet once the document brings its own list; an empty "tsvs" object
        // therefore gives an empty list.
        list.tsvs.clear();
        for (const auto& [name, value] : sheets->items()) {
            TSVFile file;
            engine::FromJsonValue(value, file, engine::JsonReading::Strict);
            list.tsvs.emplace_back(name, std::move(file));
        }
    }
    // The member name wins over the stored field: a sheet under "a" whose internalName says "b"
    // ends up as "a".
    list.RefreshKeys();
    return list;
}

}  // namespace Vexmo::GoogleDriveAccess
