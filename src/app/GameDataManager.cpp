/*
 * Holds the state of one battle and the rules that change it: map set-up, force and population,
 * collected resources, tile occupancy, focus and star conditions. SetGameMap or SetTrialGameMap
 * starts a battle by resetting the EnterMap level, seeding the random sources, storing the mission
 * row in m_gameMapInfo and loading the map. Many later methods read that row, and an empty
 * m_gameMapInfo means that no battle is loaded. During play Update drives the timed income and
 * hero timers, while the Update...Count methods change counters, dispatch events and report
 * reached goals to the trigger system.
 */
#include "app/GameDataManager.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/config/collect_config.h"
#include "app/info/ActorInfoManager.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The item id of each collect resource kind (EnergyBall_s .. StarStone_l, in order).
constexpr int kCollectItemIds[] = {20105, 20112, 20106, 20102, 20103, 20104, 20118, 20003, 20113};

std::optional<int> collectItemId(td::ResourceType type) {
    // The table follows the enum order, so the offset from EnergyBall_s is the index: EnergyBall_s
    // itself gives 0 and item 20105. A type outside the table gives nullopt, which callers treat
    // as "not a collect resource".
    int index = int(type) - int(td::ResourceType::EnergyBall_s);
    if (index < 0 || index >= int(std::size(kCollectItemIds))) {
        return std::nullopt;
    }
    return kCollectItemIds[index];
}

// The second field of a "#"-separated resource cell: the goal; 0 when the cell has fewer.
double cellGoal(const std::vector<std::optional<double>>& cell) {
    return cell.size() >= 2 ? cell[1].value_or(0) : 0;
}

// A map file named with its extension in the table is opened by its name without it.
std::string mapFileName(std::string file) {
    // The name must be longer than the extension: "a.tmx" becomes "a", while a bare ".tmx" stays
    // as it is.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".tmx") == 0) {
        file.resize(file.size() - 4);
    }
    return file;
}

}  // namespace

GameDataManager::GameDataManager() {
    td::GetFormulaLinks().battle = this;
    Init();
}

// Restores the per-battle values in place. m_robData and m_collectData are not touched, since they
// describe the coming battle and are set before it: SetGameMap still reads m_robData after its
// reset. A new per-battle field needs a line here, or its value leaks into the next battle.
void GameDataManager::Init() {
    m_bPause = false;
    m_bPauseUI = false;
    m_waveGapTime = 0;
    m_iCurMonsterCount = 1;
    m_iMaxMonsterCount = 0;
    m_iCurSubMonsterCount = 1;
    m_iMaxSubMonsterCount = 0;
    m_bCreateAll = false;
    m_iMonsterWave = 1;
    m_iWaveReward = 0;
    m_AutoResNum = 0;
    m_AutoResTime = 0;
    m_AutoResTimeInterval = 0;
    m_iDeadBoss = 0;
    m_iDeputyNum = 0;
    m_bIsTraining = false;
    m_iMissionId = 0;
    m_iTrialMode = 1;
    m_oriMissionData.reset();
    m_gameMap = nullptr;
    m_gameMapInfo.reset();
    m_ActorTiles.clear();
    m_bornPos.reset();
    m_vClearPath.clear();
    m_vAllPassBlock.clear();
    m_ptSkillTarget = engine::Vec2(-1, -1);
    m_pFocusNode.reset();  // dropped without being told
    m_iActorCanTouch = 0;
    m_guideSoldiers.clear();

    m_iCurResCount = 0;
    m_iMaxPopulation = 0;
    m_iCurPopulation = 0;
    m_iMaxCampNum = 0;
    m_vForbidCamps.clear();
    m_dicStarCondition.clear();
    m_usedCareers.clear();
    m_iCurShiYouCount = m_iMaxShiYouCount = 0;
    m_iCurShuiJingCount = m_iMaxShuiJingCount = 0;
    m_iCurDanYaoCount = m_iMaxDanYaoCount = 0;
    m_iCurGoldCount = m_iMaxGoldCount = 0;
    m_iCurEnergyCount = m_iMaxEnergyCount = 0;

    m_bFightOver = false;
    m_vNewMonsterIds.clear();
    m_vToSendPokedex.clear();
    m_mBattleLog.clear();
    m_awaitedResult.reset();
    ResetHeroes();
}

