#pragma once

#include "framework/core/KorEvent.h"
#include "framework/utils/KorEnum.h"
#include "game/services/IAdapter.h"
#include "platform/scene/Component.h"

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Verdalune
{
class StatsSettings;

/// The one place through which the game reports analytics. An event is named by an enumeration
/// value (its member's name) with optional string properties, and goes to every registered
/// adapter in registration order: the event analytics service first, then the design-event
/// service. Events reported before every adapter is ready wait in a queue and go out, in order,
/// as soon as they are.
class StatsWrapper : public Platform::Component
{
    PLATFORM_COMPONENT(StatsWrapper, Platform::Component)

public:
    static constexpr const char* Version = "2.1";
    /// The persistent flag of the installation's first GameStarted.
    static constexpr const char* FirstLaunchKey = "first_launch";
    static constexpr const char* SettingsPath = "Verdalune/StatsSettings";

    Korvane::KorEvent<> EventReady;

    static StatsWrapper* Current() { return _current; }
    static bool IsReady() { return _isReady; }
    /// The settings asset, loaded on first use; null (with an assertion) when it is missing.
    static const StatsSettings* Settings();

    /// "GameStarted", then "FirstLaunch" on the installation's first run.
    static void GameStarted();
    static void LevelStarted();
    static void LevelStarted(int aLevel);
    static void LevelCompleted();
    static void LevelCompleted(int aLevel);
    static void LevelCompleted(float aScore);
    static void LevelCompleted(int aLevel, float aScore);
    static void LevelFailed();
    static void LevelFailed(int aLevel);
    static void LevelFailed(float aScore);
    static void LevelFailed(int aLevel, float aScore);
    /// "LevelProgress" with "level" and "progress" (the share of the goal reached, in percent).
    static void LevelProgress(int aLevel, int aPercent);

    template <class E>
    static void Track(E aId)
    {
        TrackEvent(Korvane::KorEnum<E>::ToString(aId));
    }
    /// aValue is sent in its ordinary text form (integers in decimal, floats shortest).
    template <class E, class T>
    static void Track(E aId, const std::string& aName, const T& aValue)
    {
        TrackEvent(Korvane::KorEnum<E>::ToString(aId), aName, ToText(aValue));
    }
    template <class E>
    static void Track(E aId, const StatsProperties& aProperties)
    {
        TrackEvent(Korvane::KorEnum<E>::ToString(aId), aProperties);
    }

    static void TrackEvent(const std::string& aEvent);
    static void TrackEvent(const std::string& aEvent, const std::string& aName, const std::string& aValue);
    static void TrackEvent(const std::string& aEvent, const StatsProperties& aProperties);

    static void Spent(const std::string& aItemName, int aCost, const std::string& aCurrency);
    static void SetUserProperty(const std::string& aKey, const std::string& aValue);
    static IAdapter* GetAdapter(AdapterId aAdapterId);
    static std::size_t PendingCount() { return _pendingList.size(); }

    /// Adds an adapter behind the wrapper (creation registers the two of the game).
    static void RegisterAdapter(std::unique_ptr<IAdapter> aAdapter);
    /// Forgets the adapters, the queue, readiness and the settings (tests).
    static void Reset();

    template <class T>
    static std::string ToText(const T& aValue)
    {
        if constexpr (std::is_convertible_v<const T&, std::string>)
            return std::string(aValue);
        else if constexpr (std::is_same_v<T, bool>)
            return aValue ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
        {
            char text[64];
            const auto result = std::to_chars(text, text + sizeof text, aValue);
            return std::string(text, result.ptr);
        }
        else if constexpr (std::is_enum_v<T>)
            return Korvane::KorEnum<T>::ToString(aValue);
        else
            return std::to_string(aValue);
    }

    /// Also makes a pause of the application store every event reported so far before it returns.
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingItem
    {
        std::string event;
        std::optional<StatsProperties> properties;
    };

    /// One step of the readiness wait; true once every adapter is ready.
    static bool CheckAdapters();
    static void ApplyPending();
    static void StartTransport(const StatsSettings* aSettings);

    int _pauseListener = 0;

    static inline StatsWrapper* _current = nullptr;
    static inline bool _isReady = false;
    static inline std::vector<std::unique_ptr<IAdapter>> _adapters;
    static inline std::vector<ITracker*> _trackers;
    static inline std::vector<ICurrencyTracker*> _currencyTrackers;
    static inline std::vector<IUserProperty*> _userProperties;
    static inline std::vector<PendingItem> _pendingList;
    static inline std::size_t _waitIndex = 0;
};
} // namespace Verdalune
