/*
 * Loads the chapter, mission, trial and map tables, and keeps the player's progress in step with
 * the server's replies about missions. Init reads the chapters first and then lists each mission
 * under its chapter, in an order the chapter unlock rules depend on. Requests that report a result
 * or buy attempts queue a record, and the reply callback takes the oldest one to know what was
 * asked. The callbacks write to the ProgressModel, from which GetProfit works out the income as
 * banked rest plus whole ticks at the current speed.
 */
#include "app/info/MissionInfoManager.h"

#include "app/data/PlayerModel.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/InfoLinks.h"
#include "app/info/RequestSender.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include "pb/ErrorProto.pb.h"
#include "pb/MissionProto.pb.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int kProfitTick = 360;  // seconds of one income tick

// The cell as Row::Text gives it, for the packed cells that are read and not kept: a text cell
// as written, without a copy; a number cell in its number text, kept in `spare`.
std::string_view CellText(const info::Row& row, std::string_view column, std::string& spare) {
    if (row.IsText(column)) {
        return row.Packed(column);
    }
    // The view returned here points into `spare` and lasts only until the next number cell is read
    // into it, so a caller has to parse it before reading another cell with the same `spare`.
    spare = row.Text(column);
    return spare;
}

std::vector<std::optional<double>> NumberPair(const info::Row& row, std::string_view column,
                                              std::string& spare) {
    const std::string_view text = CellText(row, column, spare);
    if (text.empty() || text == "0") {
        return {};
    }
    return td::ParseNumberFields(text, "#");
}

engine::Vec2 OffsetOf(const info::Row& row, std::string_view column, std::string& spare) {
    return td::ParsePointStr(CellText(row, column, spare)).value_or(engine::Vec2{});
}

// The amount of `itemId` in a tax cell, over all its pieces ("20001#20|20003#1").
double TaxOf(const std::string& tax, int itemId) {
    double sum = 0;
    if (tax.empty() || tax == "0") {
        return sum;
    }
    // Pieces of the same item add up: "20001#20|20001#5" gives 25 for item 20001. A piece without
    // an amount adds nothing.
    for (const td::ItemEntry& entry : td::ParseAwardList(tax)) {
        if (entry.itemId == itemId && entry.num) {
            sum += *entry.num;
        }
    }
    return sum;
}

int StarCount(const CityData* city) {
    return city ? static_cast<int>(city->star.size()) : 0;
}

}  // namespace

std::string StarConditionText(const td::StarCondition& goal) {
    const int type = goal.type.value_or(0);
    const std::string arg = type == td::toInt(td::StarLevel::UNIT_LIMIT)
                                ? g_LM().getMode("career", goal.param)
                                : td::NumberToText(goal.param);
    // A limit of 0 reads as a text of its own ("No hero deaths", not "No more than 0 hero
    // deaths") where the table has one.
    if (goal.param == 0) {
        // Type 3 with parameter 0 looks up "starlvl3_0". Getting the key itself back counts as
        // having no such text, and the general sentence below is used.
        const std::string zero = "starlvl" + std::to_string(type) + "_0";
        if (std::string text = g_LM().getBy(zero); text != zero) {
            return text;
        }
    }
    return td::FormatText(g_LM().getMode("starlvl", type), {arg});
}

// Type 2 costs eight times `vit`, so 6 gives 48; any other type costs it once.
double GetStaminaCost(int type, double vit) {
    return type == 2 ? vit * 8 : vit;
}

// Unlike in GetStaminaCost, types other than 1 and 2 cost nothing here.
double GetSweepCost(int type, double sweep) {
    if (type == 2) {
        return sweep * 8;
    }
    return type == 1 ? sweep : 0;
}

// Returns the amount ready to collect and the cap on it. Only whole ticks of 360 seconds count:
// with a rest of 50, a speed of 20 and 1000 seconds gone, 2 ticks give 90, or 80 under a cap of
// 80. Without a progress model both values are 0.
std::pair<double, double> GetProfit(int itemId) {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return {0, 0};
    }
    double cap = model->GetMaxProfit().value_or(0);
    std::int64_t profitTime = model->GetProfitTime();
    // A time of 0 is taken as no starting point; counted from it, the ticks would be so many that
    // any income ran up to the cap.
    if (profitTime == 0) {
        return {0, cap};
    }
    auto find = [itemId](const std::map<int, double>& table) {
        auto it = table.find(itemId);
        return it == table.end() ? 0.0 : it->second;
    };
    double ticks =
        std::floor(static_cast<double>(model->GetServerTime() - profitTime) / kProfitTick);
    double amount =
        std::min(find(model->GetRestProfits()) + find(model->GetProfitSpeed()) * ticks, cap);
    return {std::floor(amount), cap};
}