void GameDataManager::Update(float dt) {
    // A pause stops the timed income and the hero timers together.
    if (m_bPause) {
        return;
    }
    UpdateRes(dt);
    UpdateHeroTimers(dt);
}

void GameDataManager::UpdateRes(float dt) {
    // An amount of 0 means the map has no timed income, so the interval is not counted either.
    if (m_AutoResNum == 0) {
        return;
    }
    m_AutoResTimeInterval += dt;
    if (m_AutoResTimeInterval < m_AutoResTime) {
        return;
    }
    // Subtracts the interval instead of zeroing, so the overrun counts towards the next payment:
    // with an interval of 5, reaching 5.2 pays once and leaves 0.2. A frame pays at most once; a
    // longer backlog is paid over the following frames.
    m_AutoResTimeInterval -= m_AutoResTime;
    UpdateCurResCount(m_AutoResNum);
}

void GameDataManager::_SeedBattle() {
    // A preset m_battleSeed makes the battle's random sequence repeatable; without one the clock
    // supplies the seed. The value used is kept in m_currentSeed.
    m_currentSeed = m_battleSeed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    m_random.setSeed(m_currentSeed);
    // The cosmetic generator gets its own seed, so its draws do not advance m_random and cannot
    // shift the results of the battle's own draws.
    m_cosmeticRandom.setSeed(m_currentSeed ^ 0x9e3779b9u);
    td::SetRandomSource(&m_randomSource);
}

// Loads the tile map and chooses its starting scale. `low` is the smallest scale allowed, as a
// factor of the automatic scale. On failure m_gameMap is null and the caller must drop
// m_gameMapInfo.
bool GameDataManager::_CreateMap(const std::string& file, td::MapType type, float low) {
    m_gameMap = native::CGameTileMap::create(mapFileName(file), int(type));
    if (!m_gameMap) {
        return false;
    }
    float a = td::GetAutoScale();
    m_gameMap->SetOriScale(a);
    engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    engine::Size pixels = m_gameMap->GetPiexlSize();
    float cover = 0;
    // An empty map would divide by zero; cover then stays 0 and the lower limit decides.
    if (pixels.width > 0 && pixels.height > 0) {
        cover = std::max(screen.width / pixels.width, screen.height / pixels.height);
    }
    // The scale that fills the screen is used within the limits, and the upper one wins. With a =
    // 1 and low = 0.4, a cover of 0.6 gives 0.6, 0.3 gives 0.4 and 1.5 gives 1.2.
    float scale = std::min(std::max(a * low, cover), a * 1.2f);
    m_gameMap->GetTileMap()->setScale(scale);
    return true;
}

