#pragma once

namespace Verdalune
{
class AdWrapper;

/// The banner. No ad network is connected: the calls keep state and write log lines.
class AdBanner
{
public:
    explicit AdBanner(AdWrapper* aWrapper);

    AdBanner* Request() { return this; }
    AdBanner* Destroy() { return this; }
    AdBanner* Show();
    AdBanner* Hide();
    bool IsBackground() const { return _isBackgroundExists; }

private:
    AdWrapper* _wrapper = nullptr;
    bool _isBackgroundExists = false;
};
} // namespace Verdalune
