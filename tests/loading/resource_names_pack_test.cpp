// Every resource the game's code loads by a fixed name is in the shipped pack.
// A load that finds nothing is skipped quietly where it is made (a debug start
// without its helper, a sample without its settings), so only the pack can
// tell that a name was never shipped: the code is read for each template,
// text and asset it asks for by a literal name or a constant of its own file,
// and each is looked up in the registered content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/example_settings.h"
#include "game/ui/popups/popup_data.h"

namespace {

namespace fs = std::filesystem;

struct NamedLoad {
    std::string kind;  // "Template", "Text" or "Asset"
    std::string type;  // an asset's type
    std::string name;
    std::string where;
};

[[nodiscard]] std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `kName = "value"` of the constants a file declares.
[[nodiscard]] std::map<std::string, std::string> Constants(const std::string& text) {
    static const std::regex constant(R"re(constexpr[^=;]*?\b(\w+)\s*=\s*"([^"]+)")re");
    std::map<std::string, std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it)
        found[(*it)[1]] = (*it)[2];
    return found;
}

// The loads of one source file whose name is a literal or a constant: one of
// the file or of its own header first, else one that every file that declares
// it gives the same value. Names made at run time are not fixed names.
void CollectLoads(const fs::path& file, const std::map<std::string, std::set<std::string>>& everywhere,
                  std::vector<NamedLoad>& loads) {
    const std::string text = ReadAll(file);
    fs::path header = file;
    header.replace_extension(".h");
    std::map<std::string, std::string> constants = Constants(text);
    if (file.extension() == ".cpp" && fs::exists(header)) constants.merge(Constants(ReadAll(header)));
    static const std::regex call(
        R"re(Resources::Load(Template|Text|Asset)(?:<(\w+)>)?\(\s*(?:"([^"]+)"|([A-Za-z_][\w:]*))\s*\))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        std::string name = match[3];
        if (name.empty()) {
            std::string symbol = match[4];
            if (const size_t colon = symbol.rfind(':'); colon != std::string::npos)
                symbol = symbol.substr(colon + 1);
            if (const auto own = constants.find(symbol); own != constants.end()) {
                name = own->second;
            } else if (const auto any = everywhere.find(symbol);
                       any != everywhere.end() && any->second.size() == 1) {
                name = *any->second.begin();
            } else {
                continue;
            }
        }
        loads.push_back({match[1], match[2], name, fs::relative(file, HUNT_SOURCE_DIR).string()});
    }
}

// Assets are registered with their type: each type the code loads is asked for as that type.
[[nodiscard]] bool HasAsset(const std::string& type, const std::string& name) {
    if (type == "PopupDataSO") return engine::Resources::LoadAsset<PopupDataSO>(name) != nullptr;
    if (type == "ExampleSettings")
        return engine::Resources::LoadAsset<Vexmo::Ads::Example::ExampleSettings>(name) != nullptr;
    ADD_FAILURE() << "no look-up for assets of type " << type << ": add it here";
    return false;
}

TEST(ResourceNamesPackTest, EveryResourceTheCodeLoadsByNameIsInThePack) {
    ResetGameStatics();
    content::RegisterContent();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HUNT_SOURCE_DIR) / "game"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            files.push_back(entry.path());
    std::map<std::string, std::set<std::string>> everywhere;
    for (const fs::path& file : files)
        for (const auto& [symbol, value] : Constants(ReadAll(file))) everywhere[symbol].insert(value);
    std::vector<NamedLoad> loads;
    for (const fs::path& file : files) CollectLoads(file, everywhere, loads);
    EXPECT_GT(loads.size(), 20u) << "the scan finds the game's fixed names";
    std::set<std::string> checked;
    for (const NamedLoad& load : loads) {
        SCOPED_TRACE(load.where + ": " + load.kind + " \"" + load.name + "\"");
        checked.insert(load.name);
        if (load.kind == "Template")
            EXPECT_NE(engine::Resources::LoadTemplate(load.name), nullptr);
        else if (load.kind == "Text")
            EXPECT_TRUE(engine::Resources::LoadText(load.name).has_value());
        else
            EXPECT_TRUE(HasAsset(load.type, load.name));
    }
    EXPECT_EQ(checked.count("InstantVideo"), 1u) << "the menu's debug start asks for it by name";
    engine::Resources::ClearRegistrations();
    engine::SceneManager::ClearRegistrations();
    ResetGameStatics();
}

}  // namespace