// Adds up the base rate per tick of the given missions, without the boost and VIP percentages that
// UpdateProfitSpeed applies. Only the first entry of `itemId` in each tax cell is taken, and an
// unknown mission adds nothing.
double CalculateProfitSpeed(int itemId, const std::vector<int>& missionIds) {
    double sum = 0;
    for (int id : missionIds) {
        const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(id);
        if (!mission || mission->tax.empty() || mission->tax == "0") {
            continue;
        }
        std::vector<td::ItemEntry> entries = td::ParseAwardList(mission->tax);
        auto first = std::find_if(entries.begin(), entries.end(),
                                  [itemId](const td::ItemEntry& e) { return e.itemId == itemId; });
        if (first != entries.end() && first->num) {
            sum += *first->num;
        }
    }
    return sum;
}

MissionInfoManager::MissionInfoManager() {
    Init();
    RegisterCallbacks();
    td::GetFormulaLinks().missions = this;
}

// Rebuilds every table from scratch, so pointers the getters handed out before this call are no
// longer valid.
void MissionInfoManager::Init() {
    m_chapters.clear();
    m_missions.clear();
    m_ziyuanPos.clear();
    m_caidan.clear();
    m_trialLevels.clear();
    m_trials.clear();

    // Mode and chapter number together are the key, so a later row with the same pair replaces the
    // earlier one.
    info::ForEachRecord("Config/chapter.csv", [&](const info::Row& row) {
        std::optional<int> mode = row.Whole("mode");
        std::optional<int> chapterId = row.Whole("chapter_id");
        if (!mode || *mode < 1 || *mode > 3) {
            row.Reject("mode", "is no difficulty 1 to 3");
            return;
        }
        if (!chapterId) {
            row.Reject("chapter_id", "is not a chapter number");
            return;
        }
        ChapterInfo chapter;
        chapter.mode = *mode;
        chapter.chapter_id = *chapterId;
        chapter.name = row.Translated("name");
        chapter.unlock = row.Whole("unlock");
        m_chapters[*mode][*chapterId] = std::move(chapter);
    });

    // Keeps the ids as the rows come, repeats included, since m_missions sorts by id and loses the
    // file order that the chapter lists need.
    std::vector<int> order;
    std::string spare;  // the text of a number cell read as a packed cell
    info::ForEachRow("Config/mission.csv", [&](const info::Row& row, int id) {
        order.push_back(id);
        MissionInfo m;
        m.id = id;
        m.mode = row.Whole("mode");
        m.chapter = row.Whole("chapter");
        m.name = row.Translated("name");
        m.text = row.Translated("text");
        m.story = row.Translated("story");
        m.mini_map = row.Text("mini_map");
        m.vit = row.Number("vit");
        m.sweep = row.Number("sweep");
        m.exp = row.Number("exp");
        m.base_level = row.Number("base_level");
        m.unlock_mission = row.Whole("unlock_mission");
        m.award = td::ParseAwardList(CellText(row, "award_1", spare));
        // Kept as text, unlike the award: TaxOf and CalculateProfitSpeed parse it on each use, and
        // both treat empty and "0" as no tax.
        m.tax = row.Text("tax");
        m.defense_mission = row.Whole("defense_mission");
        m.star_level = td::ParseStarLevelStr(CellText(row, "star_level", spare));
        m.map = row.Text("map");
        if (std::optional<int> type = row.Whole("type")) {
            m.type = static_cast<td::MapType>(*type);
        }
        m.play_mode = static_cast<td::PlayMode>(row.Whole("play_mode").value_or(0));
        m.monster_plan = row.Text("monster_plan");
        m.time = row.Number("time");
        m.wave_type = row.Whole("wave_type");
        m.max_time = row.Number("max_time");
        m.resource = row.Number("resource");
        m.auto_resource = NumberPair(row, "auto_resource", spare);
        m.camp_num = row.Whole("camp_num").value_or(0);
        const std::string_view lockCamp = CellText(row, "lock_camp", spare);
        // A lone "0" leaves the list empty instead of being parsed as an id. `lockCamp` may view
        // `spare`, so it has to be used before the NumberPair calls below refill it.
        if (lockCamp != "0") {
            m.lock_camp = td::ParseIdListStr(lockCamp);
        }
        m.oil = NumberPair(row, "oil", spare);
        m.crystal = NumberPair(row, "crystal", spare);
        m.bullet = NumberPair(row, "bullet", spare);
        m.collect_resource = row.Number("collect_resource");
        m.capture_time = row.Number("capture_time");
        m.enemy_tower_hp = row.Number("enemy_tower_hp");
        m.enemy_tower_def = row.Number("enemy_tower_def");
        m.difficult = row.Number("difficult");
        m.terrain = row.Whole("terrain");
        m.bgm = row.Whole("bgm").value_or(8);
        m.hero_move_block = td::ParseIdListStr(CellText(row, "hero_move_block", spare));
        m.monster_move_block = td::ParseIdListStr(CellText(row, "monster_move_block", spare));
        m.role_move_block = td::ParseIdListStr(CellText(row, "role_move_block", spare));
        m.role_move_path = row.Text("role_move_path");
        const std::string_view camera = CellText(row, "camera_dot", spare);
        if (!camera.empty() && camera != "0") {
            m.camera_dot = td::ParsePointStr(camera);
        }
        m_missions.insert_or_assign(m_missions.end(), id, std::move(m));
    });
    // Chapter lists follow the file order of the rows (a later row of the same id replaced the
    // earlier one, so each id is listed once, where it first stood).
    std::set<int> listed;
    // Every id in `order` was stored above, so at() cannot throw. A mission without a mode or
    // chapter, or whose chapter was not loaded, can still be found by id but is in no chapter
    // list. IsChapterUnlock reads entries 0 and 3 of these lists, so moving rows in the table
    // changes what opens a chapter.
    for (int id : order) {
        const MissionInfo& mission = m_missions.at(id);
        if (!listed.insert(id).second || !mission.mode || !mission.chapter) {
            continue;
        }
        auto mode = m_chapters.find(*mission.mode);
        if (mode == m_chapters.end()) {
            continue;
        }
        auto chapter = mode->second.find(*mission.chapter);
        if (chapter != mode->second.end()) {
            chapter->second.missions.push_back(id);
        }
    }

    info::ForEachRow("Config/ziyuanpos.csv", [&](const info::Row& row, int id) {
        m_ziyuanPos[id] = {id, OffsetOf(row, "oil", spare), OffsetOf(row, "crystal", spare),
                           OffsetOf(row, "bullet", spare), OffsetOf(row, "energy", spare)};
    });
    info::ForEachRow("Config/mission_caidan.csv", [&](const info::Row& row, int id) {
        m_caidan[id] = {id, td::ParseIdListStr(CellText(row, "effectId", spare))};
    });
    info::ForEachRow("Config/trial_level.csv", [&](const info::Row& row, int id) {
        std::optional<int> mode = row.Whole("mode");
        if (!mode || *mode < 1 || *mode > 3) {
            row.Reject("mode", "is no trial difficulty 1 to 3");
            return;
        }
        // The place in the list is the floor number less one, which GetTrialLevelInfo relies on,
        // so adding or leaving out a row shifts the later floors of that difficulty.
        m_trialLevels[*mode].push_back(
            {id, *mode, td::ParseIdListStr(CellText(row, "maps", spare)), row.Text("award")});
    });
    info::ForEachRow("Config/trial.csv", [&](const info::Row& row, int id) {
        m_trials[id] = {id,
                        row.Text("map"),
                        row.Text("monster_plan"),
                        row.Number("max_time"),
                        row.Number("difficult"),
                        row.Text("mini_map")};
    });
}

