// The catalogue's reader forgives much: a member of the wrong type keeps its
// default, an entry that is no record is an entry of defaults, a repeated key
// takes its last value. Each oddity, read as the game has always read it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/loading/bundles/asset_bundle_config.h"

namespace {

using Vexmo::AssetBundles::AssetBundleConfig;

// The comma is chosen by whether anything has been joined yet, not by position. An empty text
// behind another therefore shows, as {"t", ""} gives "t,", but an empty text at the front leaves
// no trace, as {"", "t"} gives "t". A case that wants to show an empty tag must put it after a
// filled one.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : ",") + text;
    return joined;
}

// Every member the read fills, entries in their order; "none" for no catalogue.
std::string Described(const std::shared_ptr<AssetBundleConfig>& config) {
    // Keeps a refused text apart from a readable one that held nothing: the first is "none", the
    // second "<> v0 min0".
    if (config == nullptr) return "none";
    // The angle brackets make an empty address visible as "<>", so a lost text cannot be mistaken
    // for a missing part of the description.
    std::string text = "<" + config->mainUrl + "> v" + std::to_string(config->configVersion) + " min" +
                       std::to_string(config->minimalConfigVersion);
    // Entries are written as the container yields them, without sorting, so comparing the whole
    // string also checks their order.
    for (const auto& [key, entry] : config->bundleInfos) {
        // The dependencies are tested before they are dereferenced, since an entry may have none.
        // A list that is present but empty would read " deps[]", which differs from " nodeps".
        text += " | " + key + ": <" + entry->id + "> v" + std::to_string(entry->version) + " <" + entry->url +
                "> " + std::to_string(entry->sizeInKB) + "KB crc" + std::to_string(entry->crc) + " tags[" +
                Joined(entry->tags) + "]" +
                (entry->deps ? " deps[" + Joined(*entry->deps) + "]" : " nodeps") +
                (entry->isLocal ? " local" : "");
    }
    return text;
}

// A catalogue of one entry under the key "a", its members written in place.
std::string WithEntry(const std::string& entry) {
    // The entry is spliced in as raw JSON, so it may be a value of another kind: "5" gives {"a":
    // 5}. The two versions stand behind it in the text, so finding v3 and min1 also proves that
    // the reader carried on past an odd entry.
    return R"({"mainUrl": "https://cdn.example.com", "bundleInfos": {"a": )" + entry +
           R"(}, "configVersion": 3, "minimalConfigVersion": 1})";
}

// The one entry in the table with its members all present and of the right type. Its null
// dependencies are expected to read as "nodeps", just as if the member were absent.
const std::string kEntry =
    R"({"id": "a", "version": 2, "url": "", "sizeInKB": 5, "crc": 7, "tags": ["t"], "deps": null,)"
    R"( "isLocal": false})";
// What Described writes for the frame that WithEntry builds, up to the entry's own part. The
// address, the versions and the key must be changed in both places together.
const std::string kRead = "<https://cdn.example.com> v3 min1 | a: ";

