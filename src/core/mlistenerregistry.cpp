#include "mlistenerregistry.h"

#include <algorithm>

std::int64_t MListenerRegistry::add(Callback callback)
{
    purge();
    const std::int64_t id = ++m_lastId;
    std::shared_ptr<Callback> held;
    if (callback)
        held = std::make_shared<Callback>(std::move(callback));
    m_entries.push_back({id, std::move(held)});
    return id;
}

void MListenerRegistry::remove(std::int64_t id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != m_entries.end())
        it->callback.reset();
}

void MListenerRegistry::notify()
{
    if (suppressed)
        return;

    // A callback may add entries (whose add purges, shifting the list) or remove them, so the walk goes by id:
    // each step takes the first entry after the one just called, and stops at entries added during the pass.
    const std::int64_t lastAtStart = m_lastId;
    std::int64_t previous = 0;
    for (;;) {
        const auto it = std::upper_bound(m_entries.begin(), m_entries.end(), previous,
                                         [](std::int64_t id, const Entry& e) { return id < e.id; });
        if (it == m_entries.end() || it->id > lastAtStart)
            break;
        previous = it->id;
        const std::shared_ptr<Callback> callback = it->callback;
        if (callback)
            (*callback)();
    }
}

std::vector<std::int64_t> MListenerRegistry::entryIds() const
{
    std::vector<std::int64_t> ids;
    ids.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        ids.push_back(e.id);
    return ids;
}

void MListenerRegistry::purge()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.callback; }),
                    m_entries.end());
}
