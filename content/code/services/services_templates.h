#pragma once
// The player services' resource "SWRVE": one object carrying the services'
// host, the A/B test manager, the content manager and the milestone content
// manager.

namespace content {

void RegisterServicesTemplates();

}  // namespace content
