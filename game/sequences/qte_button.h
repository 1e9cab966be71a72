#pragma once
// A scene marker that names a target component and a method name; it has no
// behaviour of its own.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class QTEButton final : public engine::Component {
public:
    engine::Ref<engine::Component> control;
    std::string methodToCall;
};