const MissionInfo* MissionInfoManager::GetMissionInfo(int id) const {
    auto it = m_missions.find(id);
    return it == m_missions.end() ? nullptr : &it->second;
}

// Counts the ids 1000 to 2999 and halves the sum: 60 missions in the 1000s and 60 in the 2000s
// give 60. An odd total rounds down.
int MissionInfoManager::getAllMissionCnt() const {
    int count = 0;
    for (const auto& [id, mission] : m_missions) {
        count += id >= 1000 && id < 3000 ? 1 : 0;
    }
    return count / 2;
}

const std::vector<TrialLevelInfo>* MissionInfoManager::GetTrialLevelInfo(int difficulty) const {
    auto it = m_trialLevels.find(difficulty);
    return it == m_trialLevels.end() ? nullptr : &it->second;
}

// Floors count from 1, so floor 1 is element 0. A floor below 1 or past the end gives null, as
// does a difficulty without rows.
const TrialLevelInfo* MissionInfoManager::GetTrialLevelInfo(int difficulty, int floor) const {
    const std::vector<TrialLevelInfo>* floors = GetTrialLevelInfo(difficulty);
    if (!floors || floor < 1 || floor > static_cast<int>(floors->size())) {
        return nullptr;
    }
    return &(*floors)[floor - 1];
}

