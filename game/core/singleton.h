#pragma once
// A component type with one instance per scene: found among the loaded scene
// objects, or made from the template named after the type and left in the
// current scene, so it dies with that scene and is made again on next use.
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include "game/core/single_instance.h"

template <class T>
class Singleton : public SingleInstanceComponent<T, single_instance::FromTemplate> {};
