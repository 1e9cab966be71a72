/*
 * Turns the rating popup's buttons into calls on the rater. The three answers go through
 * RateAction first and then change the screen: a low one swaps the panels, the others close the
 * popup.
 */
#include "game/services/rater_window.h"

#include "engine/core/method_table.h"
#include "game/services/quorrel_app_rater.h"
#include "game/ui/popup_helper.h"

// The layout finds the buttons' methods by these strings, so a renamed entry needs the layout
// changed with it.
void RaterWindow::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("RateAction", &RaterWindow::RateAction);
    table.Add("Notnow", &RaterWindow::Notnow);
    table.Add("LowAction", &RaterWindow::LowAction);
    table.Add("thanksOK", &RaterWindow::thanksOK);
    table.Add("HightAction", &RaterWindow::HightAction);
}

void RaterWindow::RateAction(int rate) {
    QuorrelAppRater* rater = QuorrelAppRater::Instance();
    // Without a rater the answer is dropped, but the calling button still closes or switches the
    // popup.
    if (rater == nullptr) return;
    switch (rate) {
        case 0:
            rater->NoAction();
            break;
        case 1:
            rater->LowAction();
            break;
        case 2:
            rater->HighAction();
            break;
        default:
            break;
    }
}

void RaterWindow::Notnow() {
    RateAction(0);
    PopupHelper::ClosePopup();
}

void RaterWindow::LowAction() {
    RateAction(1);
    if (raterWindow) raterWindow->SetActive(false);
    if (thanksWindow) thanksWindow->SetActive(true);
}

void RaterWindow::thanksOK() {
    PopupHelper::ClosePopup();
}

void RaterWindow::HightAction() {
    RateAction(2);
    PopupHelper::ClosePopup();
}
