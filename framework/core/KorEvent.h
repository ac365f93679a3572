#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
        if (!_state)
            _state = std::make_unique<State>();
        State& state = *_state;
        const KorEventHandle handle = ++state.lastHandle;
        (state.raising > 0 ? state.added : state.entries).push_back(Entry{handle, std::move(aHandler)});
        return handle;
    }

    /// Unsubscribes; returns false when the handle is not (or no longer) subscribed.
    bool Remove(KorEventHandle aHandle)
    {
        if (aHandle == 0 || !_state)
            return false;
        for (std::vector<Entry>* list : {&_state->entries, &_state->added})
            for (Entry& entry : *list)
                if (entry.handle == aHandle)
                {
                    entry.handle = 0;
                    ++_state->dead;
                    Compact();
                    return true;
                }
        return false;
    }

    void Clear()
    {
        if (!_state)
            return;
        for (std::vector<Entry>* list : {&_state->entries, &_state->added})
            for (Entry& entry : *list)
                if (entry.handle != 0)
                {
                    entry.handle = 0;
                    ++_state->dead;
                }
        Compact();
    }

    /// Number of live subscriptions.
    std::size_t Count() const
    {
        return _state ? _state->entries.size() + _state->added.size() - _state->dead : 0;
    }

    void Raise(TArgs... aArgs)
    {
        // Most events of most objects never get a handler: raising them is this test.
        if (!_state)
            return;
        // Entries are never moved while a raise runs (new ones wait in `added`), so the handler
        // being called stays where it is even when it subscribes others.
        State& state = *_state;
        ++state.raising;
        const std::size_t count = state.entries.size();
        try
        {
            for (std::size_t i = 0; i < count; ++i)
                if (state.entries[i].handle != 0)
                    state.entries[i].handler(aArgs...);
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

    // Made by the first subscription and kept from then on, so that an event of a few
    // pointers' worth costs its owner 8 bytes until someone listens.
    struct State
    {
        std::vector<Entry> entries;
        std::vector<Entry> added; // subscribed during a raise
        std::size_t dead = 0;     // removed entries not yet erased
        int raising = 0;
        KorEventHandle lastHandle = 0;
    };

    void EndRaise()
    {
        State& state = *_state;
        if (--state.raising > 0)
            return;
        if (!state.added.empty())
        {
            for (Entry& entry : state.added)
                state.entries.push_back(std::move(entry));
            state.added.clear();
        }
        Compact();
    }

    void Compact()
    {
        State& state = *_state;
        if (state.raising > 0 || state.dead == 0)
            return;
        std::erase_if(state.entries, [](const Entry& aEntry) { return aEntry.handle == 0; });
        std::erase_if(state.added, [](const Entry& aEntry) { return aEntry.handle == 0; });
        state.dead = 0;
    }

    std::unique_ptr<State> _state;
};
} // namespace Korvane
