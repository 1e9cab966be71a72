/*
 * Builds an advert request from AdHelper's current settings, read afresh on each call, so a
 * changed setting shows in the next request.
 */
#include "game/ads/placement_request.h"

#include <cctype>
#include <string>

#include "game/ads/ad_helper.h"

engine::AdRequest BuildPlacementRequest() {
    engine::AdRequest::Builder builder;
    if (AdHelper::testModeEnabled) {
        for (const std::string& device : AdHelper::testDevices) builder.AddTestDevice(device);
    }
    const AdHelper::AdContentFiltering filter = AdHelper::AdContentFilteringVal();
    if (filter != AdHelper::AdContentFiltering::None) {
        std::string rating(AdHelper::Name(filter));
        // The unsigned cast comes first because toupper is undefined for negative char values.
        for (char& c : rating) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        builder.AddExtra("max_ad_content_rating", rating);
    }
    // Tests whether a value is present, so a stored false is still sent; the consent extra below
    // goes out only for true.
    if (const auto childDirected = AdHelper::GetTagForChildDirectedTreatmentVal()) {
        builder.TagForChildDirectedTreatment(*childDirected);
    }
    if (AdHelper::Gettag_for_under_age_of_consentVal() == true) {
        builder.AddExtra("tag_for_under_age_of_consent", "true");
    }
    return builder.Build();
}
