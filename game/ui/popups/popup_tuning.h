#pragma once
// The tuning values the popups read.

#include "game/data/tuning_value.h"

namespace PopupTuning {

extern const TuningInt kItemHelperPopupCnt;  // item-help popups counted before any is saved

}  // namespace PopupTuning
