#pragma once
// A fake full-screen advert drawn with the immediate-mode GUI in front of
// everything else. An interstitial is one button; a rewarded video a box with
// "Success" and "Failure" along its top. Either press reports the close to
// its setter and destroys the object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class MockAdSetter;

class MockAd final : public engine::Component {
public:
    void DrawImmediateGui() override;

    std::string adId;
    bool isRewarded = false;
    MockAdSetter* setter = nullptr;  // the setter outlives its adverts: the advert manager holds it

private:
    void Close(bool result);
};
