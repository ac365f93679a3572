#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Korvane
{
/// Names one subscription of a KorEvent; 0 is never handed out.
using KorEventHandle = std::uint64_t;

/// A multicast event: handlers run in subscription order, and a handler stays subscribed until
/// removed by its handle. Handlers may subscribe and unsubscribe (themselves or others) while the
/// event is being raised: a handler removed during a raise is not called any more, one added
/// during a raise is first called by the next raise. Raising allocates nothing.
template <class... TArgs>
class KorEvent
{
public:
    using Handler = std::function<void(TArgs...)>;

    KorEvent() = default;
    // Handlers usually capture their owner; copying them into another event would be a surprise.
    KorEvent(const KorEvent&) = delete;
    KorEvent& operator=(const KorEvent&) = delete;

    /// Subscribes aHandler (an empty one is ignored and gets handle 0).
    KorEventHandle Add(Handler aHandler)
    {
        if (!aHandler)
            return 0;
        const KorEventHandle handle = ++_lastHandle;
        (_raising > 0 ? _added : _entries).push_back(Entry{handle, std::move(aHandler)});
        return handle;
    }

    /// Unsubscribes; returns false when the handle is not (or no longer) subscribed.
    bool Remove(KorEventHandle aHandle)
    {
        if (aHandle == 0)
            return false;
        for (std::vector<Entry>* list : {&_entries, &_added})
            for (Entry& entry : *list)
                if (entry.handle == aHandle)
                {
                    entry.handle = 0;
                    ++_dead;
                    Compact();
                    return true;
                }
        return false;
    }

    /// Makes room for aCount more subscriptions, so adding them allocates nothing.
    void Reserve(std::size_t aCount) { _entries.reserve(_entries.size() + aCount); }

    void Clear()
    {
        for (std::vector<Entry>* list : {&_entries, &_added})
            for (Entry& entry : *list)
                if (entry.handle != 0)
                {
                    entry.handle = 0;
                    ++_dead;
                }
        Compact();
    }

    /// Number of live subscriptions.
    std::size_t Count() const { return _entries.size() + _added.size() - _dead; }

    void Raise(TArgs... aArgs)
    {
        // Entries are never moved while a raise runs (new ones wait in _added), so the handler
        // being called stays where it is even when it subscribes others.
        ++_raising;
        const std::size_t count = _entries.size();
        try
        {
            for (std::size_t i = 0; i < count; ++i)
                if (_entries[i].handle != 0)
                    _entries[i].handler(aArgs...);
        }
        catch (...)
        {
            EndRaise();
            throw;
        }
        EndRaise();
    }

private:
    struct Entry
    {
        KorEventHandle handle;
        Handler handler;
    };

    void EndRaise()
    {
        if (--_raising > 0)
            return;
        if (!_added.empty())
        {
            for (Entry& entry : _added)
                _entries.push_back(std::move(entry));
            _added.clear();
        }
        Compact();
    }

    void Compact()
    {
        if (_raising > 0 || _dead == 0)
            return;
        std::erase_if(_entries, [](const Entry& aEntry) { return aEntry.handle == 0; });
        std::erase_if(_added, [](const Entry& aEntry) { return aEntry.handle == 0; });
        _dead = 0;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added; // subscribed during a raise
    std::size_t _dead = 0;     // removed entries not yet erased
    int _raising = 0;
    KorEventHandle _lastHandle = 0;
};
} // namespace Korvane
