#pragma once
// The shot zone a condition asks for, as the unlock texts name it. Only the
// named zones are given; no stored data holds these numbers.

enum class ConditionType { HeadShot = 0, BrainShot = 1, HeartShot = 2, LungShot = 3 };