// Starts a battle on the map `mapId`, played for `missionId`, or for the map's own mission when
// that is absent. The two ids differ when a mission is fought on another mission's map. False
// means no battle is ready, but the reset has already happened by then.
bool GameDataManager::SetGameMap(int mapId, std::optional<int> missionId) {
    int mission = missionId.value_or(mapId);
    // Must come before the assignments below, because the reset would wipe them.
    GameControl::ClearValueForType(td::GameControlType::EnterMap);
    _SeedBattle();

    // Looked up by the mission, not by the map, and stored as a copy.
    if (CityData* city = UserDataManager::GetInstance()->GetCityData(mission)) {
        m_oriMissionData = *city;
    }
    const MissionInfo* row = MissionInfoManager::GetInstance()->GetMissionInfo(mapId);
    if (!row) {
        engine::log::error("battle: no mission row for map {}", mapId);
        return false;
    }
    m_gameMapInfo = *row;
    m_iMissionId = mission;
    m_iMapId = mapId;
    td::MapType type = row->type.value_or(td::MapType::TuiTa);
    if (!_CreateMap(row->map, type, 0.4f)) {
        engine::log::error("battle: the map \"{}\" of mission {} cannot be loaded", row->map,
                           mapId);
        // Without this, GetMapType() and the win and loss code would take the failed load for a
        // running battle.
        m_gameMapInfo.reset();
        return false;
    }
    if (row->camera_dot) {
        m_gameMap->HighlightPos(*row->camera_dot, -1);
    }
    m_waveGapTime = row->time.value_or(0);
    // GetInitRes() reads m_gameMapInfo, so the row has to be stored before this call.
    m_iCurResCount = GetInitRes();
    m_iMaxCampNum = row->camp_num;
    // The cell holds the amount first, then the interval: 50 and 10 pay 50 each time 10 has
    // passed. If either is missing or the amount is 0, the income stays off.
    if (row->auto_resource.size() >= 2 && row->auto_resource[0] && row->auto_resource[1] &&
        *row->auto_resource[0] != 0) {
        m_AutoResNum = *row->auto_resource[0];
        m_AutoResTime = *row->auto_resource[1];
    }
    // Pipeline maps get a fixed population limit and ignore the row's locked camps.
    if (row->play_mode == td::PlayMode::Pipeline) {
        m_iMaxPopulation = 24;
    } else {
        for (const std::optional<int>& id : row->lock_camp) {
            if (id && *id != 0) {
                m_vForbidCamps.insert(*id);
            }
        }
    }
    if (type == td::MapType::ZiYuan || type == td::MapType::ZhanLing) {
        m_iMaxShiYouCount = cellGoal(row->oil);
        m_iMaxShuiJingCount = cellGoal(row->crystal);
        m_iMaxDanYaoCount = cellGoal(row->bullet);
    }
    if (type == td::MapType::Rob && m_robData) {
        // The reset cleared the target that the rob menu's record set.
        SetMaxNeedCount(m_robData->type, m_robData->num);
    }
    // Training lets IsCampForbidden() pass over the account's camp unlocks.
    m_bIsTraining = mapId == 8010 || mapId == td::TRAIN_ID;
    return true;
}

// Starts a trial floor. The mission row 7010 serves as a template, and the map, monsters, time,
// difficulty and awards of the chosen trial replace its own values.
bool GameDataManager::SetTrialGameMap(int mode, int level) {
    GameControl::ClearValueForType(td::GameControlType::EnterMap);
    _SeedBattle();
    constexpr int kTrialMission = 7010;
    m_iMissionId = kTrialMission;
    // Set after the reset, which puts the mode back to 1; GetInitRes() needs it for the starting
    // force.
    m_iTrialMode = mode;
    MissionInfoManager* missions = MissionInfoManager::GetInstance();
    const TrialLevelInfo* floor = missions->GetTrialLevelInfo(mode, level);
    std::vector<int> maps;
    if (floor) {
        for (const std::optional<int>& id : floor->maps) {
            if (id) {
                maps.push_back(*id);
            }
        }
    }
    const TrialInfo* trial = nullptr;
    if (!maps.empty()) {
        // Drawn from the freshly seeded m_random, so the same seed and list pick the same map. A
        // single entry uses up no random number.
        int pick = maps.size() == 1 ? 0 : m_random.nextInt(0, int(maps.size()) - 1);
        trial = missions->GetTrialInfo(maps[pick]);
    }
    const MissionInfo* base = missions->GetMissionInfo(kTrialMission);
    // `trial` can be non-null only if `floor` was found, so this test also covers the use of
    // floor->award below.
    if (!trial || !base) {
        engine::log::error("battle: trial mode {} floor {} has no map", mode, level);
        return false;
    }
    MissionInfo row = *base;
    row.map = trial->map;
    row.monster_plan = trial->monster_plan;
    row.max_time = trial->max_time;
    row.difficult = trial->difficult;
    row.mini_map = trial->mini_map;
    row.award = td::ParseAwardList(floor->award);
    row.type = td::MapType::Trial;
    m_gameMapInfo = std::move(row);
    // The higher lower limit keeps trial maps from starting as far zoomed out: at an automatic
    // scale of 1, a cover of 0.5 gives 0.8 here but 0.5 in SetGameMap.
    if (!_CreateMap(m_gameMapInfo->map, td::MapType::Trial, 0.8f)) {
        engine::log::error("battle: the trial map \"{}\" cannot be loaded", m_gameMapInfo->map);
        m_gameMapInfo.reset();
        return false;
    }
    m_waveGapTime = m_gameMapInfo->time.value_or(0);
    m_iCurResCount = GetInitRes();
    return true;
}

