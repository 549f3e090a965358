// The codex manager: the entries of "Config/pokedex.csv" filed on four pages by id range, whether
// a card is or may be unlocked, and the report of newly unlocked cards.
#pragma once

#include "app/info/InfoManager.h"
#include "engine/base/Value.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

class PokedexInfoManager : public InfoManager<PokedexInfoManager> {
public:
    /// Monster cards that can never be unlocked.
    static constexpr std::array<int, 4> NotShowVec{9006, 9007, 9008, 9009};

    void Init();

    /// The page of an id: 0 soldiers 101..999, 1 heroes 1000..4999, 2 monsters 5000..9999,
    /// 3 items 10000 and above; nothing below 101.
    static std::optional<int> PageOf(int id);

    /// The shared row, or null.
    const engine::Value* GetInfo(int type, int id) const;
    /// The rows of a page by id, or null.
    const std::map<int, engine::Value>* GetInfoForType(int type) const;
    /// The ids of a page in file order, or null.
    const std::vector<int>* GetInfoSortForType(int type) const;

    /// True when the player's card of that page and id is 1.
    bool IsUnlocked(int type, int id) const;
    /// False for an unlocked card and for a monster card of NotShowVec.
    bool CanUnlock(int type, int id) const;
    /// Reports the pages that have new cards (nothing is sent when every list is empty); the
    /// cards are marked unlocked when the server confirms them. Kept until answered, as a
    /// battle's result.
    void SendAddCardRequest(const std::map<int, std::vector<int>>& cards);
    /// Logout: the reports still waiting belong to the session that ended.
    void ForgetRequests() { m_pendingCards.clear(); }

private:
    friend class GameControlSingleton<PokedexInfoManager, td::GameControlType::ExitGame>;
    PokedexInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, std::map<int, engine::Value>> m_pages;
    std::map<int, std::vector<int>> m_order;
    /// The cards of each report sent, oldest first, until its reply.
    std::deque<std::map<int, std::vector<int>>> m_pendingCards;
};
