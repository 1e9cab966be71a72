/*
 * Defines the single popup count that the header declares as extern.
 */
#include "game/ui/popups/popup_tuning.h"

namespace PopupTuning {

const TuningInt kItemHelperPopupCnt{"ItemHelperPopupCnt", 3, {0, 1000}};

}  // namespace PopupTuning
