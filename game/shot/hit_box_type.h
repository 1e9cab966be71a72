#pragma once
// The hit zones a shot can land in. The mission tables name a member in their
// "kill_by" cell to say which zone a kill must be made in (Any: every zone).

enum class HitBoxType { Any = 0, BodyShot = 1, HeadShot = 2, BrainShot = 3, HeartShot = 4, LungShot = 5 };
