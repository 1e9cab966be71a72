#include "game/core/template_preparations.h"

#include <map>
#include <utility>

#include "game/core/static_reset.h"

namespace {

std::map<std::string, TemplatePreparations::Preparation, std::less<>>& Registered() {
    static std::map<std::string, TemplatePreparations::Preparation, std::less<>> registered;
    return registered;
}

const StaticReset kReset{"TemplatePreparations", &TemplatePreparations::ResetForTesting};

}  // namespace

void TemplatePreparations::Register(std::string templateName, Preparation prepare) {
    Registered()[std::move(templateName)] = std::move(prepare);
}

TemplatePreparations::Prepared TemplatePreparations::Prepare(std::string_view templateName) {
    const auto found = Registered().find(templateName);
    return found != Registered().end() ? found->second() : nullptr;
}

void TemplatePreparations::ResetForTesting() {
    Registered().clear();
}
