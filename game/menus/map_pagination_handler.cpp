/*
 * Keeps the map name and the lit dot in step with the selected map. MapChangeAnimation starts two
 * independent chains: the text's fade-out ends in onInvisible, which writes the stored name and
 * fades it in, and the dot's fade-out ends in a tween callback that calls ChangePagination by
 * name. Init must run before the first animated change, because it installs the onInvisible
 * handler.
 */
#include "game/menus/map_pagination_handler.h"

#include "engine/core/method_table.h"
#include "engine/tween/tween.h"
#include "game/data/string_label.h"
#include "game/ui/widgets/alpha_pulse.h"

void MapPaginationHandler::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The tween finds its completion method by this string, so it must match the name passed to
    // MapChangeAnimation.
    table.Add("ChangePagination", &MapPaginationHandler::ChangePagination);
    table.Add("ChangeMapNameAndFadeIn", &MapPaginationHandler::ChangeMapNameAndFadeIn);
}

engine::GameObject* MapPaginationHandler::Dot(int index) const {
    if (index < 0 || index >= static_cast<int>(paginationBlocks.size())) return nullptr;
    return paginationBlocks[static_cast<std::size_t>(index)].Get();
}

void MapPaginationHandler::SetAlphaNow(engine::GameObject& dot, float alpha) {
    engine::Tween::FadeTo(dot, {{"alpha", alpha}, {"time", 0.0f}});
}

void MapPaginationHandler::FadeDot(engine::GameObject& dot, float alpha, std::string_view onComplete,
                                   int argument) const {
    engine::TweenOptions options{{"alpha", alpha}, {"time", fadeAnimTime}};
    // An empty name means no callback. Otherwise the method is called on this object, not on the
    // dot, with the argument as its parameter.
    if (!onComplete.empty()) {
        options.Set("oncomplete", std::string(onComplete));
        options.Set("oncompletetarget", engine::Ref<engine::GameObject>(gameObject()));
        options.Set("oncompleteparams", argument);
    }
    engine::Tween::FadeTo(dot, options);
}

void MapPaginationHandler::Init(int selectedMap) {
    // Set before the text check, so the dots work without a fade text.
    activeBlockNo = selectedMap - 1;
    AlphaPulse* text = fadeText.Get();
    if (text == nullptr) return;
    text->SetParams(false, false, 0.3f, 0, 0, 1);
    // Set, not added: a second Init leaves exactly one handler.
    const engine::Ref<MapPaginationHandler> self(this);
    text->onInvisible = [self] {
        if (MapPaginationHandler* handler = self.Get()) handler->ChangeMapNameAndFadeIn();
    };
}

void MapPaginationHandler::ShowMapNameAndPagination(const StringData& mapName, int activeMapNo) {
    if (StringLabel* label = mapNameLabel.Get()) label->UpdateTextAndSize(mapName);
    activeBlockNo = activeMapNo - 1;
    for (int index = 0; index < static_cast<int>(paginationBlocks.size()); ++index) {
        engine::GameObject* dot = Dot(index);
        if (dot == nullptr) continue;
        const bool lit = index == activeBlockNo;
        // The lit dot is switched on before its alpha is set, and an unlit one is switched off
        // only afterwards.
        if (lit) dot->SetActive(true);
        SetAlphaNow(*dot, lit ? 1.0f : 0.0f);
        if (!lit) dot->SetActive(false);
    }
}

void MapPaginationHandler::MapChangeAnimation(const StringData& mapName,
                                              std::string_view /*onCompleteNameFunction*/, int selectedMapNr,
                                              std::string_view onCompletePaginationFunction) {
    // Stored before the fade-out starts, because ChangeMapNameAndFadeIn reads it once the text is
    // invisible.
    mapNameData = mapName;
    if (AlphaPulse* text = fadeText.Get()) text->ForceFadeOut();
    // Going from map 2 to map 3, dot 1 fades out and the callback receives 3 - 1 = 2.
    // activeBlockNo stays 1 until then, so ChangePagination knows which dot to switch off.
    if (engine::GameObject* dot = Dot(activeBlockNo))
        FadeDot(*dot, 0, onCompletePaginationFunction, selectedMapNr - 1);
}

// Despite its name, the parameter is a dot index from 0. Switching the old dot off first means
// that passing the current index still leaves that dot on.
void MapPaginationHandler::ChangePagination(int selectedMap) {
    if (engine::GameObject* old = Dot(activeBlockNo)) old->SetActive(false);
    if (engine::GameObject* dot = Dot(selectedMap)) {
        dot->SetActive(true);
        FadeDot(*dot, 1, "", 0);
    }
    activeBlockNo = selectedMap;
}

void MapPaginationHandler::ChangeMapNameAndFadeIn() {
    ChangeMapName();
    if (AlphaPulse* text = fadeText.Get()) text->ForceFadeIn();
}

void MapPaginationHandler::UpdateMapName(const StringData& mapName) {
    // Stored as well as shown, so a fade still under way writes this name too.
    mapNameData = mapName;
    ChangeMapName();
}

void MapPaginationHandler::ChangeMapName() {
    if (StringLabel* label = mapNameLabel.Get()) label->UpdateTextAndSize(mapNameData);
}