const TrialInfo* MissionInfoManager::GetTrialInfo(int id) const {
    auto it = m_trials.find(id);
    return it == m_trials.end() ? nullptr : &it->second;
}

const ZiyuanPosInfo* MissionInfoManager::GetZiyuanPosInfo(int mapId) const {
    auto it = m_ziyuanPos.find(mapId);
    return it == m_ziyuanPos.end() ? nullptr : &it->second;
}

const MissionCaidan* MissionInfoManager::GetMissionCaidan(int mapId) const {
    auto it = m_caidan.find(mapId);
    return it == m_caidan.end() ? nullptr : &it->second;
}

// A mission whose prerequisite is empty or 0 is open. Otherwise the prerequisite must have a city
// entry in the progress model, which AddMissionCallback adds on the first win. Without a model
// such a mission counts as locked.
bool MissionInfoManager::IsMissionUnlock(int missionId) const {
    const MissionInfo* mission = GetMissionInfo(missionId);
    if (!mission) {
        return false;
    }
    int need = mission->unlock_mission.value_or(0);
    if (need == 0) {
        return true;
    }
    ProgressModel* model = GetProgressModel();
    return model && model->GetCityData(need) != nullptr;
}

// Checks in turn the chapter's first mission, the base camp level for difficulty 3, the fourth
// mission of the same chapter one difficulty lower, and the stars earned there. The first check
// that fails picks the error code, so the order decides which reason the caller gets.
std::pair<bool, td::ErrorCode> MissionInfoManager::IsChapterUnlock(int chapter,
                                                                   int difficulty) const {
    auto chapterOf = [this](int mode, int id) -> const ChapterInfo* {
        auto m = m_chapters.find(mode);
        if (m == m_chapters.end()) {
            return nullptr;
        }
        auto c = m->second.find(id);
        return c == m->second.end() ? nullptr : &c->second;
    };
    const ChapterInfo* info = chapterOf(difficulty, chapter);
    // Chapter 1 skips this check and can get past it without a record, which is why `info` is
    // tested again before its unlock value is read.
    if (chapter != 1 && (!info || info->missions.empty() || !IsMissionUnlock(info->missions[0]))) {
        return {false, td::ErrorCode::MISSION_LOCKED};
    }
    if (difficulty == 1) {
        return {true, td::ErrorCode::SUCCESS};
    }
    if (difficulty == 3) {
        PlayerModel* player = GetPlayerModel();
        if (!player || player->GetBaseCampLevel() < 20) {
            return {false, td::ErrorCode::LEVEL_LOW};
        }
    }
    const ChapterInfo* lower = chapterOf(difficulty - 1, chapter);
    ProgressModel* model = GetProgressModel();
    // The size test has to come before missions[3] is read; a lower chapter with fewer than four
    // missions keeps this one locked.
    if (!lower || lower->missions.size() < 4 || !model || !model->GetCityData(lower->missions[3])) {
        return {false, td::ErrorCode::MISSION_LOCKED};
    }
    // Stars add up over the whole lower chapter: 8 missions with 3 stars each make 24, which
    // passes an unlock value of 24 and fails one of 25. An empty unlock value asks for none.
    int stars = 0;
    for (int id : lower->missions) {
        stars += StarCount(model->GetCityData(id));
    }
    if (!info || stars < info->unlock.value_or(0)) {
        return {false, td::ErrorCode::STAR_LOW};
    }
    return {true, td::ErrorCode::SUCCESS};
}

