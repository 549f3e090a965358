#include "app/data/CityRecords.h"

#include "app/data/AccountModel.h"
#include "app/data/PlayerModel.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/constants/GameConstants.h"

#include <charconv>
#include <string>

namespace {

constexpr int kDailyAttempts = 10;

std::optional<double> readNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The VIP fields of a side mode: attempts left and purchases left.
std::optional<std::pair<std::string, std::string>> dungeonFields(td::UIModule module) {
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

void CityRecords::InitCityData(std::optional<std::int64_t> receiveTime, std::string_view remains) {
    m_vCitiesData.clear();
    for (int item : {td::ItemID_Gold, td::ItemID_Exp, 20003, 20006, 20007}) {
        m_cityProfitsSpeed[item] = 0;
    }
    m_profitTime = receiveTime.value_or(0);
    while (!remains.empty()) {
        std::size_t comma = remains.find(',');
        std::string_view part = remains.substr(0, comma);
        remains = comma == std::string_view::npos ? std::string_view{} : remains.substr(comma + 1);
        std::size_t hash = part.find('#');
        if (part.empty() || hash == std::string_view::npos) {
            continue;
        }
        auto item = readNumber(part.substr(0, hash));
        auto amount = readNumber(part.substr(hash + 1));
        if (item && amount) {
            m_cityProfits[static_cast<int>(*item)] = *amount;
        }
    }
}

void CityRecords::UpdateCityData(const CityData& data) {
    CityData& stored = m_vCitiesData[data.missionId];
    stored = data;
    if (!stored.num) {
        stored.num = kDailyAttempts;
        AccountModel* model = GetAccountModel();
        const VipInfo* vip = CommonInfoManager::GetInstance()->GetVipInfo(
            model != nullptr ? model->GetVipValue("level") : 0);
        stored.buy_num = vip != nullptr ? static_cast<int>(vip->mission_purchase.value_or(0)) : 0;
    }
}

void CityRecords::UpdateCityState(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        city->occupation = data.occupation;
    }
}

void CityRecords::UpdateCityStar(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        for (const auto& [index, won] : data.star) {
            if (won == 1) {
                city->star[index] = 1;
            }
        }
    }
}

CityData* CityRecords::GetCityData(int missionId) {
    auto city = m_vCitiesData.find(missionId);
    return city == m_vCitiesData.end() ? nullptr : &city->second;
}

std::optional<double> CityRecords::GetMaxProfit() const {
    AccountModel* account = GetAccountModel();
    PlayerModel* player = GetPlayerModel();
    if (account == nullptr) {
        return std::nullopt;
    }
    double cap = WardenInfoManager::GetInstance()->GetMaxProfitByRepu(account->GetReputation());
    double boost = player != nullptr ? player->GetBoostData().GetValue(td::BoostType::MaxGold) : 0;
    return cap * (1 + boost / 100);
}

int CityRecords::GetDungeonTime(td::UIModule module) {
    return readVip(module, false);
}

void CityRecords::UpdateDungeonTime(td::UIModule module, int add) {
    addVip(module, false, add);
}

int CityRecords::GetDungeonBuyTime(td::UIModule module) {
    return readVip(module, true);
}

void CityRecords::UpdateDungeonBuyTime(td::UIModule module, int add) {
    addVip(module, true, add);
}

void CityRecords::SetPlunder(int plunderItem, std::int64_t plunderTime) {
    m_plunderItem = plunderItem;
    m_plunderTime = plunderTime;
}

void CityRecords::SetProfitLock(int itemId, bool bIsLock) {
    m_plunderItem = bIsLock ? itemId : 0;
}

bool CityRecords::IsProfitLock(int itemId) {
    if (m_plunderItem != itemId || itemId == 0) {
        return false;
    }
    AccountModel* model = GetAccountModel();
    std::int64_t now = model != nullptr ? model->GetServerTime() : 0;
    if (m_plunderTime != 0 && now >= m_plunderTime + kRobberTimeout) {
        m_plunderItem = 0;
        m_plunderTime = 0;
        return false;
    }
    return true;
}

void CityRecords::UpdateBeRobedTime(bool bIsReset) {
    if (bIsReset) {
        m_plunderItem = 0;
    } else if (m_plunderItem == 0) {
        AccountModel* model = GetAccountModel();
        m_plunderTime = model != nullptr ? model->GetServerTime() : 0;
    }
}

void CityRecords::Clear() {
    m_vCitiesData.clear();
    m_profitTime = 0;
    m_cityProfits.clear();
    m_cityProfitsSpeed.clear();
    m_plunderItem = 0;
    m_plunderTime = 0;
}
