/*
 * Binds a text mesh to a string id. Each operation here that takes an id stores it first, so a
 * later Refresh looks that same id up again; the arguments of a formatted text are not kept.
 */
#include "game/data/string_label.h"

#include "game/data/label_text.h"

void StringLabel::AutoInit() {
    AutoInitWithId(id);
}

void StringLabel::Refresh() {
    FontLabel::Refresh();
    if (!id.empty()) ShowTextOf(id);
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

// The stored id means that a later Refresh replaces this literal text with the looked-up one.
void StringLabel::UpdateTextAndSize(std::string_view text, std::string_view textID) {
    id = textID;
    ShowWithSizeOf(text, id);
}

void StringLabel::RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    ShowFormatted(id, parameters);
}

// Although the mesh keeps its text, the label's id changes, so the next Refresh shows this id's
// text without arguments.
std::string StringLabel::getRefreshWithParams(std::string_view textId,
                                              const std::vector<std::string>& parameters) {
    id = textId;
    return AnswerFormatted(id, parameters);
}

std::string StringLabel::getRefreshWithParams(std::string_view textId, std::string_view color,
                                              std::string_view parameter) {
    return getRefreshWithParams(textId, {label_text::ColoredArgument(color, parameter)});
}
