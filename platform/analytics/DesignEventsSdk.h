#pragma once

#include "platform/analytics/RemoteConfigDocument.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform
{
/// Our stand-in for a design-event analytics service: flat event strings ("LevelStarted:level7"),
/// three custom dimensions sent with every event, and remote configuration. The configuration
/// document comes from an http(s) URL or, for tests and offline builds, a file; it is asked for at
/// Initialize and announced to the listeners in the frame after it arrived.
class DesignEventsSdk
{
public:
    using RemoteConfigsDelegate = std::function<void()>;

    static DesignEventsSdk& Instance();

    /// Where the remote configuration comes from: "http://..." or "https://..." is fetched, any
    /// other text is a file path; empty: no remote configuration. Takes effect at Initialize.
    void SetRemoteConfigSource(std::string aSource) { _remoteSource = std::move(aSource); }
    /// The keys a document may set; others are refused. Empty: any key.
    void SetRemoteConfigKeys(std::vector<std::string> aKeys) { _expectedKeys = std::move(aKeys); }

    /// Starts the remote-configuration request and hooks the SDK into the frame loop.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    /// Ignored before Initialize.
    void AddDesignEvent(const std::string& aEventId);
    /// aSlot 1, 2 or 3; false for any other slot.
    bool SetCustomDimension(int aSlot, const std::string& aValue);

    bool IsRemoteConfigsReady() const { return _remoteReady; }
    std::string GetRemoteConfigsValueAsString(const std::string& aKey, const std::string& aDefault) const;
    /// The whole accepted configuration as one JSON text (for the log).
    std::string GetRemoteConfigsContentAsString() const;
    /// Returns an id for RemoveRemoteConfigsListener.
    int AddRemoteConfigsListener(RemoteConfigsDelegate aListener);
    void RemoveRemoteConfigsListener(int aId);

    /// A configuration document arrived (from the fetch, or handed in directly); it is checked and
    /// announced at the next Update. aSource names it in messages.
    void ReceiveRemoteConfigs(std::string aText, std::string aSource);
    /// Checks a document that arrived since the last call and announces it to the listeners. The
    /// frame hook calls it.
    void Update();

    /// Forgets the configuration, the listeners and the settings (tests).
    void Reset();

private:
    std::string _remoteSource;
    std::vector<std::string> _expectedKeys;
    std::map<std::string, std::string> _remoteValues;
    std::map<int, RemoteConfigsDelegate> _listeners;
    // A std::array, not a C array: clang-tidy 14 flags the loop index of a C array member's
    // implicit copy (a reserved name, "__i0") as ours.
    std::array<std::string, 3> _dimensions;
    int _nextListenerId = 1;
    int _hookId = 0;
    bool _initialized = false;
    bool _remoteReady = false;
    bool _hasArrival = false;
    std::string _arrivedText;
    std::string _arrivedSource;
};
} // namespace Platform
