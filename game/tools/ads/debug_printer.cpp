/*
 * Prints the manager's debug text in a scroll view on the right half of the screen. The text is
 * fetched and measured again on each draw, so the scrollable height follows its length. Only the
 * scroll position is carried from one draw to the next.
 */
#include "game/tools/ads/debug_printer.h"

#include <algorithm>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/gui.h"
#include "engine/ui/text_measure.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ad_manager_example.h"

namespace Vexmo::Ads::Example {

namespace {

const StaticReset kReset{"Ads.Example.DebugPrinter", &DebugPrinter::ResetForTesting};

}  // namespace

void DebugPrinter::OnConstruct() {
    instance = *this;
    engine::DontDestroyOnLoad(gameObject());
}

void DebugPrinter::OnRemoved() {
    // If another panel has registered itself since, its reference must survive this one's removal.
    if (instance.Get() == this) instance = {};
}

void DebugPrinter::DrawImmediateGui() {
    const AdManagerExample* manager = AdManagerExample::Instance();
    const std::string text = manager ? manager->GetDebugString() : std::string();
    const float width = static_cast<float>(engine::Screen::width()) / 2;
    const float height = static_cast<float>(engine::Screen::height());
    engine::GUIStyle style(engine::GUI::skin().box);
    style.alignment = engine::TextAnchor::MiddleLeft;
    style.normal.textColor = engine::Color::white();
    const int pixelSize = style.pixelSize();
    const size_t lines = engine::TextMeasure::Lines(engine::TextMeasure::Visible(text, false),
                                                    engine::TextMeasure::Advance(pixelSize), width)
                             .size();
    // The view is at least as tall as the screen: at 1080 pixels high and 20 per line, 10 lines
    // give 1080 and 60 lines give 1200, which scrolls.
    const float textHeight = std::max(height, static_cast<float>(lines) * static_cast<float>(pixelSize));
    const engine::Rect view{0, 0, width, textHeight};
    scrollPosition = engine::GUI::BeginScrollView({width, 0, width, height}, scrollPosition, view);
    engine::GUI::Box(view, text, style);
    engine::GUI::EndScrollView();
}

}  // namespace Vexmo::Ads::Example
