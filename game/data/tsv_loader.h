#pragma once
// The development download of the spreadsheet tabs, and a reader of a second,
// simpler sheet format (records with an integer id and named entries).
//
// The loader lives on the scene object "TSVLOADER", made on first use; a scene
// change destroys it, which ends the fetches running on it, and the next use
// makes a new one. Its single request slot (`_URLs`) lets one request be in
// flight at a time: the content and translation sequences interleave through
// it, one request each turn.
//
// A fetched text is checked before it replaces the stored copy: an error
// text, an empty response or a table that does not read stores nothing and
// leaves the older copy as it was.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/web/web_request.h"

class TSVLoader final : public engine::Component {
public:
    using OnFinished = std::function<void()>;
    // Throws, with the reason, when a fetched text must not be stored.
    using Validator = std::function<void(std::string_view text, std::string_view source)>;

    struct Entry {
        std::string name;
        std::string value;
    };

    // One record of the simple sheet format. Entries are found by name
    // ignoring letter case, the first match winning; a name no entry has, or
    // a value that is not the number asked for, throws std::out_of_range or
    // engine::FormatError naming the record.
    class TSVData {
    public:
        int ID = 0;
        std::vector<Entry> entries;

        [[nodiscard]] const std::string& GetString(std::string_view entryName) const;
        [[nodiscard]] int GetInt(std::string_view entryName) const;
        [[nodiscard]] float GetFloat(std::string_view entryName) const;  // a point always separates decimals
        [[nodiscard]] int GetValuesCount(std::string_view entryName, char splitChar) const;
        [[nodiscard]] std::vector<int> GetInts(std::string_view entryName, char splitChar) const;
        [[nodiscard]] std::vector<float> GetFloats(std::string_view entryName, char splitChar) const;
        // Part `index` (from 0), clamped to the parts there are.
        [[nodiscard]] std::string GetStringFromSplit(std::string_view entryName, int index,
                                                     char splitChar) const;
        [[nodiscard]] int GetIntFromSplit(std::string_view entryName, int index, char splitChar) const;
        [[nodiscard]] float GetFloatFromSplit(std::string_view entryName, int index, char splitChar) const;
        // "content_ver"; the argument is not used.
        [[nodiscard]] int GetContenetVersion(int ID) const;
    };

    static constexpr std::string_view kObjectName = "TSVLOADER";
    static constexpr std::string_view kLogTag = "[TSVLoader] ";
    // Fetches of each sequence; each lowers `DebugMenu::downloadsLeft` once.
    static constexpr int kContentTableCount = 17;
    static constexpr int kTranslationTableCount = 19;

public:  // the loader
    [[nodiscard]] static TSVLoader& Instance();

public:  // fetches, run on the loader object
    // Waits for the free slot, holds it while a GET of url runs, then frees it.
    engine::Routine LoadURL(std::string url);
    // Fetches url with "{0}" replaced by id and stores a good response as
    // fileName (".tsv" becoming ".txt") in the persistent data folder, then
    // calls onComplete. An empty url or id fails without a request.
    engine::Routine LoadFromWWW(std::string url, std::string id, std::string fileName, OnFinished onComplete,
                                Validator validate = {});

public:  // the sequences, run on the routine host; each fetch runs on the loader of the moment
    static engine::Routine LoadContent(std::string url);
    static engine::Routine LoadTranslations(std::string url);

public:  // the record reader; faults throw TSVDataError naming the file
    // The stored copy of fileName when the persistent data folder has one,
    // else the built-in resource.
    void LoadFromFile(std::string_view fileName, std::vector<TSVData>& data, const OnFinished& onFinished);
    // The built-in resource named fileName without folder and extension; its
    // text is also stored under fileName.
    void LoadFromResources(std::string_view fileName, std::vector<TSVData>& data,
                           const OnFinished& onFinished);
    // Reads `Lines`: the third is the header, records follow.
    void LoadFile(std::vector<TSVData>& data, const OnFinished& onFinished);

public:                                        // state
    std::vector<std::string> _URLs;            // the request slot: at most one address in flight
    std::unique_ptr<engine::WebRequest> _WWW;  // the current request
    std::vector<std::string> Lines;            // the record reader's non-empty lines
    int _ValuesCount = 0;                      // cells per record, from the header
    std::string lastResource;                  // the name of the last built-in resource read

    static inline engine::Ref<TSVLoader> instance;

private:
    // The store step: true when the text was stored.
    bool LoadFromWWW(std::string_view fileName, const Validator& validate) const;
    void SetLines(std::string_view text);
};
