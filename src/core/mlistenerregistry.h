#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A list of {id, callback} entries that a model calls, in registration order, when something changed.
// Ids start at 1 and are never given twice in the life of a registry; holders use 0 for "no entry".
// A removed entry keeps its place with an empty callback until the next add purges it.
// GUI thread only; callbacks run inside notify, and may add or remove entries while they run.
class MListenerRegistry
{
public:
    using Callback = std::function<void()>;

    MListenerRegistry() = default;
    ~MListenerRegistry() = default;

    MListenerRegistry(const MListenerRegistry&) = delete;
    MListenerRegistry& operator=(const MListenerRegistry&) = delete;

    // Purges removed entries, then appends the callback under the next id and returns that id.
    std::int64_t add(Callback callback);
    // Destroys the callback of the entry with that id; unknown ids are ignored.
    void remove(std::int64_t id);
    // Unless suppressed, calls every live callback that was listed when the pass began, in list order.
    void notify();

    // Ids of the listed entries, removed ones not yet purged included.
    std::vector<std::int64_t> entryIds() const;

    // While true, notify does nothing.
    bool suppressed = false;

private:
    struct Entry
    {
        std::int64_t id;
        // Shared so that a callback that removes itself, or adds entries, stays alive until its call returns.
        std::shared_ptr<Callback> callback;
    };

    void purge();

    std::vector<Entry> m_entries;
    std::int64_t m_lastId = 0;
};
