/*
 * Feeds each frame's unscaled time to a rate counter and works at two paces from it. Every update
 * interval it refreshes the rounded rate, the clock and the overlay; every average step it stores
 * a sample, and 50 samples make one average. All state is static, and the clock and the overlay's
 * values are built in the same text buffer. Execute drives it all and works without an overlay,
 * which CreateView adds.
 */
#include "game/ui/fpsmonitor/FpsMonitor.h"

#include "framework/log/A.h"
#include "game/ui/fpsmonitor/FpsMonitorView.h"
#include "game/ui/kit/ObjectFactory.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiRoot.h"

#include <algorithm>
#include <cmath>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[FpsMonitor]";
constexpr const char* kEntrySeparator = "\n\r";
} // namespace

// Built on the first call and kept, so showing a rate needs no number formatting.
const std::array<std::string, FpsMonitor::MaxFps + 1>& FpsMonitor::Numbers()
{
    static const std::array<std::string, MaxFps + 1> numbers = []
    {
        std::array<std::string, MaxFps + 1> built;
        for (int i = 0; i <= MaxFps; ++i)
            built[static_cast<std::size_t>(i)] = std::to_string(i);
        return built;
    }();
    return numbers;
}

void FpsMonitor::Execute()
{
    _counter.Update(Platform::Time::UnscaledDeltaTime());
    const double now = Platform::Time::TimeSinceStart();
    if (now - _lastUpdate >= _updateInterval)
    {
        UpdateFps();
        // The clock is written into the watched values before UpdateView joins them, so the
        // overlay shows the current time.
        UpdateClock();
        UpdateView();
        _lastUpdate = now;
    }
    // Only sampling pauses; the rate and clock above go on. Samples already in the window are
    // kept.
    if (_hardCalcsCount > 0)
        return;
    if (now - _lastUpdateAverage < _averageStep)
        return;
    UpdateFps();
    _lastUpdateAverage = now;
    _fpsStamps[static_cast<std::size_t>(_fpsStampIndex)] = _counter.Fps();
    // The windows do not overlap: the average changes once per 50 samples, about every 5 s at the
    // default step of 0.1 s, and stays 0 until the first window is full.
    if (++_fpsStampIndex < SampleCount)
        return;
    _fpsStampIndex = 0;
    float sum = 0;
    for (float stamp : _fpsStamps)
        sum += stamp;
    _averageFps = sum / static_cast<float>(SampleCount);
    // A rate equal to the limit counts as critical, and the event is raised again for each full
    // window that is this slow.
    if (_averageFps <= _criticalFps)
        EventCriticalFpsReached.Raise(_averageFps);
}

void FpsMonitor::UpdateFps()
{
    const float fps = _counter.Fps();
    // A zero frame time gives an infinite rate, which shows as the largest number.
    const float clamped = std::isfinite(fps)
                              ? std::clamp(std::nearbyint(fps), 0.0f, static_cast<float>(MaxFps))
                              : static_cast<float>(MaxFps);
    // The clamp also keeps this a valid index into Numbers, which UpdateView relies on.
    _currentFps = static_cast<int>(clamped);
}

void FpsMonitor::AppendNumber(int aValue)
{
    // Hours can pass the prebuilt range, so other values are formatted on the spot.
    if (aValue >= 0 && aValue <= MaxFps)
        _sb1 += Numbers()[static_cast<std::size_t>(aValue)];
    else
        _sb1 += std::to_string(aValue);
}

void FpsMonitor::UpdateClock()
{
    const double t = Platform::Time::UnscaledTime() - _timeOffset;
    // For t = 3725 the hour is 1, the minute 62 - 60 = 2 and the second 3725 - 62 * 60 = 5, shown
    // as "1h 2m 5s".
    _hour = static_cast<int>(std::floor(t / 3600));
    _min = static_cast<int>(std::floor(t / 60)) - 60 * _hour;
    _sec = static_cast<int>(std::floor(t - (60.0 * _hour + _min) * 60));
    // The three numbers are already set, so Hour, Min and Sec work without an overlay.
    if (!_hasView)
        return;
    _sb1.clear();
    if (_hour >= 1)
    {
        AppendNumber(_hour);
        _sb1 += "h ";
    }
    // Once hours show, minutes show even at zero: 3605 s reads "1h 0m 5s".
    if (_hour >= 1 || _min >= 1)
    {
        AppendNumber(_min);
        _sb1 += "m ";
    }
    AppendNumber(_sec);
    _sb1 += "s";
    // The empty key gives the clock a line with no caption. Watch copies the text into its list,
    // so BuildValues may then clear the buffer.
    Watch("", _sb1);
}

