#pragma once
// The QTE tuning record, as far as the enemies read it.

struct QTEConfiguration {
    float breakPartSlow = 1;  // time scale of the second QTE part
};
