#include "game/data/string_label.h"

#include <exception>

#include "game/data/label_text.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"

void StringLabel::AutoInit() {
    AutoInitWithId(id);
}

void StringLabel::Refresh() {
    FontLabel::Refresh();
    if (id.empty()) return;
    try {
        const std::shared_ptr<StringData> data = StringManager::GetData(id);
        textSizeMod = data->sizeMod();
        CheckFont();
        Show(data->text);
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

engine::Vector3 StringLabel::GetFontSize() const {
    return OverridableFontSize();
}

void StringLabel::RefreshWithId(std::string_view textId) {
    id = textId;
    Refresh();
}

void StringLabel::Clear() {
    id.clear();
    Show("");
}

void StringLabel::UpdateTextAndSize(std::string_view text, std::string_view textID) {
    id = textID;
    if (!textID.empty()) textSizeMod = StringManager::GetData(textID)->sizeMod();
    CheckFont();
    Show(text);
}

void StringLabel::RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) {
        CheckFont();
        return;
    }
    try {
        Show(FormattedText(id, parameters));
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

std::string StringLabel::getRefreshWithParams(std::string_view textId,
                                              const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) return std::string(label_text::kNoIdText);
    try {
        return FormattedText(id, parameters);
    } catch (const std::exception&) {
        return std::string(label_text::kFailedText);
    }
}

std::string StringLabel::getRefreshWithParams(std::string_view textId, std::string_view color,
                                              std::string_view parameter) {
    return getRefreshWithParams(textId, {label_text::ColoredArgument(color, parameter)});
}
