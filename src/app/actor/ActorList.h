// One side's actors of the registry, walked in tag order. Every unit looks its enemy up by tag
// several times a frame and the registry checks each actor's place once per pass, so beside the
// ordered list a table indexed by tag answers "who has this tag here" with one read instead of a
// walk down a tree spread over the heap, and the registry's own walks of every frame read a copy
// of the list laid out in one block. Only the registry changes the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ActorBase;

class ActorList {
public:
    using Map = std::map<int, std::shared_ptr<ActorBase>>;
    using value_type = Map::value_type;
    using const_iterator = Map::const_iterator;
    using iterator = Map::const_iterator;
    using Entry = std::pair<int, std::shared_ptr<ActorBase>>;

    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    auto rbegin() const { return m_map.rbegin(); }
    auto rend() const { return m_map.rend(); }
    const_iterator find(int tag) const { return m_map.find(tag); }
    std::size_t count(int tag) const { return Get(tag) ? 1 : 0; }
    bool contains(int tag) const { return Get(tag) != nullptr; }
    std::size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }

    /// The actor held under `tag`, or null.
    ActorBase* Get(int tag) const {
        if (tag >= 0) {
            return std::size_t(tag) < m_byTag.size() ? m_byTag[std::size_t(tag)] : nullptr;
        }
        const auto found = m_map.find(tag);
        return found == m_map.end() ? nullptr : found->second.get();
    }

private:
    friend class ActorManager;

    /// The list in tag order, in one block (for the registry's walks; it may not change the
    /// list while it walks this).
    const std::vector<Entry>& Ordered() const { return m_ordered; }

    /// Holds `actor` under `tag` (in place of whatever was held there).
    void Put(int tag, std::shared_ptr<ActorBase> actor) {
        ActorBase* raw = actor.get();
        if (m_ordered.empty() || m_ordered.back().first < tag) {
            m_ordered.emplace_back(tag, actor);  // a new actor: the highest tag so far
        } else if (const auto at = orderedAt(tag); at != m_ordered.end() && at->first == tag) {
            at->second = actor;
        } else {
            m_ordered.emplace(at, tag, actor);
        }
        m_map[tag] = std::move(actor);
        if (tag >= 0) {
            if (std::size_t(tag) >= m_byTag.size()) {
                m_byTag.resize(std::size_t(tag) + 1, nullptr);
            }
            m_byTag[std::size_t(tag)] = raw;
        }
    }
    void Erase(const_iterator at) {
        if (at->first >= 0 && std::size_t(at->first) < m_byTag.size()) {
            m_byTag[std::size_t(at->first)] = nullptr;
        }
        if (const auto held = orderedAt(at->first);
            held != m_ordered.end() && held->first == at->first) {
            m_ordered.erase(held);
        }
        m_map.erase(at);
    }
    void Clear() {
        m_map.clear();
        m_ordered.clear();
        m_byTag.clear();
    }
    std::vector<Entry>::iterator orderedAt(int tag) {
        return std::lower_bound(m_ordered.begin(), m_ordered.end(), tag,
                                [](const Entry& entry, int key) { return entry.first < key; });
    }

    Map m_map;
    std::vector<Entry> m_ordered;     ///< the map's entries in tag order
    std::vector<ActorBase*> m_byTag;  ///< by tag; null where this side holds none
};
