/*
 * Loads the codex rows into two indexes, one by id and one in file order, and reports new cards to
 * the server. Unlock state is not held here: the queries read it from the progress model on each
 * call. A report passes from SendAddCardRequest through m_pendingCards to the reply handler set up
 * in the constructor, which marks the cards. Replies carry no card list of their own into that
 * handler, so the match rests on queue order alone.
 */
#include "app/info/PokedexInfoManager.h"

#include "app/data/CityData.h"
#include "app/info/InfoLinks.h"
#include "app/info/RequestSender.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include "pb/ErrorProto.pb.h"

#include <algorithm>

PokedexInfoManager::PokedexInfoManager() {
    Init();
    RegisterInfoReply(
        td::RequestID::AddCardRequest, [this](const google::protobuf::Message& reply) {
            if (m_pendingCards.empty()) {
                engine::log::warn("codex reply without a report; ignored");
                return;
            }
            // Taken off the queue before the reply is judged, so a refused report uses up its own
            // entry too; left there, it would be paired with the next reply.
            std::map<int, std::vector<int>> cards = std::move(m_pendingCards.front());
            m_pendingCards.pop_front();
            const auto* state = dynamic_cast<const korvat::StateResponse*>(&reply);
            ProgressModel* model = GetProgressModel();
            if (!state || state->state() != td::toInt(td::ResponseState::Success) || !model) {
                return;  // not taken: the cards can be met again
            }
            for (const auto& [type, ids] : cards) {
                for (int id : ids) {
                    model->GetPokedex()[type][id] = 1;
                }
            }
        });
}

// Tests run from the highest bound down, so each needs only a lower limit: 4999 fails the first
// two and gives 1, while 100 falls through to no page.
std::optional<int> PokedexInfoManager::PageOf(int id) {
    if (id >= 10000) {
        return 3;
    }
    if (id >= 5000) {
        return 2;
    }
    if (id >= 1000) {
        return 1;
    }
    if (id >= 101) {
        return 0;
    }
    return std::nullopt;
}

// Clearing both indexes lets this run again, but pointers handed out earlier by the getters then
// dangle.
void PokedexInfoManager::Init() {
    m_pages.clear();
    m_order.clear();
    info::ForEachRow("Config/pokedex.csv", [&](const info::Row& row, int id) {
        std::optional<int> page = PageOf(id);
        if (!page) {
            row.Reject("id", "fits no codex page");
            return;
        }
        std::map<int, engine::Value>& entries = m_pages[*page];
        // Must precede the assignment below, which creates the id. A repeated id keeps its first
        // place in the order but takes the later row.
        if (!entries.count(id)) {
            m_order[*page].push_back(id);
        }
        entries[id] = info::RowRecord(row);
    });
}

const engine::Value* PokedexInfoManager::GetInfo(int type, int id) const {
    const std::map<int, engine::Value>* page = GetInfoForType(type);
    if (!page) {
        return nullptr;
    }
    auto it = page->find(id);
    return it == page->end() ? nullptr : &it->second;
}

const std::map<int, engine::Value>* PokedexInfoManager::GetInfoForType(int type) const {
    auto it = m_pages.find(type);
    return it == m_pages.end() ? nullptr : &it->second;
}

const std::vector<int>* PokedexInfoManager::GetInfoSortForType(int type) const {
    auto it = m_order.find(type);
    return it == m_order.end() ? nullptr : &it->second;
}

bool PokedexInfoManager::IsUnlocked(int type, int id) const {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return false;
    }
    const auto& cards = model->GetPokedex();
    auto page = cards.find(type);
    if (page == cards.end()) {
        return false;
    }
    auto card = page->second.find(id);
    return card != page->second.end() && card->second == 1;
}

// Without a progress model IsUnlocked is false, so this can still return true; the id is not
// looked up in the table.
bool PokedexInfoManager::CanUnlock(int type, int id) const {
    if (IsUnlocked(type, id)) {
        return false;
    }
    return !(type == 2 && std::find(NotShowVec.begin(), NotShowVec.end(), id) != NotShowVec.end());
}

void PokedexInfoManager::SendAddCardRequest(const std::map<int, std::vector<int>>& cards) {
    engine::Value cardProts = engine::Value::table();
    for (const auto& [type, ids] : cards) {
        // With {0: [], 2: [9001]} only the entry for type 2 is built.
        if (ids.empty()) {
            continue;
        }
        engine::Value entry = engine::Value::table();
        engine::Value itemIds = engine::Value::table();
        for (int id : ids) {
            itemIds.push(id);
        }
        entry.set("type", type);
        entry.set("itemId", std::move(itemIds));
        cardProts.push(std::move(entry));
    }
    if (cardProts.length() == 0) {
        return;
    }
    if (RequestSender* sender = GetRequestSender()) {
        engine::Value sendData = engine::Value::table();
        sendData.set("cardProts", std::move(cardProts));
        // Queued only when a sender exists, since no reply would otherwise remove it, and before
        // sending, so the record is already there for the handler.
        m_pendingCards.push_back(cards);
        sender->SendKept(td::RequestID::AddCardRequest, sendData);
    }
}
