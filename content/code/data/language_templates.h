#pragma once
// The font families of the translation store, one template each:
// "FontSwapper-main" (English, Indonesian), "FontSwapper-fake" (the other
// alphabets) and "FontSwapper-fake-jp" (Japanese). Every copy of a family
// shares its font, texture and materials, as copies of one asset do.

namespace content {

void RegisterLanguageTemplates();

}  // namespace content
