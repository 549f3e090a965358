/*
 * Loads three config tables into maps keyed by id and answers lookups and upgrade checks from
 * them. The constructor fills the maps through Init and then registers the object in the formula
 * links, which gives formula code a way to GetBaseExp. The record getters return pointers into the
 * maps, so a pointer must not be kept across another Init, which clears them.
 */
#include "app/info/BaseInfoManager.h"

#include "app/data/PlayerModel.h"
#include "app/info/RequestSender.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

BaseInfoManager::BaseInfoManager() {
    Init();
    // Set after Init, so a reader coming through the link finds the tables already filled.
    td::GetFormulaLinks().bases = this;
}

void BaseInfoManager::Init() {
    m_bases.clear();
    m_arenaShop.clear();
    m_open.clear();
    info::ForEachRow("Config/base.csv", [&](const info::Row& row, int id) {
        m_bases[id] = {id,
                       row.Number("exp"),
                       row.Number("vit"),
                       row.Number("hp"),
                       row.Number("attack"),
                       row.Number("def"),
                       row.Number("attack_speed"),
                       row.Number("init_force"),
                       row.Number("arena_resource_max"),
                       row.Number("skill_cost"),
                       td::ParseIdListStr(row.Text("next_level_unlock"))};
    });
    info::ForEachRow("Config/arena_shop.csv",
                     [&](const info::Row& row, int id) { m_arenaShop[id] = info::RowRecord(row); });
    info::ForEachRow("Config/open.csv", [&](const info::Row& row, int id) {
        std::vector<std::string> fields = td::SplitText(row.Text("open_condition"), "#");
        // A field past the end gives nullopt, so a cell of just "1" leaves baseLevel empty.
        auto field = [&](std::size_t i) -> std::optional<int> {
            if (i >= fields.size()) {
                return std::nullopt;
            }
            return td::WholeNumber(td::ParseNumber(fields[i]));
        };
        OpenInfo open;
        // The first field picks which conditions follow: "1#5" asks for base level 5, "2#101" for
        // mission 101, and "3#5#101" for both. With another first field the row is still stored
        // with both conditions empty, so GetOpenInfo returns a record for it, not null.
        if (fields[0] == "1") {
            open.baseLevel = field(1);
        } else if (fields[0] == "2") {
            open.missionId = field(1);
        } else if (fields[0] == "3") {
            open.baseLevel = field(1);
            open.missionId = field(2);
        }
        m_open[id] = open;
    });
}

const BaseInfo* BaseInfoManager::GetBaseInfo(int id) const {
    auto it = m_bases.find(id);
    return it == m_bases.end() ? nullptr : &it->second;
}

// A missing row gives nullopt, but a row with an empty cost cell gives 0. A fractional cost loses
// its fraction.
std::optional<int> BaseInfoManager::GetBaseSkillCost(int level) const {
    const BaseInfo* row = GetBaseInfo(level);
    if (!row) {
        return std::nullopt;
    }
    return static_cast<int>(row->skill_cost.value_or(0));
}

const OpenInfo* BaseInfoManager::GetOpenInfo(int id) const {
    auto it = m_open.find(id);
    return it == m_open.end() ? nullptr : &it->second;
}

// The top is found by the absence of a row: with rows 1 to 30, level 30 is full. A gap in the ids
// would also count as the top.
bool BaseInfoManager::checkBaseCampHasFullLevel(int campLevel) const {
    return GetBaseInfo(campLevel + 1) == nullptr;
}

// The level test comes first, so a camp at the top reports LEVEL_MAX whatever its experience. The
// price is the `exp` of the current level's row: with 500 there, 499 fails and 500 passes. A
// missing player counts as 0 experience, and a missing price as 0.
std::pair<bool, td::ErrorCode> BaseInfoManager::checkBaseCampCanUpgrade(int campLevel) const {
    if (checkBaseCampHasFullLevel(campLevel)) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    const BaseInfo* base = GetBaseInfo(campLevel);
    PlayerModel* player = GetPlayerModel();
    double have = player ? player->GetUserDetail().campExp : 0;
    if (have < (base ? base->exp.value_or(0) : 0)) {
        return {false, td::ErrorCode::EXP_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void BaseInfoManager::sendBaseCmpUpgradeRequest() const {
    // Without a sender the request is dropped silently.
    if (RequestSender* sender = GetRequestSender()) {
        sender->Send(td::RequestID::BaseCampUpgrade_req, engine::Value(), true);
    }
}

const engine::Value* BaseInfoManager::GetArenashopInfo(int id) const {
    auto it = m_arenaShop.find(id);
    return it == m_arenaShop.end() ? nullptr : &it->second;
}

std::optional<double> BaseInfoManager::GetBaseExp(int level) const {
    const BaseInfo* base = GetBaseInfo(level);
    return base ? base->exp : std::nullopt;
}
