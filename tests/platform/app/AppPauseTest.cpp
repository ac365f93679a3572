/*
 * Checks that AppPause::Set reaches the other listeners when one removes itself during the call or
 * throws, and that each throw is logged with the direction of the change.
 */
#include "platform/app/AppPause.h"

#include "common/LogCapture.h"
#include "common/PlatformServices.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Platform::AppPause;

// A listener that removes itself, or throws, does not keep the others from hearing the change.
TEST(AppPause, EveryListenerHearsTheChangeWhateverAnotherDoes)
{
    PlatformServicesGuard guard;
    LogCapture errors(LogCapture::Keep::Errors);
    std::vector<std::string> heard;
    // Declared first because the lambda captures it by reference and reads the id when it is
    // called, after AddListener's result has been stored. The listener hears the pause but not the
    // resume.
    int once = 0;
    once = AppPause::AddListener(
        [&](bool)
        {
            heard.push_back("once");
            AppPause::RemoveListener(once);
        });
    AppPause::AddListener([](bool) { throw std::runtime_error("disk full"); });
    AppPause::AddListener([&](bool aPaused) { heard.push_back(aPaused ? "paused" : "resumed"); });

    AppPause::Set(AppPause::Reason::FocusLost, true);
    AppPause::Set(AppPause::Reason::FocusLost, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "paused", "resumed"}));
    EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.end()),
              (std::vector<std::string>{"[App] A listener of the pause failed: disk full",
                                        "[App] A listener of the resume failed: disk full"}));
}
