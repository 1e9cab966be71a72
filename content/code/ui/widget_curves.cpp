/*
 * Reads the widgets' named curves from a JSON content file and hands them out by name. Both public
 * functions go through Loaded, which keeps the parsed file until the content root changes.
 */
#include "content/code/ui/widget_curves.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/math/animation_curve_json.h"

namespace content {
namespace {

constexpr const char* kCurveFile = "ui/widget-curves";

struct WidgetCurveFile {
    std::map<std::string, engine::CurveData> curves;
};

}  // namespace
}  // namespace content

// The specialisation has to stand outside namespace content and before Loaded, which needs it to
// parse the file.
template <>
struct engine::JsonFields<content::WidgetCurveFile> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("curves", &content::WidgetCurveFile::curves));
};

namespace content {
namespace {

// Kept per content root, so a test that points the root elsewhere reads again.
const WidgetCurveFile& Loaded() {
    static std::filesystem::path root;
    static WidgetCurveFile file;
    // An empty curve table does not count as loaded, so it is read again on the next call.
    if (root != engine::Resources::ContentRoot() || file.curves.empty()) {
        const auto text = engine::Resources::LoadText(kCurveFile);
        if (!text) throw std::runtime_error(std::string("No curve file \"") + kCurveFile + "\"");
        file = engine::FromJson<WidgetCurveFile>(text->text, engine::JsonReading::Strict);
        // Set only after parsing succeeds: if the read throws, the old root stays and the next
        // call tries again.
        root = engine::Resources::ContentRoot();
    }
    return file;
}

}  // namespace

engine::AnimationCurve WidgetCurve(std::string_view name) {
    const WidgetCurveFile& file = Loaded();
    const auto found = file.curves.find(std::string(name));
    if (found == file.curves.end()) {
        throw std::runtime_error("No curve \"" + std::string(name) + "\" in \"" + kCurveFile + "\"");
    }
    return engine::ToAnimationCurve(found->second);
}

std::vector<std::string> WidgetCurveNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, curve] : Loaded().curves) names.push_back(name);
    return names;
}

}  // namespace content
