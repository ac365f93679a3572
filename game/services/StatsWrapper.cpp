/*
 * Fans analytics events, spending and user properties out to the registered adapters and runs the
 * transport that stores and posts events. Awake starts the transport, registers the adapters and
 * polls them once per frame; CheckAdapters then flips the shared ready flag, replays the queue and
 * raises EventReady. Until that moment each TrackEvent overload queues its event instead of
 * sending it. Adapters, queue and readiness are static, so they outlive a single component and
 * last until Reset, while the pause listener and the polling routine belong to one instance and
 * end in OnDestroy.
 */
#include "game/services/StatsWrapper.h"

#include "framework/log/A.h"
#include "game/services/DesignEventsAdapter.h"
#include "game/services/ProductEventsAdapter.h"
#include "game/services/StatsSettings.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/analytics/DesignEventsSdk.h"
#include "platform/app/AppPause.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/prefs/Prefs.h"

#include <cmath>
#include <exception>
#include <filesystem>

PLATFORM_DEFINE_TYPE(Verdalune::StatsWrapper, "StatsWrapper")

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[StatsWrapper]";
} // namespace

const StatsSettings* StatsWrapper::Settings()
{
    // Stays null if Load throws, so a failed load still reaches the assertion below; callers have
    // to accept null, as StartTransport does.
    const StatsSettings* settings = nullptr;
    try
    {
        settings = Platform::Assets::Load<StatsSettings>(SettingsPath);
    }
    catch (const std::exception& e)
    {
        Korvane::A::Error(Korvane::A::Format("Error getting Settings: {0}", e.what()), kTag);
    }
    Korvane::A::Assert(settings == nullptr, "Can't load StatsSettings!", kTag, nullptr, true);
    return settings;
}

// Takes ownership and sorts the adapter into a list for each interface it implements, so one that
// is both ITracker and IUserProperty lands in two lists. The raw pointer is read before the move,
// which empties aAdapter. The lists do not own anything: they stay valid because _adapters holds
// the objects on the heap, even when the vector grows. A null adapter is ignored.
void StatsWrapper::RegisterAdapter(std::unique_ptr<IAdapter> aAdapter)
{
    IAdapter* adapter = aAdapter.get();
    if (adapter == nullptr)
        return;
    _adapters.push_back(std::move(aAdapter));
    if (auto* tracker = dynamic_cast<ITracker*>(adapter))
        _trackers.push_back(tracker);
    if (auto* currency = dynamic_cast<ICurrencyTracker*>(adapter))
        _currencyTrackers.push_back(currency);
    if (auto* property = dynamic_cast<IUserProperty*>(adapter))
        _userProperties.push_back(property);
}

void StatsWrapper::Reset()
{
    _current = nullptr;
    _isReady = false;
    // These three lists point into objects owned by _adapters, so they are emptied before the
    // owners go.
    _trackers.clear();
    _currencyTrackers.clear();
    _userProperties.clear();
    _adapters.clear();
    _pendingList.clear();
    _waitIndex = 0;
}

void StatsWrapper::StartTransport(const StatsSettings* aSettings)
{
    Platform::AnalyticsTransport::Settings transport;
    // The outbox sits beside the save record; a store kept in memory keeps the outbox there too.
    const std::string& prefsPath = Platform::Prefs::Current().Path();
    if (!prefsPath.empty())
        transport.outboxPath =
            Platform::AnalyticsOutbox::PathInDataDir(std::filesystem::path(prefsPath).parent_path().string());
    // Without settings the transport still starts, on its own defaults, and the remote
    // configuration source is left as it was.
    if (aSettings != nullptr)
    {
        transport.maxRecords = aSettings->maxQueuedEvents;
        transport.sender.endpoint = aSettings->endpoint;
        // The lower bound has to come before the cast: -1 converted to an unsigned size would
        // become an enormous batch, whereas here 0 or -1 gives 1.
        transport.sender.batchSize = static_cast<std::size_t>(std::max(1, aSettings->batchSize));
        transport.sender.retryBaseSeconds = aSettings->retryBaseSeconds;
        transport.sender.retryCapSeconds = aSettings->retryCapSeconds;
        // Seconds become whole milliseconds, rounded to the nearest: the default 10 gives 10000.
        transport.sender.timeoutMs = std::lround(aSettings->requestTimeoutSeconds * 1000.0f);
        // A file named relative to the asset folder, like every other resource.
        std::string source = aSettings->remoteConfigSource;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It is needed because a URL also counts as a relative path and would
        // otherwise be joined to the asset folder below.
        const bool isUrl = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
        if (!source.empty() && !isUrl && std::filesystem::path(source).is_relative())
            source = (Platform::Assets::Root() / source).string();
        Platform::DesignEventsSdk::Instance().SetRemoteConfigSource(source);
    }
    Platform::AnalyticsTransport::Current().Start(transport);
}

