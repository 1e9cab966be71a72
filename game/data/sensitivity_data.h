#pragma once
// The look sensitivity range for screens of one size. A value record, one per
// row of the sensitivities table.

struct SensitivityData {
    float diagonal = 0;  // screen diagonal, inches
    int minSensitivity = 0;
    int maxSensitivity = 0;
};