TEST(CatalogueTextTest, EveryOddityReadsAsTheForgivingReaderHasAlwaysReadIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string read;
    };
    // Numbers out of range are treated in two ways. A version is cut to its low 32 bits:
    // 4294967299 is 4294967296 + 3 and reads as 3. A checksum falls back to 0 instead, and the
    // case of -1 proves it, because cutting would give 4294967295. A number written with a
    // fraction or an exponent is no version even when its value is whole, so both 3.0 and 1e1
    // leave 0.
    const std::vector<Case> cases = {
        {"a plain catalogue", WithEntry(kEntry), kRead + "<a> v2 <> 5KB crc7 tags[t] nodeps"},
        {"no JSON", "not json", "none"},
        {"an empty text", "", "none"},
        {"a list, not a record", "[]", "none"},
        {"text after the record", "{} x", "none"},
        {"a record cut short", R"({"configVersion": 3)", "none"},
        {"an empty record", "{}", "<> v0 min0"},
        {"blanks around", " \n\t{}\r\n ", "<> v0 min0"},
        {"a byte order mark first", "\xEF\xBB\xBF{\"configVersion\": 4}", "<> v4 min0"},
        {"an address that is no text", R"({"mainUrl": 5, "configVersion": 3})", "<> v3 min0"},
        {"nulls for the members", R"({"mainUrl": null, "bundleInfos": null, "configVersion": null})",
         "<> v0 min0"},
        {"a fractional version", R"({"configVersion": 3.0, "minimalConfigVersion": 1e1})", "<> v0 min0"},
        {"a version as text", R"({"minimalConfigVersion": "2"})", "<> v0 min0"},
        {"a negative version", R"({"configVersion": -2})", "<> v-2 min0"},
        {"a version beyond an int, cut to its low bits", R"({"configVersion": 4294967299})", "<> v3 min0"},
        {"a repeated member: the last one", R"({"configVersion": 1, "mainUrl": "u", "configVersion": 2})",
         "<u> v2 min0"},
        {"unknown members passed over", R"({"extra": {"deep": [1, {"x": null}]}, "configVersion": 4})",
         "<> v4 min0"},
        {"the entries as a list", R"({"bundleInfos": [)" + kEntry + "]}", "<> v0 min0"},
        {"an entry that is no record", WithEntry("5"), kRead + "<> v0 <> 0KB crc0 tags[] nodeps"},
        {"an empty entry", WithEntry("{}"), kRead + "<> v0 <> 0KB crc0 tags[] nodeps"},
        {"entry members of the wrong type keep their defaults",
         WithEntry(R"({"id": "a", "version": "2", "sizeInKB": 5.5, "tags": "t", "deps": 1, "isLocal": 1})"),
         kRead + "<a> v0 <> 0KB crc0 tags[] nodeps"},
        {"a checksum beyond 32 bits", WithEntry(R"({"crc": 4294967296})"),
         kRead + "<> v0 <> 0KB crc0 tags[] nodeps"},
        {"a negative checksum", WithEntry(R"({"crc": -1})"), kRead + "<> v0 <> 0KB crc0 tags[] nodeps"},
        {"the largest checksum", WithEntry(R"({"crc": 4294967295})"),
         kRead + "<> v0 <> 0KB crc4294967295 tags[] nodeps"},
        {"dependencies, a local bundle and its own address",
         WithEntry(R"({"id": "b/c", "url": "https://x.example.com/c", "deps": ["d", "e"], "isLocal": true})"),
         kRead + "<b/c> v0 <https://x.example.com/c> 0KB crc0 tags[] deps[d,e] local"},
        {"a tag list with a number in it: an empty tag in its place", WithEntry(R"({"tags": ["t", 2]})"),
         kRead + "<> v0 <> 0KB crc0 tags[t,] nodeps"},
        {"a repeated entry member: the last one", WithEntry(R"({"version": 1, "version": 4})"),
         kRead + "<> v4 <> 0KB crc0 tags[] nodeps"},
        {"a repeated entry: the last value, in the first one's place",
         R"({"bundleInfos": {"a": {"version": 1}, "b": {"version": 2}, "a": {"version": 3}}})",
         "<> v0 min0 | a: <> v3 <> 0KB crc0 tags[] nodeps | b: <> v2 <> 0KB crc0 tags[] nodeps"},
        {"entries in the text's order, not sorted", R"({"bundleInfos": {"z": {}, "m": {}, "a": {}}})",
         "<> v0 min0 | z: <> v0 <> 0KB crc0 tags[] nodeps | m: <> v0 <> 0KB crc0 tags[] nodeps"
         " | a: <> v0 <> 0KB crc0 tags[] nodeps"},
        {"escapes in keys and texts", R"({"bundleInfos": {"g\/h\u0041": {"id": "q\"\\\n"}}})",
         "<> v0 min0 | g/hA: <q\"\\\n> v0 <> 0KB crc0 tags[] nodeps"},
        {"text beyond ASCII", "{\"mainUrl\": \"caf\xC3\xA9\"}", "<caf\xC3\xA9> v0 min0"},
    };
    // The cases share one expectation, so the trace is what tells which of them failed. EXPECT
    // lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Described(AssetBundleConfig::FromJson(c.text)), c.read);
    }
}

}  // namespace
