#pragma once
// The advert request every placement sends: test devices in test mode, the
// content filter as "max_ad_content_rating", the child-directed tag and the
// under-age-of-consent extra, all from the stored advert settings.

#include "engine/sdk/ad_request.h"

[[nodiscard]] engine::AdRequest BuildPlacementRequest();
