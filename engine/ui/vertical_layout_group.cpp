/*
 * Requires a RectTransform on the group's object during construction.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::OnConstruct() {
    RectTransform::Require(gameObject());
}

}  // namespace engine
