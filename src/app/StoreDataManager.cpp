/*
 * Decides which store entries deserve a mark: 1 for the refreshed store, 2 for a free draw. The
 * store check compares the server time with the last visit kept in the local user storage, which
 * UpdateOpenStoreDate writes. Both lottery checks rest on GetFreeLotteryGap, where 0 means a draw
 * is free now.
 */
#include "app/StoreDataManager.h"

#include "app/data/AccountModel.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kOpenStoreKey = "openStore";

std::int64_t serverTime() {
    AccountModel* model = GetAccountModel();
    return model != nullptr ? model->GetServerTime() : 0;
}
}  // namespace

std::pair<bool, std::vector<int>> StoreDataManager::CheckRP() const {
    std::vector<int> indexes;
    if (CheckStoreRefresh()) {
        indexes.push_back(1);
    }
    if (CheckDiamondLottery() || CheckGoldLottery()) {
        indexes.push_back(2);
    }
    return {!indexes.empty(), indexes};
}

bool StoreDataManager::CheckStoreRefresh() const {
    std::string text = engine::UserDefault::getInstance().getString(kOpenStoreKey);
    std::int64_t last = 0;
    try {
        last = text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        last = 0;  // an unreadable mark counts as no visit
    }
    if (last == 0) {
        return true;
    }
    return td::TimeCompare(static_cast<double>(serverTime()), static_cast<double>(last));
}

void StoreDataManager::UpdateOpenStoreDate() const {
    // Without an account model this writes "0", which CheckStoreRefresh reads as no visit yet.
    engine::UserDefault::getInstance().setString(kOpenStoreKey, std::to_string(serverTime()));
}

bool StoreDataManager::CheckDiamondLottery() const {
    return GetFreeLotteryGap(td::LotteryType::DiamondOne) == 0;
}

bool StoreDataManager::CheckGoldLottery() const {
    return GetFreeLotteryGap(td::LotteryType::GoldOne) == 0;
}

std::int64_t StoreDataManager::GetFreeLotteryGap(td::LotteryType type) const {
    std::int64_t gap = 0;
    if (type == td::LotteryType::DiamondOne) {
        gap = td::DiamondLotteryTimeGap;
    } else if (type == td::LotteryType::GoldOne) {
        gap = td::GoldLotteryTimeGap;
    } else {
        return kNoFreeDraw;
    }
    AccountModel* model = GetAccountModel();
    std::optional<std::int64_t> last =
        model != nullptr ? model->GetLotteryTime(type) : std::nullopt;
    // This also catches a missing account model, so the pointer is valid in the line below.
    if (!last) {
        return kNoFreeDraw;
    }
    // With a gap of 100 and a draw 30 ago, 70 remain; from 100 on the result stays 0. A draw time
    // ahead of the server time gives the full gap, not more.
    return std::clamp<std::int64_t>(gap - (model->GetServerTime() - *last), 0, gap);
}
