/*
 * Keeps a map from template name to an ordered list of callables and runs them on request. Both
 * forms of Register fill one slot of that map, and Prepare loops over PrepareStep, so a whole run
 * and a run step by step use the same lookup. Results go to the caller and are not stored here.
 */
#include "game/core/template_preparations.h"

#include <map>
#include <utility>

#include "game/core/static_reset.h"

namespace {

using Steps = std::vector<TemplatePreparations::Preparation>;

// A local static is built on first use, so a Register call made during static initialisation still
// finds the map ready. std::less<> lets find take a string_view without building a string.
std::map<std::string, Steps, std::less<>>& Registered() {
    static std::map<std::string, Steps, std::less<>> registered;
    return registered;
}

const StaticReset kReset{"TemplatePreparations", &TemplatePreparations::ResetForTesting};

}  // namespace

void TemplatePreparations::Register(std::string templateName, Preparation prepare) {
    Register(std::move(templateName), Steps{std::move(prepare)});
}

void TemplatePreparations::Register(std::string templateName, std::vector<Preparation> steps) {
    Registered()[std::move(templateName)] = std::move(steps);
}

TemplatePreparations::Prepared TemplatePreparations::Prepare(std::string_view templateName) {
    Prepared made;
    // Each assignment releases this function's hold on the step before.
    for (size_t step = 0; step < StepCount(templateName); ++step) made = PrepareStep(templateName, step);
    return made;
}

size_t TemplatePreparations::StepCount(std::string_view templateName) {
    const auto found = Registered().find(templateName);
    return found != Registered().end() ? found->second.size() : 0;
}

TemplatePreparations::Prepared TemplatePreparations::PrepareStep(std::string_view templateName, size_t step) {
    const auto found = Registered().find(templateName);
    // The last test matters because calling an empty std::function throws.
    if (found == Registered().end() || step >= found->second.size() || !found->second[step]) return nullptr;
    return found->second[step]();
}

void TemplatePreparations::ResetForTesting() {
    Registered().clear();
}
