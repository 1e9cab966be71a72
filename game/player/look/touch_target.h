#pragma once
// What the touch routers need of an on-screen widget: press, release and drag
// by screen position (pixels). It is the UI's clickable interface, which every
// button and the zoom knob implement, so a widget found under a finger is
// called as it is.

#include "game/ui/widgets/i_clickable.h"

using ITouchTarget = IClickable;
