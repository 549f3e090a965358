/*
 * Two kinds of state meet here. The attempt and purchase counters live in the account model's VIP
 * values, where the static calls read and change them under a field name derived from the module.
 * The robbery lock and the held raid amounts are members: m_plunderItem names the locked item, 0
 * for none, and m_plunderTime the start from which IsProfitLock lets the lock lapse.
 */
#include "app/data/SideModeRecords.h"

#include "app/data/AccountModel.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// The VIP fields of a side mode: attempts left and purchases left.
std::optional<std::pair<std::string, std::string>> dungeonFields(td::UIModule module) {
    // The number picks both names: Trial gives 2, so "vice2" for attempts and "vice_num2" for
    // purchases.
    int n = 0;
    switch (module) {
        case td::UIModule::Rob:
            n = 1;
            break;
        case td::UIModule::Trial:
            n = 2;
            break;
        case td::UIModule::Endless:
            n = 3;
            break;
        case td::UIModule::Collect:
            n = 4;
            break;
        case td::UIModule::Bombard:
            n = 5;
            break;
        default:
            return std::nullopt;
    }
    return std::pair{"vice" + std::to_string(n), "vice_num" + std::to_string(n)};
}

int readVip(td::UIModule module, bool purchases) {
    auto fields = dungeonFields(module);
    AccountModel* model = GetAccountModel();
    if (!fields || model == nullptr) {
        return 0;
    }
    return model->GetVipValue(purchases ? fields->second : fields->first);
}

// Adds to the stored value, so a negative add spends; no lower bound is applied here.
void addVip(td::UIModule module, bool purchases, int add) {
    auto fields = dungeonFields(module);
    AccountModel* model = GetAccountModel();
    if (!fields || model == nullptr) {
        return;
    }
    const std::string& field = purchases ? fields->second : fields->first;
    model->SetVipValue(field, model->GetVipValue(field) + add);
}

}  // namespace

int SideModeRecords::GetDungeonTime(td::UIModule module) {
    return readVip(module, false);
}

void SideModeRecords::UpdateDungeonTime(td::UIModule module, int add) {
    addVip(module, false, add);
}

int SideModeRecords::GetDungeonBuyTime(td::UIModule module) {
    return readVip(module, true);
}

void SideModeRecords::UpdateDungeonBuyTime(td::UIModule module, int add) {
    addVip(module, true, add);
}

void SideModeRecords::SetPlunder(int plunderItem, std::int64_t plunderTime) {
    m_plunderItem = plunderItem;
    m_plunderTime = plunderTime;
}

// Changes the item alone and leaves the start time, so UpdateBeRobedTime(false) has to stamp the
// time before the lock is set. Unlocking ignores itemId.
void SideModeRecords::SetProfitLock(int itemId, bool bIsLock) {
    m_plunderItem = bIsLock ? itemId : 0;
}

bool SideModeRecords::IsProfitLock(int itemId) {
    if (m_plunderItem != itemId || itemId == 0) {
        return false;
    }
    AccountModel* model = GetAccountModel();
    std::int64_t now = model != nullptr ? model->GetServerTime() : 0;
    // With a start of 1000 the lock holds at 1239 and is cleared at 1240. A start of 0 means no
    // stamp, and such a lock does not lapse by time.
    if (m_plunderTime != 0 && now >= m_plunderTime + kRobberTimeout) {
        m_plunderItem = 0;
        m_plunderTime = 0;
        return false;
    }
    return true;
}

// Stamping only while unlocked keeps a repeated call during a robbery from pushing its timeout
// back.
void SideModeRecords::UpdateBeRobedTime(bool bIsReset) {
    if (bIsReset) {
        m_plunderItem = 0;
    } else if (m_plunderItem == 0) {
        AccountModel* model = GetAccountModel();
        m_plunderTime = model != nullptr ? model->GetServerTime() : 0;
    }
}

std::optional<int> SideModeRecords::ReleaseRaid(int itemId) {
    auto held = m_raidHeld.find(itemId);
    if (held == m_raidHeld.end()) {
        return std::nullopt;
    }
    // Copied out first, because erasing the entry invalidates held; a second call for the same
    // item then finds nothing.
    const int amount = held->second;
    m_raidHeld.erase(held);
    return amount;
}