std::optional<td::MapType> GameDataManager::GetMapType() const {
    if (!m_gameMapInfo) {
        return std::nullopt;
    }
    // A row without a type counts as TuiTa; nullopt is kept for "no battle loaded".
    return m_gameMapInfo->type.value_or(td::MapType::TuiTa);
}

bool GameDataManager::IsMapTypeOneOf(std::initializer_list<td::MapType> types) const {
    std::optional<td::MapType> type = GetMapType();
    return type && std::find(types.begin(), types.end(), *type) != types.end();
}

int GameDataManager::GetHomeLevel() const {
    return UserDataManager::GetInstance()->GetBaseCampLevel();
}

engine::Vec2 GameDataManager::GetBornPos() {
    // The first answer is kept for the battle, even the fallback, so an own base that appears
    // later does not move the birth point.
    if (m_bornPos) {
        return *m_bornPos;
    }
    if (ActorBase* home = ActorManager::GetInstance()->FindHome(false)) {
        m_bornPos = home->getPosition();
        return *m_bornPos;
    }
    // Neither a "born" object nor an own base: the middle of the map, said once per battle.
    engine::Vec2 fallback;
    if (m_gameMap) {
        engine::Size size = m_gameMap->GetPiexlSize();
        fallback = engine::Vec2(size.width / 2, size.height / 2);
    }
    engine::log::warn("battle: map {} has no birth point and no own base", m_iMapId);
    m_bornPos = fallback;
    return fallback;
}

int GameDataManager::GetWaveType() const {
    return m_gameMapInfo ? m_gameMapInfo->wave_type.value_or(0) : 0;
}

void GameDataManager::AddClearPath(const std::vector<int>& pathIds) {
    m_vClearPath.insert(pathIds.begin(), pathIds.end());
}

void GameDataManager::AddAllPassBlock(int block) {
    m_vAllPassBlock.insert(block);
    // Without a map the block is recorded here but not passed on.
    if (m_gameMap) {
        m_gameMap->AddPassableRoadType(block);
    }
}

// Moves an actor's tag between tile lists. Without lastTile the actor just enters, without curTile
// it just leaves. Moving tag 7 from tile 3 to 4 takes it out of list 3 and appends it to list 4.
void GameDataManager::SetActorInTile(std::optional<int> lastTile, std::optional<int> curTile,
                                     std::optional<int> tag) {
    if (lastTile) {
        auto found = m_ActorTiles.find(*lastTile);
        if (found != m_ActorTiles.end()) {
            auto& list = found->second;
            auto entry = tag ? std::find(list.begin(), list.end(), *tag) : list.end();
            if (entry != list.end()) {
                list.erase(entry);
            }
            // Empty lists are removed, so GetInTileActors() answers null for a tile that the last
            // actor has left.
            if (list.empty()) {
                m_ActorTiles.erase(found);
            }
        }
    }
    if (curTile && tag) {
        m_ActorTiles[*curTile].push_back(*tag);
    }
}

// The result points into the live table: it changes with SetActorInTile() and dangles once the
// tile empties, so it should not be stored.
const std::vector<int>* GameDataManager::GetInTileActors(int key) const {
    auto found = m_ActorTiles.find(key);
    return found == m_ActorTiles.end() ? nullptr : &found->second;
}