// Checks a plan's monsters and returns a message for each problem found. Waves are split at ";",
// and the part of a wave before "$" holds tips and body, parted by "&". In
// "a#b#c#5001|3&5001#2:5002#1" the tip announces 3 of monster 5001, sub-wave 1 has 2 of it and
// sub-wave 2 has 1 of 5002. The announced count is not compared with the body.
std::vector<std::string> MissionInfoManager::TestMonsterPlan(const std::string& plan) const {
    std::vector<std::string> messages;
    if (plan == "0") {
        return messages;
    }
    const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    // An id that is missing or not a whole number counts as a missing monster; idText then shows
    // it as "?".
    auto hasMonster = [&](std::optional<double> id) {
        std::optional<int> whole = td::WholeNumber(id);
        return whole && actors.GetMonsterInfo(*whole).has_value();
    };
    auto idText = [](std::optional<double> id) {
        std::optional<int> whole = td::WholeNumber(id);
        return whole ? std::to_string(*whole) : std::string("?");
    };
    int wave = 0;
    for (const std::string& waveText : td::SplitText(plan, ";")) {
        // A trailing ";" leaves an empty last piece. The plan counts as ended at the first empty
        // wave, wherever it stands.
        if (waveText.empty()) {
            break;
        }
        ++wave;
        std::string head = td::SplitText(waveText, "$")[0];
        std::vector<std::string> parts = td::SplitText(head, "&");
        std::string body = parts.size() > 1 ? parts[1] : std::string();
        for (const std::string& tip : td::SplitText(parts[0], "*")) {
            std::vector<std::string> fields = td::SplitText(tip, "#");
            // The announced monsters stand in the fourth field. A shorter tip stops the whole
            // check, so the messages returned cover the plan only up to this point.
            if (fields.size() < 4) {
                messages.push_back("wave " + std::to_string(wave) + ": tips \"" + parts[0] +
                                   "\" have fewer than four fields");
                return messages;
            }
            for (const std::string& pair : td::SplitText(fields[3], "@")) {
                std::vector<std::optional<double>> idCount = td::ParseNumberFields(pair, "|");
                if (!hasMonster(idCount[0])) {
                    messages.push_back("wave " + std::to_string(wave) +
                                       ": announced monster missing: " + idText(idCount[0]));
                }
                if (idCount.size() < 2 || !idCount[1]) {
                    messages.push_back("wave " + std::to_string(wave) +
                                       ": announced count missing for " + idText(idCount[0]));
                }
            }
        }
        int subWave = 0;
        for (const std::string& sub : td::SplitText(body, ":")) {
            ++subWave;
            std::string groups = td::SplitText(sub, "%")[0];
            for (const std::string& group : td::SplitText(groups, "@")) {
                // What follows "%" in a sub-wave, or the first "|" in a group, is cut off and not
                // checked: "5001#2|x" is read as id 5001 and count 2.
                std::string first = td::SplitText(group, "|")[0];
                std::vector<std::optional<double>> idCount = td::ParseNumberFields(first, "#");
                if (!hasMonster(idCount[0])) {
                    messages.push_back("wave " + std::to_string(wave) + " sub-wave " +
                                       std::to_string(subWave) +
                                       ": monster missing: " + idText(idCount[0]));
                }
                if (idCount.size() < 2 || !idCount[1]) {
                    messages.push_back("wave " + std::to_string(wave) + " sub-wave " +
                                       std::to_string(subWave) + ": count missing for " +
                                       idText(idCount[0]));
                }
            }
        }
    }
    return messages;
}

// Runs TestMonsterPlan over the missions with ids 1000 to 5999. Only missions with messages get an
// entry, so an empty map means that nothing was found.
std::map<int, std::vector<std::string>> MissionInfoManager::TestMissions() const {
    std::map<int, std::vector<std::string>> errors;
    for (const auto& [id, mission] : m_missions) {
        if (id < 1000 || id >= 6000) {
            continue;
        }
        engine::log::info("TestMissions: checking mission {}", id);
        std::vector<std::string> messages = TestMonsterPlan(mission.monster_plan);
        if (!messages.empty()) {
            errors[id] = std::move(messages);
        }
    }
    for (const auto& [id, messages] : errors) {
        for (const std::string& message : messages) {
            engine::log::info("TestMissions: mission {}: {}", id, message);
        }
    }
    return errors;
}

std::optional<double> MissionInfoManager::GetMissionVit(int missionId) const {
    const MissionInfo* mission = GetMissionInfo(missionId);
    return mission ? mission->vit : std::nullopt;
}

