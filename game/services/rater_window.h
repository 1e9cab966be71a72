#pragma once
// The component on the rating popup whose buttons give the player's answer:
// not now and a high rating close the popup; a low rating turns it to the
// thank-you panel, whose button closes it. The popup is made on the rating
// panel; it is asked for once a run, so nothing turns it back.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class RaterWindow final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the buttons
    // 0 not now, 1 low, 2 high; any other value does nothing.
    void RateAction(int rate);
    void Notnow();
    void LowAction();
    void thanksOK();  // the names are the ones the layout binds
    void HightAction();

public:                                            // set up with the popup
    engine::Ref<engine::GameObject> raterWindow;   // the question and its three buttons
    engine::Ref<engine::GameObject> thanksWindow;  // the thank-you text and its button
};
