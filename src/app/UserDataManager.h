// The client's model of the logged-in player as the game server reports it: identity and
// session, the account record, wealth and items, the server clock and stamina, the army tables,
// and the join-game road with the initial loads that fill it. Reset at logout.
#pragma once

#include "app/GameControl.h"
#include "app/data/CityData.h"
#include "app/data/PlayerModel.h"
#include "app/data/PlayerRecords.h"
#include "app/utils/ConstantUtils.h"
#include "app/utils/FormulaLinks.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include "pb/ErrorProto.pb.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace google::protobuf {
class Message;
}
class TDHttpRequest;

/// An item and a count, the `data` of an ITEM gain or spend.
struct ItemCount {
    int id = 0;
    std::optional<int> cnt;
};

/// The amount of a gain or spend: a number, or an item with its count.
using WealthAmount = std::variant<int, ItemCount>;

/// The item a friend sent as assistance today.
struct AssistData {
    int itemId = 0;
    bool bNew = false;
};

/// One window of the spending log.
struct UserLogEntry {
    int64_t s_time = 0;
    int64_t e_time = 0;
    int num = 0;
};

/// Unworn gems of one gem type.
struct IdleGemEntry {
    int itemId = 0;
    int num = 0;
    std::optional<int> quality;
    std::optional<td::WeaponType> type;
};