void StatsWrapper::Awake()
{
    // Set before the readiness check, which raises EventReady on _current.
    _current = this;
    StartTransport(Settings());
    // A paused phone game may be killed without another word.
    _pauseListener = Platform::AppPause::AddListener(
        [](bool aPaused)
        {
            if (aPaused)
                Platform::AnalyticsTransport::Current().Flush();
        });
    // A second wrapper (a reloaded start-up scene) reuses the adapters instead of doubling them.
    const bool registering = _adapters.empty();
    // Remembered now because registering fills _adapters, and the answer is needed again for
    // Initialize below.
    if (registering)
    {
        RegisterAdapter(std::make_unique<ProductEventsAdapter>());
        RegisterAdapter(std::make_unique<DesignEventsAdapter>());
    }
    _waitIndex = 0;
    // The first check runs at once, before the adapters are initialised, so events of this frame
    // are always queued; the wait then asks again once per frame.
    if (!CheckAdapters())
        Platform::Routines::Start([] { return CheckAdapters(); }, this);
    // Adapters taken over from an earlier wrapper had Initialize called when they were registered,
    // so they do not get it a second time.
    if (registering)
        for (const auto& adapter : _adapters)
            adapter->Initialize();
}

void StatsWrapper::OnDestroy()
{
    Platform::AppPause::RemoveListener(_pauseListener);
    _pauseListener = 0;
    // The wait was started with this as its owner; stopping it here keeps it from running on after
    // the component is gone.
    Platform::Routines::StopOwner(this);
    Platform::AnalyticsTransport::Current().Stop();
    // A newer wrapper may have taken over _current in its own Awake, and that pointer must survive
    // the end of the older one.
    if (_current == this)
        _current = nullptr;
}

// Moves _waitIndex past each adapter that is ready and stops at the first that is not, so an
// adapter once passed is not asked again during this wait. With two adapters and only the first
// ready, the index rests at 1 and the result is false; when the second follows, it reaches 2 and
// the result is true. The ready transition runs once, until Reset clears the flag.
bool StatsWrapper::CheckAdapters()
{
    while (_waitIndex < _adapters.size() && _adapters[_waitIndex]->IsReady())
        ++_waitIndex;
    if (_waitIndex < _adapters.size())
        return false;
    if (!_isReady)
    {
        // The flag goes up first, since ApplyPending returns early and TrackEvent queues again
        // while it is down. EventReady comes last, so whatever its listeners report follows the
        // queued events.
        _isReady = true;
        ApplyPending();
        if (_current != nullptr)
            _current->EventReady.Raise();
    }
    return true;
}

void StatsWrapper::ApplyPending()
{
    if (!_isReady || _pendingList.empty())
        return;
    // The replay walks a local list, so an event added to _pendingList meanwhile cannot disturb
    // the loop.
    const std::vector<PendingItem> items = std::move(_pendingList);
    _pendingList.clear();
    for (const PendingItem& item : items)
        if (item.properties)
            TrackEvent(item.event, *item.properties);
        else
            TrackEvent(item.event);
}

void StatsWrapper::TrackEvent(const std::string& aEvent)
{
    if (!_isReady)
    {
        _pendingList.push_back({aEvent, std::nullopt});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aEvent);
    Korvane::A::Verbose("Sent <b>" + aEvent + "</b>.", kTag);
}

void StatsWrapper::TrackEvent(const std::string& aEvent, const std::string& aName, const std::string& aValue)
{
    if (!_isReady)
    {
        // A single pair is queued as a one-entry property set, so on replay it goes through the
        // property-set overload and not the name and value one.
        _pendingList.push_back({aEvent, StatsProperties{{aName, aValue}}});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aEvent, aName, aValue);
    Korvane::A::Verbose(Korvane::A::Format("Sent <b>{0}</b> ({1}={2})", aEvent, aName, aValue), kTag);
}