// ---- Mission requests ------------------------------------------------------------------

void MissionInfoManager::RegisterCallbacks() {
    // Each handler casts the reply to the message type it expects and drops any other type. The
    // lambdas hold `this`, so the manager has to live as long as they stay registered.
    // AddMission_req answers both fought battles and sweeps; AddMissionCallback tells them apart
    // by the queued record.
    RegisterInfoReply(td::RequestID::GetMissions_req,
                      [this](const google::protobuf::Message& reply) {
                          if (auto* r = dynamic_cast<const korvat::GetMissionsResponse*>(&reply)) {
                              GetCityDataCallback(*r);
                          }
                      });
    RegisterInfoReply(td::RequestID::AddMission_req,
                      [this](const google::protobuf::Message& reply) {
                          if (auto* r = dynamic_cast<const korvat::AddMissionResponse*>(&reply)) {
                              AddMissionCallback(*r);
                          }
                      });
    RegisterInfoReply(td::RequestID::BuyMissionTime,
                      [this](const google::protobuf::Message& reply) {
                          if (auto* r = dynamic_cast<const korvat::StateResponse*>(&reply)) {
                              BuyMissionCallback(*r);
                          }
                      });
    RegisterInfoReply(
        td::RequestID::GetAllMissionReward_req, [this](const google::protobuf::Message& reply) {
            if (auto* r = dynamic_cast<const korvat::GetAllMissionRewardResponse*>(&reply)) {
                GetProfitCallback(*r);
            }
        });
}

void MissionInfoManager::SendGetCityRequest() {
    if (RequestSender* sender = GetRequestSender()) {
        sender->Send(td::RequestID::GetMissions_req, engine::Value(), true);
    }
}

// Reports a fought battle, marked by type 1. The queued record also carries bIsDF, which
// AddMissionCallback reads to leave out the attempt and stamina costs.
void MissionInfoManager::SendAddMissionRequest(int missionId, const std::vector<int>& stars,
                                               bool isCounterAttack) {
    RequestSender* sender = GetRequestSender();
    // Leaving before anything is queued matters: a record without a request would be paired with
    // the reply to a later one.
    if (!sender) {
        return;
    }
    engine::Value starList = engine::Value::table();
    for (int star : stars) {
        starList.push(star);
    }
    engine::Value sendData = engine::Value::table();
    sendData.set("missionId", missionId);
    sendData.set("type", 1);
    sendData.set("star", starList);
    engine::Value record = sendData;
    record.set("bIsDF", isCounterAttack);
    m_pendingAddMission.push_back(std::move(record));
    sender->SendKept(td::RequestID::AddMission_req, sendData);
}

// A sweep is type 0 with a count and no stars, so its reply costs attempts and stamina but leaves
// the city's state and stars alone.
void MissionInfoManager::SendQuickMissionRequest(int missionId, int times) {
    RequestSender* sender = GetRequestSender();
    if (!sender) {
        return;
    }
    engine::Value sendData = engine::Value::table();
    sendData.set("missionId", missionId);
    sendData.set("type", 0);
    sendData.set("num", times);
    m_pendingAddMission.push_back(sendData);
    sender->Send(td::RequestID::AddMission_req, sendData, true);
}

void MissionInfoManager::SendBuyMissionRequest(int missionId) {
    RequestSender* sender = GetRequestSender();
    if (!sender) {
        return;
    }
    engine::Value sendData = engine::Value::table();
    sendData.set("mission_id", missionId);
    // BuyMissionCallback reads only a state from the reply, so the queued id is what tells it
    // which mission to refill.
    m_pendingBuyMission.push_back(missionId);
    sender->Send(td::RequestID::BuyMissionTime, sendData, true);
}

void MissionInfoManager::SendGetProfitRequest(int itemId) {
    if (RequestSender* sender = GetRequestSender()) {
        engine::Value sendData = engine::Value::table();
        sendData.set("item_id", itemId);
        sender->Send(td::RequestID::GetAllMissionReward_req, sendData, true);
    }
}

