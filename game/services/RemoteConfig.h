#pragma once

#include "framework/core/KorEvent.h"
#include "framework/utils/KorEnum.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Verdalune
{
class Decision;

/// Tunable values and A/B decisions. Each key has a row in the scene's table with its default;
/// the design-event analytics service may override it from its server, and debug keys force a
/// value on this device. Every value operation takes any enumeration value declared with
/// PLATFORM_ENUM (the game uses ConfigId); the key is the member's name.
class RemoteConfig : public Platform::Component
{
    PLATFORM_COMPONENT(RemoteConfig, Platform::Component)

public:
    enum class Kind
    {
        ABTest = 0,
        Config = 1
    };

    struct DecisionItem
    {
        PLATFORM_STRUCT(DecisionItem)

        /// The variant's name as the server sends it.
        std::string key;
        Platform::Ref<Decision> decision;
    };

    struct ConfigItem
    {
        PLATFORM_STRUCT(ConfigItem)

        Kind kind = Kind::ABTest;
        /// The key, compared case-sensitively with the identifier's member name.
        std::string name;
        /// The value while no server value is known; for an A/B row, the default decision's key.
        std::string defaultValue;
        /// For the people who edit the table; not read at run time.
        std::string comment;
        bool isEditComment = false;
        bool isOpened = false;
        std::vector<DecisionItem> decisions;
    };

    using RemoteConfigDelegate = std::function<void()>;

    std::vector<ConfigItem> configs;
    /// Raised on every remote-configuration update.
    Korvane::KorEvent<> EventConfigUpdate;

    /// The registered instance; asserts "Not initialized yet!" and gives null before one exists.
    static RemoteConfig* Current();
    /// The registered instance or null, without the assertion (for callers that cope without).
    static RemoteConfig* CurrentOrNull() { return _current; }
    static bool IsInitialized() { return Current() != nullptr; }

    /// Stores the one-shot callback of the next update, replacing an earlier one.
    static void OnConfigUpdate(RemoteConfigDelegate aCallback);

    template <class E>
    static void SetDebugKey(E aId, const std::string& aValue)
    {
        SetDebugKeyFor(Key(aId), aValue);
    }
    template <class E>
    static ConfigItem GetConfigItem(E aId)
    {
        return GetConfigItemFor(Key(aId));
    }
    template <class E>
    static std::string GetConfig(E aId)
    {
        return GetConfigFor(Key(aId));
    }
    /// Splits the value at aSeparator into aResult, whose length must match (else it warns and
    /// leaves aResult as it was).
    template <class E>
    static void GetConfig(E aId, char aSeparator, std::span<std::string> aResult)
    {
        GetConfigFor(Key(aId), aSeparator, aResult);
    }
    /// The value as a decimal integer, -1 when it does not parse.
    template <class E>
    static int GetConfigAsInt(E aId)
    {
        return GetConfigAsIntFor(Key(aId));
    }
    /// As the string form; a piece that does not parse keeps the caller's seed.
    template <class E>
    static void GetConfigAsInt(E aId, char aSeparator, std::span<int> aResult)
    {
        GetConfigAsIntFor(Key(aId), aSeparator, aResult);
    }
    template <class E>
    static std::string GetKey(E aId)
    {
        return GetKeyFor(Key(aId));
    }
    template <class E>
    static std::vector<std::string> GetKeys(E aId)
    {
        return GetKeysFor(Key(aId));
    }
    template <class E>
    static Decision* GetDecision(E aId)
    {
        return GetDecisionFor(Key(aId));
    }

    static void SetDebugKeyFor(const std::string& aKey, const std::string& aValue);
    static ConfigItem GetConfigItemFor(const std::string& aKey);
    static std::string GetConfigFor(const std::string& aKey);
    static void GetConfigFor(const std::string& aKey, char aSeparator, std::span<std::string> aResult);
    static int GetConfigAsIntFor(const std::string& aKey);
    static void GetConfigAsIntFor(const std::string& aKey, char aSeparator, std::span<int> aResult);
    static std::string GetKeyFor(const std::string& aKey);
    static std::vector<std::string> GetKeysFor(const std::string& aKey);
    static Decision* GetDecisionFor(const std::string& aKey);

    /// Forgets every debug key (tests; the game never clears them).
    static void ClearDebugKeys();

    void Awake() override;
    void OnDestroy() override;

private:
    template <class E>
    static std::string Key(E aId)
    {
        return Korvane::KorEnum<E>::ToString(aId);
    }

    void RemoteUpdatedHandler();

    static inline RemoteConfig* _current = nullptr;
    static std::map<std::string, std::string>& DebugKeys();

    RemoteConfigDelegate _configUpdateCallback;
    int _listenerId = 0;
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::RemoteConfig::Kind, "Kind", {"ABTest", 0}, {"Config", 1})