// Passes the focus to `holder`, or takes it away when null. The holder is referenced weakly, so
// one that has been destroyed counts as no holder. The operation time is updated even if the focus
// stays where it is.
void GameDataManager::SetFocusNode(const std::shared_ptr<FocusNode>& holder) {
    g_MC().UpdateOpTime();
    std::shared_ptr<FocusNode> current = m_pFocusNode.lock();
    if (holder == current) {
        return;
    }
    if (current) {
        current->InactiveFocus();  // told while it is still the holder
    }
    // Stored before ActiveFocus(), so that during the call the new node is already the recorded
    // holder.
    m_pFocusNode = holder;
    if (holder) {
        holder->ActiveFocus();
    }
}

// ---- force, population, barracks ----------------------------------------------------------------

bool GameDataManager::UpdateCurResCount(double change) {
    // No change means no event, and the call still counts as a success.
    if (change == 0) {
        return true;
    }
    // Spending down to exactly 0 is allowed: with 100 left, -100 succeeds and -101 returns false
    // with nothing changed.
    if (change < 0 && m_iCurResCount + change < 0) {
        return false;  // a spend that does not fit is refused
    }
    m_iCurResCount += change;
    td::dispatchEvent(td::UPDATE_RESOURCE, change);
    // Spends add up as a positive total for the FORCE_LIMIT star; income does not reduce it.
    if (change < 0) {
        m_dicStarCondition[td::StarLevel::FORCE_LIMIT] += -change;
    }
    return true;
}

void GameDataManager::ResetCurResCount() {
    m_iCurResCount = GetInitRes();
    // The spent total restarts too, so force spent before the reset does not count against the
    // star.
    m_dicStarCondition[td::StarLevel::FORCE_LIMIT] = 0;
    td::dispatchEvent(td::UPDATE_RESOURCE);
}

double GameDataManager::GetInitRes() const {
    if (!m_gameMapInfo) {
        return 0;
    }
    td::MapType type = m_gameMapInfo->type.value_or(td::MapType::TuiTa);
    double resource = m_gameMapInfo->resource.value_or(0);
    double total = 0;
    // Arena and guild battles add the player's own bonus to the row's force whatever the play
    // mode; a trial takes its force from the trial record alone; other maps add the bonus except
    // in Pipeline mode.
    if (type == td::MapType::PVP || type == td::MapType::PVPGuild) {
        total = resource + UserDataManager::GetInstance()->GetInitRes(type);
    } else if (type == td::MapType::Trial) {
        total = UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(m_iTrialMode);
    } else {
        total = resource;
        if (m_gameMapInfo->play_mode != td::PlayMode::Pipeline) {
            total += UserDataManager::GetInstance()->GetInitRes(type);
        }
    }
    // Fractions are dropped: 100 from the row and 12.7 from the player start at 112.
    return std::floor(total);
}

double GameDataManager::GetCostRes() const {
    auto found = m_dicStarCondition.find(td::StarLevel::FORCE_LIMIT);
    return found == m_dicStarCondition.end() ? 0 : found->second;
}

void GameDataManager::UpdateMaxPopulation(int n) {
    m_iMaxPopulation += n;
    td::dispatchEvent(td::UPDATE_POPULATION);
}

int GameDataManager::UpdateCurPopulation(int n) {
    // A fall below zero is refused as a whole, not cut to 0: with 3 in use, -5 leaves 3. The upper
    // limit is not checked here, so callers have to compare with the maximum themselves.
    if (m_iCurPopulation + n < 0) {
        engine::log::warn("battle: population {} cannot fall by {}", m_iCurPopulation, -n);
        return m_iCurPopulation;
    }
    m_iCurPopulation += n;
    td::dispatchEvent(td::UPDATE_POPULATION, n);
    return m_iCurPopulation;
}

bool GameDataManager::IsCampForbidden(int campId) const {
    // The map's own lock list comes first and also holds in training; the account's unlocks are
    // asked last.
    if (m_vForbidCamps.count(campId)) {
        return true;
    }
    if (m_bIsTraining) {
        return false;
    }
    return !ActorInfoManager::GetInstance()->IsCampUnlock(campId);
}

// ---- collected resources --------------------------------------------------------------------------

