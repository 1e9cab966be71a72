#pragma once
// The Map page's map name and page dots: one dot per map, the selected one
// lit. A map change fades the name out, writes the new one and fades it
// back in, while the lit dot fades out and, at the end of that fade, the
// next one fades in.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/string_data.h"

class AlphaPulse;
class StringLabel;

class MapPaginationHandler final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands; map numbers from 1, dot indices from 0
    void Init(int selectedMap);
    void ShowMapNameAndPagination(const StringData& mapName, int activeMapNo);
    // The map page passes no name method and "ChangePagination".
    void MapChangeAnimation(const StringData& mapName, std::string_view onCompleteNameFunction,
                            int selectedMapNr, std::string_view onCompletePaginationFunction);
    void ChangePagination(int selectedMap);
    void ChangeMapNameAndFadeIn();
    void UpdateMapName(const StringData& mapName);
    void ChangeMapName();
    void HideMapNameAndPagination() {}

public:  // scene references and settings
    std::vector<engine::Ref<engine::GameObject>> paginationBlocks;
    engine::Ref<AlphaPulse> fadeText;
    engine::Ref<StringLabel> mapNameLabel;
    float fadeAnimTime = 0.3f;  // seconds

public:  // state
    int activeBlockNo = 0;
    StringData mapNameData;

private:
    [[nodiscard]] engine::GameObject* Dot(int index) const;
    static void SetAlphaNow(engine::GameObject& dot, float alpha);
    void FadeDot(engine::GameObject& dot, float alpha, std::string_view onComplete, int argument) const;
};
