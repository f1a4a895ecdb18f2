#pragma once

#include <string>

#include "engine/gui/GuiSystem.h"
#include "platform/ads/AdService.h"
#include "support/EngineFixture.h"

namespace ads::test {

/// An engine with the GUI and the advertising service installed.
class AdTest : public hv::test::EngineTest {
protected:
    void SetUp() override {
        hv::GuiSystem::install(engine(), hv::test::installedFonts());
        service_ = &AdService::install(engine());
    }
    AdService& ads() { return *service_; }
    hv::GuiSystem& gui() { return *hv::GuiSystem::current(); }

    /// True when some text drawn in the last frame contains `needle`.
    bool shows(const std::string& needle) const {
        return hv::GuiSystem::current()->findText(needle) != nullptr;
    }
    /// Clicks the middle of the button at `path` below the overlay, as a pointer would.
    bool click(const std::string& path);

private:
    AdService* service_ = nullptr;
};

}  // namespace ads::test
