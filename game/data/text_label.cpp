/*
 * Stores the string id, then leaves lookup, sizing and display to the TranslatedLabel steps. The
 * kept id is what a later Refresh shows, replacing a text set by other means.
 */
#include "game/data/text_label.h"

#include "game/data/label_text.h"

void TextLabel::AutoInit() {
    AutoInitWithId(id);
}

void TextLabel::Refresh() {
    RefreshDisplay();
    if (!id.empty()) ShowTextOf(id);
}

engine::Vector3 TextLabel::GetFontSize() const {
    return OverridableFontSize();
}

void TextLabel::Clear() {
    id.clear();
    Show("");
}

void TextLabel::RefreshWithId(std::string_view textId) {
    id = textId;
    Refresh();
}

void TextLabel::UpdateTextAndSize(std::string_view text, std::string_view textID) {
    id = textID;
    ShowWithSizeOf(text, id);
}

// The parameters are not kept; a later Refresh shows the id's text without them.
void TextLabel::RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    ShowFormatted(id, parameters);
}

// The element's text stays as it is; only the id, font and scale can change.
std::string TextLabel::getRefreshWithParams(std::string_view textId,
                                            const std::vector<std::string>& parameters) {
    id = textId;
    return AnswerFormatted(id, parameters);
}

std::string TextLabel::getRefreshWithParams(std::string_view textId, std::string_view color,
                                            std::string_view parameter) {
    return getRefreshWithParams(textId, {label_text::ColoredArgument(color, parameter)});
}
