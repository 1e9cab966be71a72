#pragma once
// One override of one named property of one script component, as the scene
// builder stores it. Nothing reads `type` or the override fields; the records
// only carry them. Records are shared objects (held by shared_ptr): the
// property dictionary finds, renames and removes them by identity.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

struct PropertyData {
    enum class PropertyType : std::int32_t {
        ObjectProp = 0,
        IntProp = 1,
        FloatProp = 2,
        StringProp = 3,
        BoolProp = 4
    };

    engine::Ref<engine::Component> serializedObject;  // the component whose property is overridden
    PropertyType type = PropertyType::ObjectProp;
    std::string propertyName;
    engine::Ref<engine::Object> overrideObject;  // for ObjectProp: a scene object or component
    std::int32_t overrideInt = 0;
    float overrideFloat = 0;
    std::string overrideString;
    bool overrideBool = false;

    // The component still exists and the property has a name.
    [[nodiscard]] bool isValid() const noexcept { return serializedObject && !propertyName.empty(); }
};