const double* GameDataManager::_BasicCounter(td::ResourceType type, bool target) const {
    // Null tells the caller that the type has no basic counter and may be a collect item. Exp
    // shares the energy pair.
    switch (type) {
        case td::ResourceType::ShiYou:
            return target ? &m_iMaxShiYouCount : &m_iCurShiYouCount;
        case td::ResourceType::ShuiJing:
            return target ? &m_iMaxShuiJingCount : &m_iCurShuiJingCount;
        case td::ResourceType::DanYao:
            return target ? &m_iMaxDanYaoCount : &m_iCurDanYaoCount;
        case td::ResourceType::Gold:
            return target ? &m_iMaxGoldCount : &m_iCurGoldCount;
        case td::ResourceType::Exp:
            return target ? &m_iMaxEnergyCount : &m_iCurEnergyCount;
        default:
            return nullptr;
    }
}

double* GameDataManager::_BasicCounter(td::ResourceType type, bool target) {
    // Reuses the const lookup; the cast is valid because this object is not const here.
    return const_cast<double*>(std::as_const(*this)._BasicCounter(type, target));
}

void GameDataManager::UpdateNeedResCount(td::ResourceType type, double value) {
    // The count stays between 0 and its goal: 90 plus 25 with a goal of 100 gives 100. A goal of 0
    // keeps the count at 0, so goals must be set before anything is collected.
    if (double* current = _BasicCounter(type, false)) {
        *current = std::clamp(*current + value, 0.0, *_BasicCounter(type, true));
    } else if (std::optional<int> item = collectItemId(type)) {
        // An item that is not a goal changes nothing and skips both the event and the goal check.
        if (!m_collectData || !m_collectData->items.count(*item)) {
            engine::log::warn("battle: collected item {} is not one of this battle's goals",
                              *item);
            return;
        }
        CollectData::Item& entry = m_collectData->items[*item];
        entry.num = std::clamp(entry.num + value, 0.0, entry.max);
    } else {
        return;
    }
    engine::Value payload = engine::Value::table();
    payload.set("type", int(type));
    td::dispatchEvent(td::UPDATE_NEED_RES, payload);
    // Runs after each accepted update, so ResourceEnough is sent again if a later update finds the
    // goal still met.
    _CheckResourceGoal();
}

void GameDataManager::_CheckResourceGoal() {
    std::optional<td::MapType> type = GetMapType();
    if (!type) {
        return;
    }
    bool goal = false;
    switch (*type) {
        case td::MapType::ZiYuan:
        case td::MapType::ZhanLing:
            // All three kinds must be full; a kind with a goal of 0 is full from the start.
            goal = m_iCurShiYouCount >= m_iMaxShiYouCount &&
                   m_iCurShuiJingCount >= m_iMaxShuiJingCount &&
                   m_iCurDanYaoCount >= m_iMaxDanYaoCount;
            break;
        case td::MapType::Rob:
            // One full kind is enough here. The test for a positive goal matters, because an unset
            // goal would otherwise pass as 0 >= 0.
            goal = (m_iMaxGoldCount > 0 && m_iCurGoldCount >= m_iMaxGoldCount) ||
                   (m_iMaxEnergyCount > 0 && m_iCurEnergyCount >= m_iMaxEnergyCount);
            break;
        case td::MapType::Collect:
            goal = m_collectData.has_value();
            if (m_collectData) {
                for (const auto& [id, item] : m_collectData->items) {
                    // A single unfinished item keeps the goal open.
                    goal = goal && item.num >= item.max;
                }
            }
            break;
        default:
            break;
    }
    if (goal) {
        TriggerManager::GetInstance()->SendEvent(TriggerEvent(td::ConditionType::ResourceEnough));
    }
}

const CollectData::Item* GameDataManager::_CollectItem(td::ResourceType type) const {
    std::optional<int> item = collectItemId(type);
    // The map type is tested as well, because a record from an earlier collect battle can still be
    // present on another map.
    if (!item || !m_collectData || !IsMapTypeOneOf({td::MapType::Collect})) {
        return nullptr;
    }
    auto found = m_collectData->items.find(*item);
    return found == m_collectData->items.end() ? nullptr : &found->second;
}