void FpsMonitor::UpdateView()
{
    if (!_hasView || _view == nullptr)
        return;
    _view->SetFps(Numbers()[static_cast<std::size_t>(_currentFps)]);
    _view->SetValues(ValuesText());
}

// Rebuilds the text on every call and returns the shared buffer, so the reference's content
// changes with the next build or clock update.
const std::string& FpsMonitor::ValuesText()
{
    BuildValues();
    return _sb1;
}

void FpsMonitor::BuildValues()
{
    _sb1.clear();
    for (std::size_t i = 0; i < _watchKeys.size(); ++i)
    {
        if (i > 0)
            _sb1 += kEntrySeparator;
        _sb1 += _watchKeys[i];
        _sb1 += _watchList[i];
    }
}

void FpsMonitor::CreateView(std::string_view aUIRootName)
{
    Platform::SceneObject* rootObject = Platform::World::Current().Find(aUIRootName);
    Platform::UiRoot* root = rootObject != nullptr ? rootObject->GetComponent<Platform::UiRoot>() : nullptr;
    if (root == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("No UI root on an object named '{0}': no overlay.", aUIRootName), kTag);
        return;
    }
    _view = ObjectFactory::Create<FpsMonitorView>(ViewPath, &root->GetTransform());
    if (_view == nullptr)
        return;
    _view->SetRoot(root);
    // Set only once the view exists and has its root; the early returns above leave the flag as it
    // was.
    _hasView = true;
}

void FpsMonitor::SetUpdateAverageFpsInterval(float aSeconds)
{
    _updateAverageInterval = aSeconds;
    _lastUpdateAverage = Platform::Time::TimeSinceStart();
    // Old samples need no clearing, since all 50 are overwritten before the next sum. An interval
    // of 10 s gives a step of 0.2 s.
    _fpsStampIndex = 0;
    _averageStep = aSeconds / static_cast<float>(SampleCount);
}

std::string FpsMonitor::Version()
{
    return _hasView && _view != nullptr ? _view->Version() : std::string();
}

void FpsMonitor::SetVersion(const std::string& aVersion)
{
    if (_hasView && _view != nullptr)
        _view->SetVersion(aVersion);
}

bool FpsMonitor::IsVisible()
{
    return _hasView && _view != nullptr && _view->IsVisible();
}

void FpsMonitor::SetIsVisible(bool aVisible)
{
    if (_hasView && _view != nullptr)
        _view->SetIsVisible(aVisible);
}

void FpsMonitor::EndHardCalculations()
{
    // Begin and End may nest, and an End without a Begin leaves the count at 0.
    _hardCalcsCount = std::max(0, _hardCalcsCount - 1);
}

void FpsMonitor::ResetTime()
{
    _timeOffset = Platform::Time::UnscaledTime();
}

// Keys and values sit at equal indices in two lists, which keeps the order in which keys were
// first watched. The search is linear.
void FpsMonitor::Watch(const std::string& aKey, const std::string& aValue)
{
    const auto found = std::find(_watchKeys.begin(), _watchKeys.end(), aKey);
    if (found != _watchKeys.end())
    {
        _watchList[static_cast<std::size_t>(found - _watchKeys.begin())] = aValue;
        return;
    }
    _watchKeys.push_back(aKey);
    _watchList.push_back(aValue);
}

void FpsMonitor::Unwatch(const std::string& aKey)
{
    const auto found = std::find(_watchKeys.begin(), _watchKeys.end(), aKey);
    if (found == _watchKeys.end())
        return;
    // The value goes first, because erasing the key invalidates the iterator its index is computed
    // from.
    _watchList.erase(_watchList.begin() + (found - _watchKeys.begin()));
    _watchKeys.erase(found);
}

void FpsMonitor::Reset()
{
    // Drops the event's subscribers as well, so they have to subscribe again after a reset.
    EventCriticalFpsReached.Clear();
    _view = nullptr;
    _hasView = false;
    _counter = {};
    _timeOffset = _lastUpdate = _lastUpdateAverage = 0;
    _currentFps = 60;
    _updateAverageInterval = 5;
    // Has to match the interval above: 5 s / 50 samples = 0.1 s. These values repeat the
    // initializers in the header.
    _averageStep = 0.1f;
    _hardCalcsCount = 0;
    _watchList.clear();
    _watchKeys.clear();
    _sb1.clear();
    _fpsStamps.fill(0);
    _fpsStampIndex = 0;
    _updateInterval = 0.2f;
    _criticalFps = 25;
    _hour = _min = _sec = 0;
    _averageFps = 0;
}
} // namespace Verdalune
