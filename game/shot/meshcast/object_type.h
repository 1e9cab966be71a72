#pragma once
// What a mesh cast hit: an animated body, a rigid organ, or a plain collider
// (only the registry's obstacle ray makes those).

enum class ObjectType { SkinnedMesh = 0, RigidMesh = 1, Collider = 2 };