double GameDataManager::GetCurNeedCount(td::ResourceType type) const {
    if (const double* current = _BasicCounter(type, false)) {
        return *current;
    }
    const CollectData::Item* item = _CollectItem(type);
    return item ? item->num : 0;
}

void GameDataManager::SetMaxNeedCount(td::ResourceType type, double n) {
    if (double* target = _BasicCounter(type, true)) {
        *target = n;
        return;
    }
    std::optional<int> item = collectItemId(type);
    // Collect goals are accepted only while a Collect map is loaded, whereas the basic goals above
    // can be set at any time. An item not yet listed is added with a count of 0.
    if (item && m_collectData && IsMapTypeOneOf({td::MapType::Collect})) {
        m_collectData->items[*item].max = n;
    }
}

double GameDataManager::GetMaxNeedCount(td::ResourceType type) const {
    if (const double* target = _BasicCounter(type, true)) {
        return *target;
    }
    const CollectData::Item* item = _CollectItem(type);
    return item ? item->max : 0;
}

void GameDataManager::SetCollectData(int mode, int type) {
    CollectData data;
    data.mode = mode;
    data.type = type;
    // Both numbers count from 1, and the table is indexed by type first: mode 2 with type 3 reads
    // Items[2][1]. Values out of range leave a record without items.
    if (mode >= 1 && mode <= 3 && type >= 1 && type <= 3) {
        for (const config::CollectItem& entry : config::collect_config.Items[type - 1][mode - 1]) {
            data.items[entry.id] = CollectData::Item{0, double(entry.max)};
        }
    }
    m_collectData = std::move(data);
}

// ---- star conditions --------------------------------------------------------------------------------

void GameDataManager::UpdateStarCondition(td::StarLevel type, double value) {
    // For UNIT_LIMIT the value is a career, not an amount; it goes into a set, so using the same
    // career again changes nothing.
    if (type == td::StarLevel::UNIT_LIMIT) {
        m_usedCareers.insert(static_cast<td::CareerType>(int(value)));
        return;
    }
    m_dicStarCondition[type] += value;
}

GameDataManager::StarCheck GameDataManager::CheckStarCondition(int type, double expected) const {
    StarCheck check;
    auto level = static_cast<td::StarLevel>(type);
    auto found = m_dicStarCondition.find(level);
    // A condition that was not counted in this battle reads as 0, which meets an "at most"
    // condition with a limit of 0 or more.
    check.current = found == m_dicStarCondition.end() ? 0 : found->second;
    switch (level) {
        case td::StarLevel::KILL_ENEMY:
        case td::StarLevel::HERO_SKILL_KILL:
        case td::StarLevel::GAIN_SPECIAL_ITEM:
            // These need at least the expected amount.
            check.met = check.current >= expected;
            break;
        case td::StarLevel::HERO_DEATH:
        case td::StarLevel::TIME_LIMIT:
        case td::StarLevel::ONLY_PRIMITIVE:
        case td::StarLevel::UNIT_DEATH:
        case td::StarLevel::FORCE_LIMIT:
        case td::StarLevel::FULL_HP_BASE:
        case td::StarLevel::BARRACK_LIMIT:
            // These allow at most the expected amount: with a limit of 1, one hero death still
            // passes and a second one fails.
            check.met = check.current <= expected;
            break;
        // `expected` names the one career allowed. Use of either other listed career fails the
        // condition; careers outside the three do not matter, and using none of them passes.
        case td::StarLevel::UNIT_LIMIT: {
            check.careers = m_usedCareers;
            check.met = true;
            for (td::CareerType career :
                 {td::CareerType::Saber, td::CareerType::Archer, td::CareerType::Caster}) {
                if (int(career) != int(expected) && m_usedCareers.count(career)) {
                    check.met = false;
                }
            }
            break;
        }
        // The type comes in as a plain number, so an unknown one ends here and its star cannot be
        // won.
        default:
            check.met = false;
            check.current = 0;
            break;
    }
    return check;
}