void StatsWrapper::TrackEvent(const std::string& aEvent, const StatsProperties& aProperties)
{
    if (!_isReady)
    {
        _pendingList.push_back({aEvent, aProperties});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aEvent, aProperties);
    // Skips building the pair text when the log would not show it.
    if (Korvane::A::verbosity != Korvane::Verbosity::Verbose)
        return;
    std::string pairs;
    for (const auto& [name, value] : aProperties)
    {
        if (!pairs.empty())
            pairs += ',';
        pairs.append(name).append("=").append(value);
    }
    Korvane::A::Verbose("Sent <b>" + aEvent + "</b> (" + pairs + ")", kTag);
}

void StatsWrapper::GameStarted()
{
    Track(TrackId::GameStarted);
    Platform::Prefs& prefs = Platform::Prefs::Current();
    if (prefs.GetInt(FirstLaunchKey, 0) != 0)
        return;
    // The flag is stored before the event is reported, so a run that ends right after this does
    // not report FirstLaunch again next time.
    prefs.SetInt(FirstLaunchKey, 1);
    prefs.Save();
    Track(TrackId::FirstLaunch);
}

void StatsWrapper::LevelStarted()
{
    Track(TrackId::LevelStarted);
}

void StatsWrapper::LevelStarted(int aLevel)
{
    Track(TrackId::LevelStarted, "level", aLevel);
}

void StatsWrapper::LevelCompleted()
{
    Track(TrackId::LevelCompleted);
}

void StatsWrapper::LevelCompleted(int aLevel)
{
    Track(TrackId::LevelCompleted, "level", aLevel);
}

// The argument's type picks the meaning: LevelCompleted(3) reports level=3, LevelCompleted(3.0f)
// reports a score. A double fits both overloads equally well and does not compile, so scores need
// a float. LevelFailed follows the same scheme.
void StatsWrapper::LevelCompleted(float aScore)
{
    Track(TrackId::LevelCompleted, "score", aScore);
}

void StatsWrapper::LevelCompleted(int aLevel, float aScore)
{
    Track(TrackId::LevelCompleted, StatsProperties{{"level", ToText(aLevel)}, {"score", ToText(aScore)}});
}

void StatsWrapper::LevelFailed()
{
    Track(TrackId::LevelFailed);
}

void StatsWrapper::LevelFailed(int aLevel)
{
    Track(TrackId::LevelFailed, "level", aLevel);
}

void StatsWrapper::LevelFailed(float aScore)
{
    Track(TrackId::LevelFailed, "score", aScore);
}

void StatsWrapper::LevelFailed(int aLevel, float aScore)
{
    Track(TrackId::LevelFailed, StatsProperties{{"level", ToText(aLevel)}, {"score", ToText(aScore)}});
}

void StatsWrapper::LevelProgress(int aLevel, int aPercent)
{
    Track(TrackId::LevelProgress, StatsProperties{{"level", ToText(aLevel)}, {"progress", ToText(aPercent)}});
}

// Unlike TrackEvent, this neither checks readiness nor queues: the call goes straight to the
// currency trackers registered at that moment.
void StatsWrapper::Spent(const std::string& aItemName, int aCost, const std::string& aCurrency)
{
    for (ICurrencyTracker* tracker : _currencyTrackers)
        tracker->Spent(aItemName, aCost, aCurrency);
    Korvane::A::Verbose(Korvane::A::Format("Spent: {0} ({1}) on <b>{2}</b>.", aCost, aCurrency, aItemName),
                        kTag);
}

// Forwarded at once like Spent, without waiting for readiness.
void StatsWrapper::SetUserProperty(const std::string& aKey, const std::string& aValue)
{
    for (IUserProperty* property : _userProperties)
        property->SetUserProperty(aKey, aValue);
    Korvane::A::Verbose("SetUserProperty: `" + aKey + "`=`" + aValue + "`", kTag);
}

// Returns the first match in registration order, or null. The wrapper keeps ownership, so the
// pointer must not be used after Reset.
IAdapter* StatsWrapper::GetAdapter(AdapterId aAdapterId)
{
    for (const auto& adapter : _adapters)
        if (adapter->Id() == aAdapterId)
            return adapter.get();
    return nullptr;
}
} // namespace Verdalune