// Stores every mission of the reply as a city entry. The speed is worked out once after the loop
// because it sums over all cities, and the event goes last so that its listeners find both up to
// date.
void MissionInfoManager::GetCityDataCallback(const korvat::GetMissionsResponse& reply) {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return;
    }
    for (const korvat::MissionProto& entry : reply.missions()) {
        CityData city;
        city.missionId = entry.missionid();
        // The stars come as a list such as "1,3", which sets keys 1 and 3 and so counts as two
        // stars in StarCount.
        for (const std::string& piece : td::SplitText(entry.star(), ",")) {
            if (std::optional<int> star = td::WholeNumber(td::ParseNumber(piece));
                star && !piece.empty()) {
                city.star[*star] = 1;
            }
        }
        city.occupation = static_cast<td::OccupState>(entry.occupation());
        // An absent num stays unset rather than 0, and AddMissionCallback counts attempts down
        // only where num is set.
        if (entry.has_num()) {
            city.num = entry.num();
        }
        if (entry.has_buy_num()) {
            city.buy_num = entry.buy_num();
        }
        model->UpdateCityData(city);
    }
    UpdateProfitSpeed();
    DispatchInfoEvent(td::MISSION_DATA_INITED);
}

// Pairs the reply with the oldest queued record, which assumes that replies come in the order of
// the requests. The record is removed before the state is checked, because a refused request would
// otherwise leave it behind for the next reply.
void MissionInfoManager::AddMissionCallback(const korvat::AddMissionResponse& reply) {
    if (m_pendingAddMission.empty()) {
        engine::log::warn("mission result reply without a request; ignored");
        return;
    }
    engine::Value request = std::move(m_pendingAddMission.front());
    m_pendingAddMission.pop_front();
    ProgressModel* model = GetProgressModel();
    if (reply.state() != static_cast<int>(td::ResponseState::Success) || !model) {
        return;
    }
    int missionId = static_cast<int>(request.get("missionId").asNumber());
    // A battle record has no num and so counts as one attempt.
    int spent = static_cast<int>(request.get("num").asNumber(1));
    CityData* city = model->GetCityData(missionId);
    if (!request.get("bIsDF").asBool()) {
        const MissionInfo* mission = GetMissionInfo(missionId);
        double vit = mission ? mission->vit.value_or(0) : 0;
        // Ten sweeps at once are charged as eight: a vit of 6 costs 48, not 60.
        double cost = spent == 10 ? GetStaminaCost(2, vit) : vit;
        // The attempts first: the stamina's wealth event refreshes an open mission detail at
        // once, which then shows both.
        if (city && city->num) {
            *city->num -= spent;
        }
        model->ConsumeStamina(static_cast<int>(cost));  // a shortage is refused; go on
    }
    if (request.get("type").asNumber() == 1) {
        CityData won;
        won.missionId = missionId;
        const engine::Value& stars = request.get("star");
        for (std::int64_t i = 1; i <= stars.length(); ++i) {
            won.star[static_cast<int>(stars.get(i).asNumber())] = 1;
        }
        // A first win adds a city and with it a new speed. UpdateProfitLocal must still see the
        // old speed, since GetProfit multiplies all ticks gone by whatever speed is stored, and
        // UpdateProfitSpeed must find the new city in the model.
        if (!city) {
            won.occupation = td::OccupState::Normal;
            model->UpdateCityData(won);
            UpdateProfitLocal();  // the time already passed is paid at the old rate
            UpdateProfitSpeed();
        } else {
            // `won` holds no attempts or purchases, so a known city gets only its state and stars
            // updated.
            won.occupation = td::OccupState::Normal;
            model->UpdateCityState(won);
            model->UpdateCityStar(won);
        }
    }
    engine::Value awards = engine::Value::table();
    for (const korvat::ItemNumProto& item : reply.missionitem()) {
        engine::Value award = engine::Value::table();
        award.set("itemId", item.item_id());
        award.set("num", item.item_num());
        awards.push(std::move(award));
    }
    engine::Value payload = engine::Value::table();
    payload.set("missionId", missionId);
    payload.set("awards", std::move(awards));
    DispatchInfoEvent(td::FIGHT_WIN, td::toString(payload));
}

void MissionInfoManager::BuyMissionCallback(const korvat::StateResponse& reply) {
    std::optional<int> missionId;
    // The record is taken out on failure too, so that the next reply meets its own mission. With
    // no record or an unknown city, a success only sends the event.
    if (!m_pendingBuyMission.empty()) {
        missionId = m_pendingBuyMission.front();
        m_pendingBuyMission.pop_front();
    }
    if (reply.state() != static_cast<int>(td::ResponseState::Success)) {
        AlertInfo("a00323");
        return;
    }
    ProgressModel* model = GetProgressModel();
    if (CityData* city = model && missionId ? model->GetCityData(*missionId) : nullptr) {
        city->num = td::MissionTime;
        city->buy_num = city->buy_num.value_or(0) - 1;
    }
    DispatchInfoEvent(td::MISSION_UPDATE);
}

