#pragma once
// Puts a text mesh under the translation store: the mesh gets the current
// language family's font and a scale made of its authored base scale, the
// family's size factor, an optional factor of the current language and the
// size modifier of the text it shows. Registered with LangChangeHandler while
// active, so a language change applies the new font and scale. The lifecycle
// and the text operations are TranslatedLabel's; the kinds of label
// (StringLabel, StringIconLabel) override the three slots below.

#include "engine/math/vector3.h"
#include "engine/render/text_mesh.h"
#include "game/data/translated_label.h"

class FontLabel : public TranslatedLabel<engine::TextMesh, FontLabel> {
public:  // the kinds' slots, in the game's order
    virtual void AutoInit();
    // Finds the text mesh again when it is gone, Init, CheckFont.
    virtual void Refresh();
    // The local scale to apply: the base scale times the factors.
    [[nodiscard]] virtual engine::Vector3 GetFontSize() const;
};

extern template class TranslatedLabel<engine::TextMesh, FontLabel>;