class UserDataManager : public GameControlSingleton<UserDataManager, td::GameControlType::Login>,
                        public PlayerModel,
                        public ProgressModel {
public:
    void Init();
    void ClearValue() override;
    /// Hands the player data to the channel's hook on leaving.
    void ExitGame();
    /// Per-frame entry point of the main menu and the battle scenes.
    void Update(float dt);

    // ---- identity ---------------------------------------------------------------------------
    void SetSessionId(const std::string& id) { m_sessionId = id; }
    /// ORI_SESSION while none is set.
    std::string GetSessionId() const;
    /// Stores "<id>_<channel>".
    void SetUId(const std::string& id);
    const std::string& GetUId() const { return m_uuid; }
    void SetServerData(const korvat::ServerData& server) { m_serverData = server; }
    const std::optional<korvat::ServerData>& GetServerData() const { return m_serverData; }
    bool HadEnteredMainMenu() const { return m_bHadEnterMainMenu; }
    void SetEnteredMainMenu() { m_bHadEnterMainMenu = true; }

    struct UserData {
        std::string name;
        std::string uid;
        std::optional<int> power;
        std::optional<std::map<int, std::map<int, int>>> pokedex;  ///< page -> id -> 1
    };
    const UserData& GetUserData() const { return m_userData; }
    /// A copy of the whole account record as the server sent it, with the local changes.
    korvat::UserDetail GetUserDetailRecord() const { return m_userDetail; }
    /// The live VIP record.
    korvat::VipProto& GetVIPData() { return *m_userDetail.mutable_vipproto(); }
    int64_t GetRoleCTime() const { return m_userDetail.c_time(); }
    int GetArenaRank() const { return m_userDetail.arena_rank(); }
    int GetReputation() const { return m_userDetail.reputation(); }
    int GetPortrait() const { return m_userDetail.image_id(); }
    void UpdatePortrait(int id) { m_userDetail.set_image_id(id); }
    void UpdateNickname(const std::string& name);
    /// The nickname and true; or "NO.<account id>" and false while none is chosen.
    std::pair<std::string, bool> GetNickname() const;

    // ---- server clock -----------------------------------------------------------------------
    void setServerTime(int64_t seconds);
    /// Whole server seconds.
    std::int64_t GetServerTime() const override;
    void setServerTimeMil(double ms);
    double GetServerTimeMil() const;

    // ---- level, wealth and items ------------------------------------------------------------
    /// Adds base-camp experience and raises the level; true when it rose.
    bool AddExp(int amount);
    int GetDiamond() const { return m_userDetail.diamond(); }
    int GetBaseCampLevel() const override { return m_userDetail.camp(); }
    void SetBaseCampLevel(int level);
    int GetMaxStamina() const;
    void PublicGain(td::WealthType wealthType, const WealthAmount& data);
    /// Spends wealth: (true, SUCCESS), or (false, the shortage code) changing nothing.
    std::pair<bool, td::ErrorCode> PublicConsume(td::WealthType wealthType,
                                                 const WealthAmount& data);
    int GetItemNum(int itemId) const override;
    const std::map<int, ItemData>& GetAllItem() const { return m_vItems; }
    void SetItemNew(int itemId, bool bNew);
    /// Applies signed item-count changes; a first holding marks the item new.
    void OnItemsUpdate(const google::protobuf::RepeatedPtrField<korvat::ItemProto>& items);
    int GetTotalPower();
    void UpdateTotalPower();
    /// The starting build resource of a battle of `missionType` (td::MapType).
    double GetInitRes(td::MapType missionType) const;

    // ---- counters ---------------------------------------------------------------------------
    int GetVipLevel() const override { return m_userDetail.vipproto().level(); }
    int GetBuyGoldTimes() const { return m_userDetail.vipproto().gold_change_num(); }
    void UpdateBuyGoldTimes();
    int GetBuyStamTimes() const { return m_userDetail.vipproto().vit_change_num(); }
    void UpdateBuyStamTimes();
    int GetStoreRefreshTimes() const { return m_userDetail.vipproto().store_refresh(); }
    void UpdateStoreRefreshTimes();
    void UpdateGoldDrawTime(int64_t time) { m_userDetail.set_gold_time(time); }
    void UpdateDiamondDrawTime(int64_t time) { m_userDetail.set_diamond_time(time); }
    bool IsFirstCharge(int chargeId) const;
    bool DidGetFirstChargeGift() const;
    void UpdateFirstCharge(int chargeId) { m_moneyTypes.push_back(chargeId); }
    int GetTotalCharge() const { return m_userDetail.vipproto().diamond(); }
    void UpdateTotalCharge(int num);
    int GetResignTime() const { return m_userDetail.vipproto().sign_num(); }
    void UpdateResignTime();
    int GetRobTime() const { return m_userDetail.plunder(); }
    void UpdateRobTime();
    int64_t GetOnlineAwardTime();
    void UpdateOnlineAwardTime();

    // ---- guild skills, boosts, base skills ---------------------------------------------------
    void InitGuildSkills(const google::protobuf::RepeatedPtrField<korvat::GuildSkillProto>& list);
    int GetGuildSkillLevel(int id) const;
    double GetBoostValue(td::BoostType type, int param1 = 0, int param2 = 0) const;
    void UpdateGuildSkill(int id);
    void UpdateBaseSkill(int type);

    // ---- army -------------------------------------------------------------------------------
    // The model owns every record; others keep ids. A pointer handed out here is valid only
    // until the next change of its table (a reload replaces records), so never keep one.
    void UpdateHeroData(const korvat::HeroProto& proto);
    const HeroData* GetHeroData(int64_t id) const;
    /// Mirrors a confirmed hero upgrade (with the experience fed) or evolution (without).
    void UpdateHeroLevelOrStar(int64_t id, std::optional<int> totalExp);
    void UpdatePlunderHero(const std::vector<int>& heroList);
    /// Sets the hero's line-up slot (0: out of the line-up), as the hero dialog changes it.
    void UpdateHeroBattle(int64_t heroId, int battle);
    /// Mirrors a confirmed gem change of socket `slot` (1 to 4): `gemUid` goes in (0 empties the
    /// socket) and the gem that was there, if any, is idle again.
    void UpdateHeroGem(int64_t heroId, int slot, int64_t gemUid);
    /// Mirrors a confirmed equipment change of the hero's `type` slot: `weaponUid` goes on (0
    /// empties the slot) and the piece worn there before, if any, is idle again.
    void UpdateHeroWeapon(int64_t heroId, td::WeaponType type, int64_t weaponUid);
    void UpdateHeroSkill(int64_t heroId, int index, int64_t skillUid);
    void UpdateHeroSkillData(const korvat::SkillProto& skillProto);
    const SoldierData* GetSoldierData(int roleId) const;
    void UpdateWeaponProto(const korvat::WeaponProto& proto);
    void DeleteWeaponData(int64_t id);
    const WeaponData* GetWeaponData(int64_t id) const;
    std::vector<const WeaponData*> GetIdleWeapons(std::optional<td::CareerType> career,
                                                  std::optional<td::WeaponType> type) const;
    void UpdateGemData(const korvat::GemstoneProto& proto);
    void DeleteGemData(int64_t id) { m_vGemData.erase(id); }
    const GemData* GetGemData(int64_t id) const;
    std::vector<IdleGemEntry> GetIdleGems(std::optional<td::WeaponType> type) const;
    std::vector<int64_t> GetCostGemUid(int targetId, int quantity) const;
    int GetGemNum(int gemId) const;
    PVPData& GetPVPData() { return m_PVPData; }
    void SetSelfPVPData(const korvat::ArenaProto* arenaProto);
    /// Builds an opponent's army and caches it under its uid.
    void SetEnemyPVPData(const korvat::OtherArenaProto* otherArena, bool bIsFriend);

    // ---- other records ----------------------------------------------------------------------
    const std::map<int, std::vector<TaskData>>& GetTasks() const { return m_tasks; }
    /// The task table for the local updates that mirror a confirmed award.
    std::map<int, std::vector<TaskData>>& GetTaskData() { return m_tasks; }
    /// Achievement lists: [type][state].
    const std::map<int, std::map<int, std::vector<AchieveData>>>& GetAchievements() const {
        return m_achievements;
    }
    /// The same lists, for the achievement dialog's claims and its progress clamp.
    std::map<int, std::map<int, std::vector<AchieveData>>>& GetAchieveData() {
        return m_achievements;
    }
    void FinishAchieve(int id);
    /// A claimed award: the achievement moves from Complete to the end of Received. False
    /// (nothing moves) when it is not Complete.
    bool UpdateAchieveState(int id);
    const std::map<int, std::map<std::string, korvat::FriendProto>>& GetFriends() const {
        return m_friends;
    }
    /// The friend tables themselves (by td::FriendType), which the friends dialog reads live.
    std::map<int, std::map<std::string, korvat::FriendProto>>& GetFriendData() { return m_friends; }
    /// An accepted application: the record moves from Apply into Mine.
    void AddFriendData(const std::string& fid);
    /// A removed friend or a refused application: gone from Mine and Apply.
    void DeleteFriendData(const std::string& fid);
    bool CheckIsFriend(const std::string& fid) const;
    /// Another player's card, kept until the next login.
    void AddOtherData(const korvat::PlayerDetailResponse& data) { m_otherData[data.fid()] = data; }
    const korvat::PlayerDetailResponse* GetOtherData(const std::string& fid) const {
        auto found = m_otherData.find(fid);
        return found == m_otherData.end() ? nullptr : &found->second;
    }
    const std::vector<korvat::MailProto>& GetMails() const { return m_mails; }
    /// The one mail list, newest first, which the mailbox changes in place.
    std::vector<korvat::MailProto>& GetMailsData() { return m_mails; }
    const std::set<std::string>& GetAssistFriends() const { return m_assistFriends; }
    const std::vector<int>& GetMoneyTypes() const { return m_moneyTypes; }
    const std::vector<bool>& GetLivenessAward() const { return m_livenessAward; }
    /// Today's liveness points (0 when the record has none).
    int GetLiveness() const { return m_userDetail.liveness(); }
    /// Chest `index` (1 to 4) claimed today.
    bool IsLivenessReceived(int index) const {
        return index >= 1 && index < int(m_livenessAward.size()) &&
               m_livenessAward[std::size_t(index)];
    }
    void SetLivenessReceived(int index) {
        if (index >= 1 && index < int(m_livenessAward.size())) {
            m_livenessAward[std::size_t(index)] = true;
        }
    }
    /// Chest `index` not claimed and today's liveness at its threshold.
    bool CheckLivenessReward(int index) const;
    const std::map<std::string, AssistData>& GetAssistData() const { return m_assistData; }
    /// Spending and buying log: item id to its entries.
    const std::map<int, std::vector<UserLogEntry>>& GetUserLog() const { return m_userLog; }
    /// Adds `sum` to the entry of log id `id` for the window from .. to (made at that amount
    /// when new): what a log reply reports.
    void UpdateUserLog(int sum, int id, int64_t from, int64_t to);
    /// A local event after login: adds `sum` to every window of log id `id` that holds the
    /// server time now; appends nothing.
    void UpdateUserLog(int sum, int id);
    /// The sum of the window of exactly from .. to, 0 when there is none.
    int GetUserLog(int itemId, int64_t from, int64_t to) const;
    /// The monthly (bMonth) or seven-day sign-in count, and the server time of its last
    /// sign-in.
    int GetSignInDay(bool bMonth) const;
    std::int64_t GetSignInTime(bool bMonth) const;
    /// A confirmed sign-in: the monthly count rises by one; the seven-day count by one while
    /// it is below 7.
    void UpdateSignInDay(bool bMonth);
    /// Stamps the monthly or seven-day sign-in with the server time now.
    void UpdateSignInTime(bool bMonth);
    /// The item asked of friends today; empties the assist map. Dispatches UPDATE_ASSIST.
    void UpdateAssistItem(int itemId);
    /// A friend's assistance (the heartbeat notice). Dispatches UPDATE_ASSIST.
    void UpdateAssist(const std::string& friendId, int itemId);
    /// The assist map; the friend screens clear bNew once they have shown it.
    std::map<std::string, AssistData>& GetAssistMsg() { return m_assistData; }

    // ---- join game and the initial loads (InitialLoads.cpp) ----------------------------------
    void SendJoinGameRequest();
    /// The thirteen loads of a login, in one frame so that they travel in one batch; with
    /// `withGuild` the guild is asked for too, after the arena data (fourteen loads).
    void SendInitialLoads(bool withGuild = false);
    void SendPackRequest();
    void SendGetSkillsRequest();
    void SendGetWeaponRequest();
    void SendGetGemRequest();
    void SendSoldierRequest();
    void SendGetHeroRequest();
    void SendFriendRequest(td::FriendType fType);
    void SendTaskRequest(td::TaskType taskType);
    void SendAchieveRequest();
    void SendPokedexRequest();
    void SendGetPVPDataRequest();
    void SendGetMailsRequest();
    void SendGetActivityListRequest();
    /// Refused with a toast when the player is a friend already or has been asked already.
    void SendAddFriendReq(const std::string& id);
    void SendGetUserLogRequest(int id, int type, int64_t from, int64_t to,
                               std::function<void()> cb);
    void SendUpdateUserRequest();

    // ---- PlayerModel and PlayerLookup --------------------------------------------------------
    const std::map<int64_t, HeroData>& GetHeroData() const override { return m_heroDatas; }
    const std::map<int64_t, SkillData>& GetSkillLib() const override { return m_vSkillLib; }
    const std::map<int, SoldierData>& GetSoldierData() const override { return m_vSoldiersData; }
    const std::map<int64_t, WeaponData>& GetWeaponData() const override { return m_vWeaponData; }
    const std::map<int64_t, GemData>& GetGemData() const override { return m_vGemData; }
    int GetGold() const override { return m_userDetail.gold(); }
    int GetExp() const override { return m_userDetail.campexp(); }
    /// A copy of the fields the static-data rules read; GetUserDetailRecord has the whole record.
    ::UserDetail GetUserDetail() const override;
    const BoostData& GetBoostData() const override { return m_boostData; }
    std::map<int, int> GetGuildSkillLevels() const override;
    double GetRankAtkIncrease() const override;
    void UpdateSoldierData(const SoldierData& data) override;
    void UpdateWeaponData(const WeaponData& data) override;
    int GetStamina() const { return m_userDetail.stamina(); }

    // ---- ProgressModel: cities, city income, codex ------------------------------------------
    /// At join: empties the city table and the income rates, and starts the income state from
    /// the last collection time (0: never) and the "item#amount" parts, joined by ",", left
    /// over then; items it does not name keep their rest.
    void InitCityData(std::int64_t receiveTime, const std::string& remains);
    const std::map<int, CityData>& GetAllCitiesData() const override { return m_cities; }
    CityData* GetCityData(int missionId) override;
    void UpdateCityData(const CityData& data) override;
    void UpdateCityState(const CityData& data) override;
    void UpdateCityStar(const CityData& data) override;
    std::int64_t GetProfitTime() const override { return m_profitTime; }
    void UpdateProfitTime(std::int64_t time) override { m_profitTime = time; }
    const std::map<int, double>& GetRestProfits() const override { return m_restProfits; }
    void UpdateRestProfit(int itemId, double num) override { m_restProfits[itemId] = num; }
    const std::map<int, double>& GetProfitSpeed() const override { return m_profitSpeed; }
    void UpdateProfitSpeed(int itemId, double speed) override { m_profitSpeed[itemId] = speed; }
    std::optional<double> GetMaxProfit() const override;
    bool ConsumeStamina(int amount) override;
    std::map<int, std::map<int, int>>& GetPokedex() override;

private:
    friend class GameControlSingleton<UserDataManager, td::GameControlType::Login>;
    UserDataManager();

    /// Registers the reply handlers on the request layer, and on every layer made later.
    void AddListeners();
    void AddListeners(TDHttpRequest& layer);
    void StartStaminaTimer();
    void StopStaminaTimer();
    void OnStaminaTick();
    void RebuildBoosts();
    /// Adverts stay off once this many diamonds have been bought.
    static constexpr int kNoAdCharge = 240;
    void SwitchAdvertsOff();
    void StoreHero(HeroData data);
    /// The item load failed: shows the error and offers to ask again.
    void OnPackLoadFailed(int state);

    // Reply handlers (InitialLoads.cpp).
    void JoinGameResponse(const korvat::JoinGameResponse& msg);
    void UpdateUserDetailCallback(const korvat::UpgradeResponse& msg);
    void GetPackCallback(const korvat::GetPackResponse& msg);
    void ItemCallback(const korvat::UpdateItemsResponse& msg);
    void GetWeaponCallback(const korvat::GetWeaponsResponse& msg);
    void GetGemCallback(const korvat::GetGemsResponse& msg);
    void GetSkillsCallback(const korvat::GetSkillLibResponse& msg);
    void GetHerosCallback(const korvat::GetHerosResponse& msg);
    void GetSoldiersCallback(const korvat::GetSoldiersResponse& msg);
    void TaskResponseCallback(const korvat::TaskResponse& msg);
    void AchieveResponseCallback(const korvat::AchieventmentResponse& msg);
    void FriendResponseCallback(const korvat::GetFriendsResponse& msg);
    void RecommendFriendCallback(const korvat::RecommendFriendsResponse& msg);
    void FinishAchieveResponse(const korvat::ErrorProto& msg);
    void GetCards(const korvat::GetCardsResponse& msg);
    void GetMailsRequestCallback(const korvat::GetMailsResponse& msg);
    void GetPVPDataCallback(const korvat::GetPVPDataResponse& msg);
    void AddFriendCallback(const korvat::StateResponse& msg, const engine::Value& cbData);
    void NewSignInResponse(const korvat::StateResponse& msg, const engine::Value& cbData);
    void GetUserLogResponse(const korvat::GetUserLogResponse& msg, const engine::Value& cbData);

    std::string m_sessionId;
    std::string m_uuid;
    int64_t m_timeDiff = 0;
    double m_timeDiffMil = 0;
    bool m_bHadEnterMainMenu = false;
    std::optional<korvat::ServerData> m_serverData;
    UserData m_userData;
    korvat::UserDetail m_userDetail;
    std::map<int, ItemData> m_vItems;
    std::map<int, int> m_vGuildSkillsData;  ///< guild skill id -> level
    BoostData m_boostData;
    engine::TimerHandle addStaminaTimer{};
    int64_t lastCheckStaminaTime = 0;

    std::map<int64_t, HeroData> m_heroDatas;
    std::map<int64_t, SkillData> m_vSkillLib;
    std::map<int, SoldierData> m_vSoldiersData;
    std::map<int64_t, WeaponData> m_vWeaponData;
    std::map<int64_t, GemData> m_vGemData;
    PVPData m_PVPData;

    std::map<int, std::vector<TaskData>> m_tasks;  ///< by td::TaskType
    std::map<int, std::map<int, std::vector<AchieveData>>> m_achievements;
    std::map<int, std::map<std::string, korvat::FriendProto>> m_friends;  ///< by td::FriendType
    std::map<std::string, korvat::PlayerDetailResponse> m_otherData;      ///< cards by player id
    std::vector<korvat::MailProto> m_mails;
    std::set<std::string> m_assistFriends;           ///< friends who assisted today
    std::map<std::string, AssistData> m_assistData;  ///< by friend id
    std::map<int, std::vector<UserLogEntry>> m_userLog;
    std::function<void()> m_userLogCallback;  ///< of the one outstanding log request
    std::vector<int> m_moneyTypes;            ///< charge ids bought
    std::vector<bool> m_livenessAward;        ///< chest 1..4 claimed, index 0 unused

    /// What the shared formulas read of the player (its server-time getter returns a double).
    struct FormulaView : td::PlayerLookup {
        explicit FormulaView(const UserDataManager& model) : m_model(model) {}
        double GetStamina() const override { return m_model.GetStamina(); }
        double GetServerTime() const override {
            return static_cast<double>(m_model.GetServerTime());
        }
        const UserDataManager& m_model;
    };
    FormulaView m_formulaView{*this};

    std::map<int, CityData> m_cities;  ///< by mission id
    std::int64_t m_profitTime = 0;
    std::map<int, double> m_restProfits;
    std::map<int, double> m_profitSpeed;
};