// Restarts the profit clock at the server time, so GetProfit counts new ticks from here, and hands
// the amounts in the reply to UpdateRestProfit. A reward of "20001#30,20003#2" updates two items.
void MissionInfoManager::GetProfitCallback(const korvat::GetAllMissionRewardResponse& reply) {
    ProgressModel* model = GetProgressModel();
    if (reply.state() != static_cast<int>(td::ResponseState::Success) || !model) {
        return;
    }
    model->UpdateProfitTime(model->GetServerTime());
    for (const std::string& piece : td::SplitText(reply.reward(), ",")) {
        if (piece.empty()) {
            continue;
        }
        std::vector<std::optional<double>> fields = td::ParseNumberFields(piece, "#");
        // Fewer than two fields give no item, which keeps the test below from reading fields[1]
        // past the end.
        std::optional<int> item = fields.size() >= 2 ? td::WholeNumber(fields[0]) : std::nullopt;
        if (item && fields[1]) {
            model->UpdateRestProfit(*item, *fields[1]);
        }
    }
    DispatchInfoEvent(td::UPDATE_PROFIT);
}

// Works out the gold gained per tick: the tax of every city the player has, raised by the boost
// and VIP percentages. These are added to 100 and not multiplied with each other: 40 gold with 10
// and 20 percent gives 40 * 130 / 100 = 52.
void MissionInfoManager::UpdateProfitSpeed() {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return;
    }
    double sum = 0;
    for (const auto& [id, city] : model->GetAllCitiesData()) {
        if (const MissionInfo* mission = GetMissionInfo(id)) {
            sum += TaxOf(mission->tax, td::ItemID_Gold);
        }
    }
    double percent = 100;
    if (PlayerModel* player = GetPlayerModel()) {
        percent += player->GetBoostData().GetValue(td::BoostType::GoldSpeed);
    }
    if (const VipInfo* vip = CommonInfoManager::GetInstance()->GetVipInfo(model->GetVipLevel())) {
        percent += vip->gold_speed.value_or(0);
    }
    model->UpdateProfitSpeed(td::ItemID_Gold, sum * percent / 100);
}

// Banks the income up to now as rest and restarts the clock, so that a later change of speed
// applies only from here on. With a rest of 50, a speed of 20 and 2 ticks gone, 90 is stored,
// unless the cap is lower.
void MissionInfoManager::UpdateProfitLocal() {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return;
    }
    // Every item the cities yield is banked, also one that has no rest entry yet (a first
    // win must not lose the gold piled up since the last collection).
    std::map<int, double> banked;
    for (const auto& [itemId, rest] : model->GetRestProfits()) {
        banked[itemId] = GetProfit(itemId).first;
    }
    for (const auto& [itemId, speed] : model->GetProfitSpeed()) {
        if (speed > 0) {
            banked[itemId] = GetProfit(itemId).first;
        }
    }
    // Written only after both loops, so that no rest entry changes while the entries are being
    // walked through. The clock moves last: GetProfit reads it and, had it been set earlier, would
    // find no ticks to bank.
    for (const auto& [itemId, amount] : banked) {
        model->UpdateRestProfit(itemId, amount);
    }
    model->UpdateProfitTime(model->GetServerTime());
}

// Empties both queues together. A record whose reply never comes would be matched to the reply of
// a later request. An AddMission reply that finds its queue empty is logged and ignored.
void MissionInfoManager::ForgetRequests() {
    m_pendingAddMission.clear();
    m_pendingBuyMission.clear();
}

// Counts the cities with ids 1000 to 1999 whatever their state; without a progress model there are
// 0.
int MissionInfoManager::GetCityNumByState(td::OccupState /*state*/) const {
    ProgressModel* model = GetProgressModel();
    if (!model) {
        return 0;
    }
    int count = 0;
    for (const auto& [id, city] : model->GetAllCitiesData()) {
        // The normal campaign's cities only: the training mission (101) is no city.
        count += id >= 1000 && id < 2000 ? 1 : 0;
    }
    return count;
}
