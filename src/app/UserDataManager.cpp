/*
 * Holds the signed-in player's state in memory and applies changes to it: wealth, backpack, army,
 * guild skills, cities, friends and a clock set to server time. Army changes take one path: a raw
 * record goes through StrongInfoManager or SkillInfoManager together with the current boosts, the
 * finished record replaces the stored one under its id, and the total power is worked out again.
 * The boosts are themselves derived from the guild skill levels, so they must be rebuilt before
 * the records that use them. Wealth changes end in an event for the listeners. Init empties the
 * state, and both the constructor and ClearValue rely on it.
 */
#include "app/UserDataManager.h"

#include "app/GuideManager.h"
#include "app/config/pvp_config.h"
#include "app/data/ProgressRecords.h"
#include "app/data/ArmyFromServer.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/GuildInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/net/Purchase.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/PlatformUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// In seconds. It is both the scheduler period and the least server time that must pass before a
// point is granted, so the two stay in step when it is changed.
constexpr float kStaminaInterval = 360.f;

// Local wall clock in seconds, with a fraction. The whole-second clock floors it, while the
// millisecond clock keeps the fraction.
double localSeconds() {
    return engine::WallClock::get().now();
}

/// The boosts of an army's learned guild skills (skill id to level).
BoostData makeBoostData(const std::map<int, int>& guildSkills) {
    // BoostData wants records that carry their own id, so the id is stored both as the key and
    // inside the value.
    std::map<int, GuildSkillLevel> skills;
    for (const auto& [id, level] : guildSkills) {
        skills[id] = {id, level};
    }
    return BoostData(skills);
}

}  // namespace

// Reads "id:x:y" entries split by ';', so "12:3:4;15:1:2" gives two items in that order. A
// malformed entry is logged and left out without losing its neighbours. Duplicates are kept, and
// empty text gives an empty list.
std::vector<FormationItem> ParseFormation(std::string_view text) {
    std::vector<FormationItem> items;
    size_t start = 0;
    // Allowing start to equal the size covers a trailing ';': for "1:2:3;" start becomes 6, the
    // rest is an empty entry, which is passed over silently, and the loop then breaks.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(';', start);
        std::string_view entry = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!entry.empty()) {
            FormationItem item;
            int* fields[] = {&item.id, &item.x, &item.y};
            int field = 0;
            size_t pos = 0;
            bool ok = true;
            for (; field < 3 && ok; ++field) {
                size_t colon = entry.find(':', pos);
                std::string_view part = entry.substr(
                    pos, colon == std::string_view::npos ? std::string_view::npos : colon - pos);
                auto [ptr, ec] =
                    std::from_chars(part.data(), part.data() + part.size(), *fields[field]);
                // from_chars stops at the first character that is no digit and still reports
                // success, so the end pointer has to be compared too: "3a" is refused. An empty
                // part or a number too big for int fails as well.
                ok = ec == std::errc() && ptr == part.data() + part.size() && !part.empty();
                if (field < 2) {
                    ok = ok && colon != std::string_view::npos;
                    // Without a colon this sum wraps to 0, but ok is already false then, so the
                    // loop ends before pos is used again.
                    pos = colon + 1;
                } else {
                    // The third field must be the last one, which refuses "1:2:3:4".
                    ok = ok && colon == std::string_view::npos;
                }
            }
            if (ok) {
                items.push_back(item);
            } else {
                engine::log::warn("formation entry '{}' skipped: not id:x:y", std::string(entry));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return items;
}

// The state is reset before this object is handed out as player and progress model, so whoever
// reads through them finds initialised values. The formula links keep the address of a member,
// which therefore must not outlive this object.
UserDataManager::UserDataManager() {
    Init();
    SetPlayerModel(this);
    SetProgressModel(this);
    td::GetFormulaLinks().player = &m_formulaView;
    AddListeners();
}

// Puts the fields back to their signed-out values. It doesn't touch the running stamina timer, so
// a caller that may have one must stop it first, as ClearValue does.
void UserDataManager::Init() {
    m_sessionId.clear();
    m_uuid.clear();
    m_timeDiff = 0;
    m_timeDiffMil = 0;
    m_bHadEnterMainMenu = false;
    m_serverData.reset();
    m_userData = {};
    m_userDetail.Clear();
    m_vItems.clear();
    m_vGuildSkillsData.clear();
    m_boostData = {};
    lastCheckStaminaTime = 0;
    m_heroDatas.clear();
    m_vSkillLib.clear();
    m_vSoldiersData.clear();
    m_vWeaponData.clear();
    m_vGemData.clear();
    m_PVPData = {};
    m_tasks.clear();
    m_achievements.clear();
    m_friends.clear();
    m_mails.clear();
    m_otherData.clear();
    m_assistFriends.clear();
    m_assistData.clear();
    m_userLog.clear();
    m_userLogCallback = nullptr;
    m_moneyTypes.clear();
    // Five award slots, none of them taken.
    m_livenessAward.assign(5, false);
    m_cities.clear();
    m_profitTime = 0;
    m_restProfits.clear();
    m_profitSpeed.clear();
}

// Signs the player out. The timer goes first because its callback works on this object and would
// otherwise add stamina to the emptied record.
void UserDataManager::ClearValue() {
    StopStaminaTimer();
    Init();
    MissionInfoManager::GetInstance()->ForgetRequests();  // their city records are gone
    PokedexInfoManager::GetInstance()->ForgetRequests();
    pu().MobClickFunc(3);  // sign-off
}

void UserDataManager::ExitGame() {
    pu().SubmitData(3);
}

// The choice is written in three places: the stored setting for later runs, the flag for this run,
// and the platform layer.
void UserDataManager::SwitchAdvertsOff() {
    engine::UserDefault::getInstance().setBool("ad", false);
    td::ShowAds = false;
    pu().ShowNoAd();
}

void UserDataManager::Update(float dt) {
    PurchaseRoad::GetInstance()->Update(dt);
}

// Until the server has given a session id, requests carry the ORI_SESSION placeholder instead of
// an empty string.
std::string UserDataManager::GetSessionId() const {
    return m_sessionId.empty() ? std::string(td::ORI_SESSION) : m_sessionId;
}

// Joins the id and the channel, so id "100" on channel "7" becomes "100_7". When the channel can't
// be read the old account id is cleared too, so the previous one isn't left in use.
void UserDataManager::SetUId(const std::string& id) {
    const std::optional<std::string> channel = pu().GetPlatform();
    if (!channel) {
        // A failed channel query must not become part of an account id.
        engine::log::warn("account id not set: the channel id is unknown");
        m_uuid.clear();
        return;
    }
    m_uuid = id + "_" + *channel;
}

void UserDataManager::UpdateNickname(const std::string& name) {
    m_userDetail.set_nickname(name);
    td::dispatchEvent(td::UPDATE_NAME);
}

// The flag tells whether the name was really set. With no nickname the result is "NO." plus the
// account id, and false.
std::pair<std::string, bool> UserDataManager::GetNickname() const {
    if (m_userDetail.nickname().empty()) {
        return {"NO." + m_uuid, false};
    }
    return {m_userDetail.nickname(), true};
}

// ---- server clock ---------------------------------------------------------------------------

void UserDataManager::setServerTime(int64_t seconds) {
    // Stores an offset instead of the time itself. With server time 1000 and local time 990.7 the
    // offset is 10, and at local time 995.2 GetServerTime gives 1005. Both methods must floor the
    // local clock in the same way, or the result could be a second off.
    m_timeDiff = seconds - static_cast<int64_t>(std::floor(localSeconds()));
}

// Before setServerTime has been called the offset is 0 and this is simply the local time.
int64_t UserDataManager::GetServerTime() const {
    return static_cast<int64_t>(std::floor(localSeconds())) + m_timeDiff;
}

// A separate offset in milliseconds that keeps fractions. Setting one clock doesn't adjust the
// other.
void UserDataManager::setServerTimeMil(double ms) {
    m_timeDiffMil = ms - localSeconds() * 1000.0;
}

double UserDataManager::GetServerTimeMil() const {
    return localSeconds() * 1000.0 + m_timeDiffMil;
}

// ---- stamina --------------------------------------------------------------------------------

void UserDataManager::StartStaminaTimer() {
    // Stopping first keeps at most one timer alive, so a repeated start can't make stamina grow
    // twice as fast.
    StopStaminaTimer();
    // The first interval counts from now; Init leaves this time at 0, which would make the first
    // check pass at once.
    lastCheckStaminaTime = GetServerTime();
    addStaminaTimer = engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { OnStaminaTick(); }, kStaminaInterval);
}

void UserDataManager::StopStaminaTimer() {
    // The handle is cleared after use, so stopping twice, or before any start, does nothing.
    if (addStaminaTimer.valid()) {
        engine::Director::getInstance()->getScheduler()->unschedule(addStaminaTimer);
        addStaminaTimer = {};
    }
}

void UserDataManager::OnStaminaTick() {
    // Measured in server time, so a battle at double speed does not double the regeneration.
    const int64_t now = GetServerTime();
    // Regeneration stops at the maximum, but stamina already above it is left alone: other gains,
    // such as the level-up grant, aren't capped.
    if (m_userDetail.stamina() < GetMaxStamina() &&
        now - lastCheckStaminaTime >= kStaminaInterval) {
        PublicGain(td::WealthType::STAMINA, 1);
    }
    lastCheckStaminaTime = now;
}

// ---- level and wealth -----------------------------------------------------------------------

int UserDataManager::GetMaxStamina() const {
    // Base value of the current camp level plus the guild boost, cut to a whole number. A missing
    // row or value counts as 0, which leaves the boost alone.
    const BaseInfo* base = BaseInfoManager::GetInstance()->GetBaseInfo(m_userDetail.camp());
    const double vit = base && base->vit ? *base->vit : 0;
    return static_cast<int>(vit + GetBoostValue(td::BoostType::MaxStamina));
}

// Adds experience and pays for as many levels as it covers; returns true when at least one was
// gained. If level 5 costs 100 and level 6 costs 150, a player at level 5 with 80 who gains 200
// has 280, pays 100 and then 150, and ends at level 7 with 30.
bool UserDataManager::AddExp(int amount) {
    BaseInfoManager* bases = BaseInfoManager::GetInstance();
    if (!bases->GetBaseInfo(m_userDetail.camp() + 1)) {
        return false;  // top level: the experience is dropped
    }
    m_userDetail.set_campexp(m_userDetail.campexp() + amount);
    bool rose = false;
    // Looking up the next row again on each pass stops the climb at the last level in the table.
    // Experience left over at that point stays in the record.
    while (bases->GetBaseInfo(m_userDetail.camp() + 1)) {
        const BaseInfo* current = bases->GetBaseInfo(m_userDetail.camp());
        const int need = current && current->exp ? static_cast<int>(*current->exp) : 0;
        // A row without a cost ends the climb. Treating it as a cost of 0 would hand out the level
        // for free.
        if (!current || !current->exp || m_userDetail.campexp() < need) {
            break;
        }
        // The cost is taken before the level changes, because need belongs to the level being
        // left.
        m_userDetail.set_campexp(m_userDetail.campexp() - need);
        SetBaseCampLevel(m_userDetail.camp() + 1);
        GuideManager::GetInstance()->SetGuideLevelUp(m_userDetail.camp());
        const BaseInfo* reached = bases->GetBaseInfo(m_userDetail.camp());
        const double vit = reached && reached->vit ? *reached->vit : 0;
        // Each level gained grants half the base stamina of the level just reached, rounded down:
        // 45 gives 22. It is added on top of what is held, even past the maximum.
        PublicGain(td::WealthType::STAMINA, static_cast<int>(std::floor(vit / 2)));
        pu().SubmitData(2);
        pu().MobClickFunc(6, {{"level", std::to_string(m_userDetail.camp())}});
        rose = true;
    }
    return rose;
}

// Camp level changes go through here so that the cached total power is worked out again with them.
void UserDataManager::SetBaseCampLevel(int level) {
    m_userDetail.set_camp(level);
    UpdateTotalPower();
}

// Adds an amount without checking its sign or any upper limit. Experience added here only raises
// the number; AddExp is the method that turns it into levels.
void UserDataManager::PublicGain(td::WealthType wealthType, const WealthAmount& data) {
    // An item amount passed with a plain wealth type counts as 0, so nothing is gained.
    const int amount = std::holds_alternative<int>(data) ? std::get<int>(data) : 0;
    switch (wealthType) {
        case td::WealthType::GOLD:
            m_userDetail.set_gold(m_userDetail.gold() + amount);
            break;
        case td::WealthType::EXP:
            m_userDetail.set_campexp(m_userDetail.campexp() + amount);
            break;
        case td::WealthType::DIAMOND:
            m_userDetail.set_diamond(m_userDetail.diamond() + amount);
            break;
        case td::WealthType::STAMINA:
            m_userDetail.set_stamina(m_userDetail.stamina() + amount);
            break;
        case td::WealthType::REPUTATION:
            m_userDetail.set_reputation(m_userDetail.reputation() + amount);
            break;
        // Some item ids stand for wealth kept in the user record, so their count goes to that
        // field and not to the backpack.
        case td::WealthType::ITEM: {
            if (!std::holds_alternative<ItemCount>(data)) {
                break;
            }
            const ItemCount& item = std::get<ItemCount>(data);
            const int cnt = item.cnt.value_or(0);
            switch (item.id) {
                case td::ItemID_Exp:
                    m_userDetail.set_campexp(m_userDetail.campexp() + cnt);
                    break;
                case td::ItemID_Gold:
                    m_userDetail.set_gold(m_userDetail.gold() + cnt);
                    break;
                case 20002:
                    m_userDetail.set_reputation(m_userDetail.reputation() + cnt);
                    break;
                case td::ItemID_Diamond:
                    m_userDetail.set_diamond(m_userDetail.diamond() + cnt);
                    break;
                default:
                    // Only items already listed in m_vItems can grow. An unknown id is ignored and
                    // no entry is made for it.
                    if (auto entry = m_vItems.find(item.id); entry != m_vItems.end()) {
                        entry->second.num += cnt;
                    }
            }
            break;
        }
    }
    // Sent even when the amount was 0 or the item unknown, so listeners must not take it as proof
    // of a change.
    td::dispatchEvent(td::USERWEALTH_CHANGED);
}

// Spends all of the amount or nothing. Every refusal returns false with a code before any stored
// value is touched, so callers may show the code without undoing anything.
std::pair<bool, td::ErrorCode> UserDataManager::PublicConsume(td::WealthType wealthType,
                                                              const WealthAmount& data) {
    const bool isItem = wealthType == td::WealthType::ITEM;
    // The kind of amount must match the wealth type, because std::get below throws on the wrong
    // alternative.
    if (isItem != std::holds_alternative<ItemCount>(data)) {
        engine::log::warn("spend of wealth type {} refused: wrong amount kind",
                          td::toInt(wealthType));
        return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
    }
    const int amount = isItem ? std::get<ItemCount>(data).cnt.value_or(0) : std::get<int>(data);
    if (amount < 0) {
        // A negative spend would be a gain in disguise.
        engine::log::warn("spend of wealth type {} refused: negative amount {}",
                          td::toInt(wealthType), amount);
        return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
    }
    // Points at whichever number pays, so one comparison and one subtraction serve every case. For
    // plain wealth that is a local copy written back at the end; for an item it is the count
    // inside m_vItems itself.
    int* held = nullptr;
    // Copies are needed because the user record gives access by getter and setter, not by address.
    int gold = m_userDetail.gold(), diamond = m_userDetail.diamond();
    int exp = m_userDetail.campexp(), stamina = m_userDetail.stamina();
    td::ErrorCode shortage = td::ErrorCode::SUCCESS;
    switch (wealthType) {
        case td::WealthType::GOLD:
            held = &gold;
            shortage = td::ErrorCode::GOLD_NOT_ENOUGH;
            break;
        case td::WealthType::DIAMOND:
            held = &diamond;
            shortage = td::ErrorCode::DIAMOND_NOT_ENOUGH;
            break;
        case td::WealthType::EXP:
            held = &exp;
            shortage = td::ErrorCode::EXP_NOT_ENOUGH;
            break;
        case td::WealthType::STAMINA:
            held = &stamina;
            shortage = td::ErrorCode::STAMINA_NOT_ENOUGH;
            break;
        case td::WealthType::ITEM: {
            const ItemCount& item = std::get<ItemCount>(data);
            auto entry = m_vItems.find(item.id);
            // An item without a count is refused, not treated as a spend of 0. The id is looked up
            // in the backpack alone.
            if (!item.cnt || entry == m_vItems.end()) {
                return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
            }
            held = &entry->second.num;
            shortage = td::ErrorCode::MATERIAL_NOT_ENOUGH;
            break;
        }
        default:
            // Nothing is spent, so nothing may be reported as paid.
            engine::log::warn("spend of wealth type {} refused: not a spendable wealth",
                              td::toInt(wealthType));
            return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
    }
    // Spending exactly what is held is allowed: 50 out of 50 leaves 0.
    if (*held < amount) {
        return {false, shortage};
    }
    *held -= amount;
    // All four are written back, though at most one has changed; the rest get the value they
    // already had.
    m_userDetail.set_gold(gold);
    m_userDetail.set_diamond(diamond);
    m_userDetail.set_campexp(exp);
    m_userDetail.set_stamina(stamina);
    td::dispatchEvent(td::USERWEALTH_CHANGED);
    return {true, td::ErrorCode::SUCCESS};
}

// One lookup for everything that has an item id: wealth comes from the user record, gems are
// counted from their records, and the rest comes from the backpack. An unknown id gives 0.
int UserDataManager::GetItemNum(int itemId) const {
    if (itemId == td::ItemID_Exp) {
        return m_userDetail.campexp();
    }
    if (itemId == td::ItemID_Gold) {
        return m_userDetail.gold();
    }
    if (itemId == td::ItemID_Diamond) {
        return m_userDetail.diamond();
    }
    if (itemId == td::ItemID_Stamina) {
        return m_userDetail.stamina();
    }
    // Gems have no stored count. Each is a record of its own, and those set in a hero are not
    // counted.
    if (itemId > 80000) {
        return GetGemNum(itemId);
    }
    auto entry = m_vItems.find(itemId);
    return entry == m_vItems.end() ? 0 : entry->second.num;
}

void UserDataManager::SetItemNew(int itemId, bool bNew) {
    if (auto entry = m_vItems.find(itemId); entry != m_vItems.end()) {
        entry->second.bNew = bNew;
    }
}

// Applies the server's changes to the backpack. The numbers are differences to add, not new
// totals, so applying the same list twice would count it twice.
void UserDataManager::OnItemsUpdate(
    const google::protobuf::RepeatedPtrField<korvat::ItemProto>& items) {
    bool becameNew = false;
    for (const korvat::ItemProto& change : items) {
        auto entry = m_vItems.find(change.itemid());
        if (entry == m_vItems.end()) {
            engine::log::warn("backpack: item {} is not in the item table; left out",
                              change.itemid());
            continue;
        }
        entry->second.num += change.num();
        // bHad stays true once set, so an item is marked new on its first gain and not again after
        // being used up and regained.
        if (change.num() > 0 && !entry->second.bHad) {
            entry->second.bHad = true;
            entry->second.bNew = true;
            becameNew = true;
        }
    }
    // One event covers the whole list, however many items became new.
    if (becameNew) {
        td::dispatchEvent(
            td::HEART_BEAT,
            engine::ValueTable{{"type", engine::Value(td::toInt(td::HBType::Backpack))}});
    }
}

// Worked out on the first request and then served from the cache. Code that changes something the
// power depends on must call UpdateTotalPower, or the old number stays.
int UserDataManager::GetTotalPower() {
    if (!m_userData.power) {
        UpdateTotalPower();
    }
    return m_userData.power.value_or(0);
}

void UserDataManager::UpdateTotalPower() {
    m_userData.power = StrongInfoManager::GetInstance()->CalculationTotalPower();
}

// Starting resource for a battle. The two PVP types use the arena level and other types the
// mission level, each with its own boost in percent: 200 with a boost of 10 gives 220. A missing
// row gives 0.
double UserDataManager::GetInitRes(td::MapType missionType) const {
    BaseInfoManager* bases = BaseInfoManager::GetInstance();
    if (missionType == td::MapType::PVP || missionType == td::MapType::PVPGuild) {
        const BaseInfo* base = bases->GetBaseInfo(m_userDetail.arena_level());
        const double res = base && base->arena_resource_max ? *base->arena_resource_max : 0;
        return res * (100 + GetBoostValue(td::BoostType::ArenaRes)) / 100;
    }
    const BaseInfo* base = bases->GetBaseInfo(m_userDetail.mission_level());
    const double res = base && base->init_force ? *base->init_force : 0;
    return res * (100 + GetBoostValue(td::BoostType::MissionRes)) / 100;
}

// ---- counters -------------------------------------------------------------------------------

void UserDataManager::UpdateBuyGoldTimes() {
    // The field holds the purchases still left, so using one counts down. The stamina purchases,
    // store refreshes and late sign-ins below work the same way.
    GetVIPData().set_gold_change_num(GetBuyGoldTimes() - 1);
}

void UserDataManager::UpdateBuyStamTimes() {
    GetVIPData().set_vit_change_num(GetBuyStamTimes() - 1);
}

void UserDataManager::UpdateStoreRefreshTimes() {
    GetVIPData().set_store_refresh(GetStoreRefreshTimes() - 1);
}

// m_moneyTypes lists the charge ids already bought, so an id missing from it is a first purchase.
bool UserDataManager::IsFirstCharge(int chargeId) const {
    return std::find(m_moneyTypes.begin(), m_moneyTypes.end(), chargeId) == m_moneyTypes.end();
}

// One purchase with an id from 2 to 5 is enough; ids outside that range don't count.
bool UserDataManager::DidGetFirstChargeGift() const {
    return std::any_of(m_moneyTypes.begin(), m_moneyTypes.end(),
                       [](int id) { return id >= 2 && id <= 5; });
}

// Adds to the total charged and derives the VIP level from the new total, not from the single
// payment, so several small charges can add up to a level.
void UserDataManager::UpdateTotalCharge(int num) {
    korvat::VipProto& vip = GetVIPData();
    vip.set_diamond(vip.diamond() + num);
    if (vip.diamond() >= kNoAdCharge) {
        SwitchAdvertsOff();
    }
    const int level = CommonInfoManager::GetInstance()->GetVipByCharge(vip.diamond());
    // The allowances are refilled only when the level rises. A charge that stays within the level
    // leaves the used-up counts as they are.
    if (level > vip.level()) {
        if (const VipInfo* row = CommonInfoManager::GetInstance()->GetVipInfo(level)) {
            auto count = [](const std::optional<double>& value) {
                return static_cast<int>(value.value_or(0));
            };
            // These counts are replaced, not added to: whatever was left from the old level is
            // dropped. A value missing from the row becomes 0.
            vip.set_gold_change_num(count(row->gold_numbers));
            vip.set_vit_change_num(count(row->vit_numbers));
            vip.set_sign_num(count(row->sign_in));
            const int dungeon = count(row->dungeon);
            const int dungeonNumbers = count(row->dungeon_numbers);
            vip.set_vice1(dungeon), vip.set_vice2(dungeon), vip.set_vice3(dungeon);
            vip.set_vice4(dungeon), vip.set_vice5(dungeon);
            vip.set_vice_num1(dungeonNumbers), vip.set_vice_num2(dungeonNumbers);
            vip.set_vice_num3(dungeonNumbers), vip.set_vice_num4(dungeonNumbers);
            vip.set_vice_num5(dungeonNumbers);
        }
        MissionInfoManager::GetInstance()->SendGetCityRequest();
    }
    // Must come after the comparison above, which needs the old level.
    vip.set_level(level);
    td::dispatchEvent(td::TOTAL_CHARGE_CHANGE);
}

void UserDataManager::UpdateResignTime() {
    GetVIPData().set_sign_num(GetResignTime() - 1);
}

// Counts robberies made, so it goes up, unlike the remaining-use counters above.
void UserDataManager::UpdateRobTime() {
    m_userDetail.set_plunder(m_userDetail.plunder() + 1);
}

// A stored time of 0 means the waiting period hasn't begun, and the first read begins it now. That
// is why this getter changes the record.
int64_t UserDataManager::GetOnlineAwardTime() {
    if (m_userDetail.onlinerewardtime() == 0) {
        m_userDetail.set_onlinerewardtime(GetServerTime());
    }
    return m_userDetail.onlinerewardtime();
}

void UserDataManager::UpdateOnlineAwardTime() {
    m_userDetail.set_onlinerewardtime(GetServerTime());
}

// ---- guild skills and boosts ----------------------------------------------------------------

void UserDataManager::InitGuildSkills(
    const google::protobuf::RepeatedPtrField<korvat::GuildSkillProto>& list) {
    // The server list replaces the old one, so a skill missing from it is gone. If an id occurs
    // twice, the later level counts.
    m_vGuildSkillsData.clear();
    for (const korvat::GuildSkillProto& skill : list) {
        m_vGuildSkillsData[skill.id()] = skill.level();
    }
    RebuildBoosts();
}

// m_boostData is a derived copy, so this must follow every change to m_vGuildSkillsData. Heroes,
// soldiers and skills are then built with it.
void UserDataManager::RebuildBoosts() {
    m_boostData = makeBoostData(m_vGuildSkillsData);
}

int UserDataManager::GetGuildSkillLevel(int id) const {
    auto skill = m_vGuildSkillsData.find(id);
    return skill == m_vGuildSkillsData.end() ? 0 : skill->second;
}

// Leaves out learned skills that have no row in the guild skill table, so callers can look up each
// id they get.
std::map<int, int> UserDataManager::GetGuildSkillLevels() const {
    std::map<int, int> levels;
    for (const auto& [id, level] : m_vGuildSkillsData) {
        if (GuildInfoManager::GetInstance()->GetSkillInfo(id)) {
            levels[id] = level;
        }
    }
    return levels;
}

double UserDataManager::GetBoostValue(td::BoostType type, int param1, int param2) const {
    return m_boostData.GetValue(type, param1, param2);
}

void UserDataManager::UpdateGuildSkill(int id) {
    m_vGuildSkillsData[id] += 1;  // an unlearned skill is learned at level 1
    // Has to run before the loops below, since UpdateSoldierData and StoreHero read m_boostData
    // while rebuilding.
    RebuildBoosts();
    const GuildSkillInfo* info = GuildInfoManager::GetInstance()->GetSkillInfo(id);
    if (info && info->type == td::toInt(td::BoostType::Soldier)) {
        // The loop runs over a copy because UpdateSoldierData writes into m_vSoldiersData, which
        // would otherwise change under the loop and under the reference passed in. The heroes
        // below are copied for the same reason.
        auto soldiers = m_vSoldiersData;
        for (const auto& [roleId, soldier] : soldiers) {
            UpdateSoldierData(soldier);
        }
    } else if (info && info->type == td::toInt(td::BoostType::Hero)) {
        auto heroes = m_heroDatas;
        for (auto& [heroId, hero] : heroes) {
            StoreHero(hero);
        }
    }
    // Needed for boosts of other types, where no record is rebuilt and the power would otherwise
    // stay as it was.
    UpdateTotalPower();
}

// Type 1 raises the mission level; any other value raises the arena level.
void UserDataManager::UpdateBaseSkill(int type) {
    if (type == 1) {
        m_userDetail.set_mission_level(m_userDetail.mission_level() + 1);
    } else {
        m_userDetail.set_arena_level(m_userDetail.arena_level() + 1);
    }
    UpdateTotalPower();
}

::UserDetail UserDataManager::GetUserDetail() const {
    ::UserDetail detail;
    // The result is a snapshot by value, so later changes to the player don't show in it.
    detail.camp = m_userDetail.camp();
    detail.campExp = m_userDetail.campexp();
    detail.arena_level = m_userDetail.arena_level();
    detail.mission_level = m_userDetail.mission_level();
    detail.honor = m_userDetail.honor();
    detail.reputation = m_userDetail.reputation();
    detail.gold = m_userDetail.gold();
    return detail;
}

// A reputation that matches no rank, or a rank without the value, gives an increase of 0.
double UserDataManager::GetRankAtkIncrease() const {
    const HonorInfo* rank =
        WardenInfoManager::GetInstance()->GetHonorInfoByRepu(m_userDetail.reputation());
    return rank ? rank->atk_increase.value_or(0) : 0;
}

// ---- army -----------------------------------------------------------------------------------

namespace {}  // namespace

// Common end of the hero changes that need derived values: the raw record is rebuilt with the
// current boosts and stored under its id. If no record can be made, the stored hero stays as it
// was.
void UserDataManager::StoreHero(HeroData data) {
    if (auto made = StrongInfoManager::GetInstance()->MakeHeroData(std::move(data), m_boostData)) {
        m_heroDatas[made->id] = std::move(*made);
    }
    UpdateTotalPower();
}

void UserDataManager::UpdateHeroData(const korvat::HeroProto& proto) {
    StoreHero(HeroDataFromProto(proto));
}

// Null for an unknown id. The pointer leads into m_heroDatas, so don't keep it past ClearValue,
// which empties that map.
const HeroData* UserDataManager::GetHeroData(int64_t id) const {
    auto hero = m_heroDatas.find(id);
    return hero == m_heroDatas.end() ? nullptr : &hero->second;
}

// Does one of two things, depending on the level. At the cap of ten levels per star the hero gains
// a star and totalExp is ignored; below the cap the experience is fed in and may raise the level.
void UserDataManager::UpdateHeroLevelOrStar(int64_t id, std::optional<int> totalExp) {
    auto found = m_heroDatas.find(id);
    if (found == m_heroDatas.end()) {
        return;
    }
    // Works on a copy, so the stored hero changes only when StoreHero puts the rebuilt record in
    // its place.
    HeroData hero = found->second;
    const int cap = hero.star * 10;
    if (hero.level == cap) {
        hero.star += 1;
    } else {
        // The counting runs on past the cap on purpose: the server spends experience fed
        // beyond the cap on the costs of the levels above it, and the client must hold the
        // same remainder in `exp` as the server does.
        double total = totalExp.value_or(0) + hero.exp;
        int counted = 0;
        double cost = td::CalHeroExp(hero.level);
        // With 2 stars (cap 20), level 19, a total of 300 and costs of 100, 120 and 140 from level
        // 19 on, this pays 100 and 120 and stops at 80. Two levels are counted, the clamp gives
        // 20, and exp becomes 80. The loop ends only if the costs stay above 0.
        while (total >= cost) {
            ++counted;
            total -= cost;
            cost = td::CalHeroExp(hero.level + counted);
        }
        hero.level = std::clamp(hero.level + counted, 1, cap);
        hero.exp = static_cast<int>(total);
    }
    StoreHero(std::move(hero));
}

// heroList holds hid values, not the ids used as keys. The place in the list, counted from 1,
// becomes plunder_battle: for {7, 9} the hero with hid 9 gets 2. Heroes not listed go back to 0,
// and for a repeated hid the last place wins.
void UserDataManager::UpdatePlunderHero(const std::vector<int>& heroList) {
    for (auto& [id, hero] : m_heroDatas) {
        hero.plunder_battle = 0;
        for (size_t i = 0; i < heroList.size(); ++i) {
            if (heroList[i] == hero.hid) {
                hero.plunder_battle = static_cast<int>(i) + 1;
            }
        }
    }
}

void UserDataManager::UpdateHeroBattle(int64_t heroId, int battle) {
    if (auto hero = m_heroDatas.find(heroId); hero != m_heroDatas.end()) {
        hero->second.battle = battle;
    }
}

// Puts a gem into socket 1 to 4. The link is kept on both sides, in the hero and in the gem's
// hero_id, and GetIdleGems relies on the gem's side. A gemUid with no record, such as 0, just
// releases the old gem.
void UserDataManager::UpdateHeroGem(int64_t heroId, int slot, int64_t gemUid) {
    auto hero = m_heroDatas.find(heroId);
    if (hero == m_heroDatas.end() || slot < 1 || slot > 4) {
        return;
    }
    HeroData& data = hero->second;
    int64_t* sockets[] = {&data.gemstone1, &data.gemstone2, &data.gemstone3, &data.gemstone4};
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    // The old gem is released before the new one is marked. When both are the same gem, the
    // reverse order would leave it idle although it is set.
    if (auto old = m_vGemData.find(data.gems[index]); old != m_vGemData.end()) {
        old->second.hero_id = 0;
    }
    // The hero holds its gem ids twice, in the gems array and in the four named fields, so both
    // are written together.
    data.gems[index] = gemUid;
    *sockets[index] = gemUid;
    if (auto gem = m_vGemData.find(gemUid); gem != m_vGemData.end()) {
        gem->second.hero_id = heroId;
    }
    UpdateTotalPower();
}

// Indexes 1 to 3 are the passive places and 4 and 5 the active ones, so index 5 lands in
// activeSkill[1]. Any other index changes no skill.
void UserDataManager::UpdateHeroSkill(int64_t heroId, int index, int64_t skillUid) {
    auto hero = m_heroDatas.find(heroId);
    if (hero == m_heroDatas.end()) {
        return;
    }
    if (index >= 1 && index <= 3) {
        hero->second.passiveSkill[static_cast<size_t>(index - 1)] = skillUid;
    } else if (index == 4 || index == 5) {
        hero->second.activeSkill[static_cast<size_t>(index - 4)] = skillUid;
    }
    UpdateTotalPower();
}

// As with heroes, the skill is built with the current boosts, and an entry already stored stays
// when nothing can be made.
void UserDataManager::UpdateHeroSkillData(const korvat::SkillProto& skillProto) {
    if (auto made =
            SkillInfoManager::GetInstance()->MakeSkillData(skillProto, false, &m_boostData)) {
        m_vSkillLib[made->id] = std::move(*made);
    }
    UpdateTotalPower();
}

const SoldierData* UserDataManager::GetSoldierData(int roleId) const {
    auto soldier = m_vSoldiersData.find(roleId);
    return soldier == m_vSoldiersData.end() ? nullptr : &soldier->second;
}

// Takes the raw soldier record and stores the one rebuilt with the current boosts. Calling it
// again with a stored record is how UpdateGuildSkill refreshes soldiers.
void UserDataManager::UpdateSoldierData(const SoldierData& data) {
    if (auto made = StrongInfoManager::GetInstance()->MakeSoldierData(data, m_boostData)) {
        m_vSoldiersData[made->role_id] = std::move(*made);
    }
    UpdateTotalPower();
}

void UserDataManager::UpdateHeroWeapon(int64_t heroId, td::WeaponType type, int64_t weaponUid) {
    auto hero = m_heroDatas.find(heroId);
    if (hero == m_heroDatas.end()) {
        return;
    }
    // A reference to the hero's own slot: armor uses defSite, other types attackSite. The old
    // weapon must be looked up through it before it is overwritten.
    int64_t& site = type == td::WeaponType::Armor ? hero->second.defSite : hero->second.attackSite;
    if (auto old = m_vWeaponData.find(site); old != m_vWeaponData.end()) {
        old->second.hero_id = 0;
    }
    site = weaponUid;
    if (auto piece = m_vWeaponData.find(weaponUid); piece != m_vWeaponData.end()) {
        piece->second.hero_id = heroId;
    }
}

// Weapons are built without the boosts, so a guild skill change doesn't require rebuilding them.
void UserDataManager::UpdateWeaponData(const WeaponData& data) {
    if (auto made = StrongInfoManager::GetInstance()->MakeWeaponData(data)) {
        m_vWeaponData[made->id] = std::move(*made);
    }
    UpdateTotalPower();
}

void UserDataManager::UpdateWeaponProto(const korvat::WeaponProto& proto) {
    UpdateWeaponData(WeaponDataFromProto(proto));
}

void UserDataManager::DeleteWeaponData(int64_t id) {
    m_vWeaponData.erase(id);
    td::dispatchEvent(td::WEAPON_UPDATE);
}

const WeaponData* UserDataManager::GetWeaponData(int64_t id) const {
    auto weapon = m_vWeaponData.find(id);
    return weapon == m_vWeaponData.end() ? nullptr : &weapon->second;
}

// Weapons worn by no hero, narrowed by career and type; a filter left empty lets everything
// through. The pointers lead into m_vWeaponData, so use them before weapons are removed.
std::vector<const WeaponData*> UserDataManager::GetIdleWeapons(
    std::optional<td::CareerType> career, std::optional<td::WeaponType> type) const {
    std::vector<const WeaponData*> idle;
    for (const auto& [id, weapon] : m_vWeaponData) {
        if (weapon.hero_id != 0) {
            continue;
        }
        if (career && weapon.weaponInfo.career != career) {
            continue;
        }
        if (type && weapon.weaponInfo.type != type) {
            continue;
        }
        idle.push_back(&weapon);
    }
    return idle;
}

void UserDataManager::UpdateGemData(const korvat::GemstoneProto& proto) {
    GemData data;
    data.id = proto.id();
    data.gemstoneId = proto.gemstoneid();
    data.hero_id = proto.hero_id();
    if (auto made = StrongInfoManager::GetInstance()->MakeGemData(data)) {
        m_vGemData[made->id] = std::move(*made);
    }
}

const GemData* UserDataManager::GetGemData(int64_t id) const {
    auto gem = m_vGemData.find(id);
    return gem == m_vGemData.end() ? nullptr : &gem->second;
}

// Groups the loose gems by gemstoneId with a count for each. Three loose gems of one kind give one
// entry with num 3. The map puts the entries in rising order of gemstoneId.
std::vector<IdleGemEntry> UserDataManager::GetIdleGems(std::optional<td::WeaponType> type) const {
    std::map<int, IdleGemEntry> byType;
    for (const auto& [id, gem] : m_vGemData) {
        if (gem.hero_id != 0 || (type && gem.type != type)) {
            continue;
        }
        IdleGemEntry& entry = byType[gem.gemstoneId];
        // operator[] has just made the entry if it was missing, so a num of 0 marks the first gem
        // of its kind and the table is read once per kind. Without a table row the gem is still
        // counted, with default quality and type.
        if (entry.num == 0) {
            entry.itemId = gem.gemstoneId;
            if (auto info = StrongInfoManager::GetInstance()->GetGemInfo(gem.gemstoneId)) {
                entry.quality = info->quality;
                entry.type = info->type;
            }
        }
        ++entry.num;
    }
    std::vector<IdleGemEntry> entries;
    for (auto& [gemId, entry] : byType) {
        entries.push_back(entry);
    }
    return entries;
}

// Collects up to quantity loose gems of one kind. It may return fewer, so the caller has to
// compare the size before paying with them.
std::vector<int64_t> UserDataManager::GetCostGemUid(int targetId, int quantity) const {
    std::vector<int64_t> ids;
    for (const auto& [id, gem] : m_vGemData) {
        if (static_cast<int>(ids.size()) >= quantity) {
            break;
        }
        if (gem.hero_id == 0 && gem.gemstoneId == targetId) {
            ids.push_back(id);
        }
    }
    return ids;
}

int UserDataManager::GetGemNum(int gemId) const {
    return static_cast<int>(std::count_if(m_vGemData.begin(), m_vGemData.end(), [gemId](auto& g) {
        return g.second.hero_id == 0 && g.second.gemstoneId == gemId;
    }));
}

void UserDataManager::SetSelfPVPData(const korvat::ArenaProto* arenaProto) {
    if (!arenaProto) {
        engine::log::info("error：玩家竞技场信息为空");
        return;
    }
    SelfPVPData self;
    const auto& previous = m_PVPData.selfData;
    // Keeps the last two ranks seen. If the server reports 50 and then 40, the first call sets
    // both fields to 50 and the second gives rank 50 and next_rank 40.
    self.rank = previous ? previous->next_rank : arenaProto->rank();
    self.next_rank = arenaProto->rank();
    self.max_rank = arenaProto->max_rank();
    self.hero_item = ParseFormation(arenaProto->hero_item());
    self.soldier_item = ParseFormation(arenaProto->soldier_item());
    // Stored last, because previous refers to this same record and is read while the new one is
    // built.
    m_PVPData.selfData = std::move(self);
}

// Moves an achievement one state ahead, from incomplete to complete or from complete to received,
// and stops at the first match. It relies on the state numbers following one another, since from +
// 1 is both the new state and the target list.
void UserDataManager::FinishAchieve(int id) {
    for (auto& [type, lists] : m_achievements) {
        for (int from : {td::toInt(td::AchievementState::Incomplete),
                         td::toInt(td::AchievementState::Complete)}) {
            auto& list = lists[from];
            auto found = std::find_if(list.begin(), list.end(),
                                      [id](const AchieveData& a) { return a.id == id; });
            if (found != list.end()) {
                // Copied before the erase, which makes the iterator unusable.
                AchieveData moved = *found;
                moved.receive = from + 1;
                list.erase(found);
                lists[from + 1].push_back(moved);
                return;
            }
        }
    }
}

// Moves an achievement to the received list and returns true only if it was waiting in the
// complete one. An unfinished or already received id gives false.
bool UserDataManager::UpdateAchieveState(int id) {
    const int complete = td::toInt(td::AchievementState::Complete);
    const int received = td::toInt(td::AchievementState::Received);
    for (auto& [type, lists] : m_achievements) {
        auto& list = lists[complete];
        auto found =
            std::find_if(list.begin(), list.end(), [id](const AchieveData& a) { return a.id == id; });
        if (found != list.end()) {
            AchieveData moved = *found;
            moved.receive = received;
            list.erase(found);
            lists[received].push_back(moved);
            return true;
        }
    }
    return false;
}

// ---- cities, city income, codex -------------------------------------------------------------

void UserDataManager::InitCityData(std::int64_t receiveTime, const std::string& remains) {
    m_cities.clear();
    m_profitSpeed.clear();
    // These items start with a rate of 0, so they have an entry even before any city adds income.
    for (int itemId : {td::ItemID_Gold, td::ItemID_Exp, 20003, 20006, 20007}) {
        m_profitSpeed[itemId] = 0;  // the city list then sets the gold rate
    }
    m_profitTime = receiveTime;
    for (const std::string& part : td::SplitText(remains, ",")) {
        if (part.empty()) {
            continue;
        }
        const std::vector<std::optional<double>> fields = td::ParseNumberFields(part, "#");
        // An entry needs exactly two fields and a whole-number item id, while the amount may have
        // a fraction: "5#12.5" is taken, "5" and "5.5#1" are skipped with a warning.
        const std::optional<int> itemId =
            fields.size() == 2 ? td::WholeNumber(fields[0]) : std::nullopt;
        if (itemId && fields[1]) {
            UpdateRestProfit(*itemId, *fields[1]);
        } else {
            engine::log::warn("city income entry '{}' skipped: not item#amount", part);
        }
    }
}

CityData* UserDataManager::GetCityData(int missionId) {
    auto city = m_cities.find(missionId);
    return city == m_cities.end() ? nullptr : &city->second;
}

// Replaces the whole record of a city. Counts the caller left out are filled in first, so a stored
// city has both of them.
void UserDataManager::UpdateCityData(const CityData& data) {
    CityData city = data;
    if (!city.num) {
        city.num = td::MissionTime;
    }
    if (!city.buy_num) {
        // The number of extra purchases depends on the VIP level at this moment; without a table
        // row it is 0.
        const VipInfo* row = CommonInfoManager::GetInstance()->GetVipInfo(GetVipLevel());
        city.buy_num = row ? static_cast<int>(row->mission_purchase.value_or(0)) : 0;
    }
    m_cities[city.missionId] = std::move(city);
}

// Changes the occupation alone and leaves stars and counts as they are. A city not yet stored is
// ignored, not created.
void UserDataManager::UpdateCityState(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        city->occupation = data.occupation;
    }
}

void UserDataManager::UpdateCityStar(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        for (const auto& [index, won] : data.star) {
            if (won == 1) {
                city->star[index] = 1;  // stars are only added
            }
        }
    }
}

// The cap belonging to the player's reputation, raised by the MaxGold boost, which is a
// percentage.
std::optional<double> UserDataManager::GetMaxProfit() const {
    return WardenInfoManager::GetInstance()->GetMaxProfitByRepu(m_userDetail.reputation()) *
           (1 + m_boostData.GetValue(td::BoostType::MaxGold) / 100);
}

// Gives just the success flag; callers that need the reason must use PublicConsume.
bool UserDataManager::ConsumeStamina(int amount) {
    return PublicConsume(td::WealthType::STAMINA, amount).first;
}

// Made on first use with four empty groups, 0 to 3, so those can be relied on. The reference leads
// into m_userData and must not be kept across Init.
std::map<int, std::map<int, int>>& UserDataManager::GetPokedex() {
    if (!m_userData.pokedex) {
        m_userData.pokedex = std::map<int, std::map<int, int>>{{0, {}}, {1, {}}, {2, {}}, {3, {}}};
    }
    return *m_userData.pokedex;
}

// Adds to the window with exactly these two times, or opens it with sum as its first amount. A
// window that merely overlaps is a different one.
void UserDataManager::UpdateUserLog(int sum, int id, int64_t from, int64_t to) {
    std::vector<UserLogEntry>& entries = m_userLog[id];
    auto window = std::find_if(entries.begin(), entries.end(), [&](const UserLogEntry& e) {
        return e.s_time == from && e.e_time == to;
    });
    if (window == entries.end()) {
        entries.push_back({from, to, sum});
    } else {
        window->num += sum;
    }
}

// Adds to every window of this id that is open now, with both ends included. With windows 100 to
// 200 and 150 to 300, time 160 counts in both. It never opens a window, so those must already
// exist.
void UserDataManager::UpdateUserLog(int sum, int id) {
    auto entries = m_userLog.find(id);
    if (entries == m_userLog.end()) {
        return;
    }
    const int64_t now = GetServerTime();
    for (UserLogEntry& entry : entries->second) {
        if (entry.s_time <= now && now <= entry.e_time) {
            entry.num += sum;
        }
    }
}

// Both times must match those the window was opened with; otherwise the result is 0, the same as
// for a window with nothing in it.
int UserDataManager::GetUserLog(int itemId, int64_t from, int64_t to) const {
    auto entries = m_userLog.find(itemId);
    if (entries == m_userLog.end()) {
        return 0;
    }
    for (const UserLogEntry& entry : entries->second) {
        if (entry.s_time == from && entry.e_time == to) {
            return entry.num;
        }
    }
    return 0;
}

int UserDataManager::GetSignInDay(bool bMonth) const {
    return bMonth ? m_userDetail.sign_moth() : m_userDetail.sign_day();
}

std::int64_t UserDataManager::GetSignInTime(bool bMonth) const {
    return bMonth ? m_userDetail.sign_moth_time() : m_userDetail.sign_time();
}

void UserDataManager::UpdateSignInDay(bool bMonth) {
    if (bMonth) {
        m_userDetail.set_sign_moth(m_userDetail.sign_moth() + 1);
    } else if (m_userDetail.sign_day() < 7) {
        // The daily count stops at 7, while the monthly one has no limit here.
        m_userDetail.set_sign_day(m_userDetail.sign_day() + 1);
    }
}

void UserDataManager::UpdateSignInTime(bool bMonth) {
    if (bMonth) {
        m_userDetail.set_sign_moth_time(GetServerTime());
    } else {
        m_userDetail.set_sign_time(GetServerTime());
    }
}

// Choosing another item discards the help recorded so far in m_assistData, but leaves
// m_assistFriends as it is.
void UserDataManager::UpdateAssistItem(int itemId) {
    m_userDetail.set_gift(itemId);
    m_assistData.clear();
    td::dispatchEvent(td::UPDATE_ASSIST);
}

void UserDataManager::UpdateAssist(const std::string& friendId, int itemId) {
    // The friend is remembered only while an item is chosen, 0 meaning none. The entry in
    // m_assistData is written either way and replaces an earlier one from the same friend.
    if (m_userDetail.gift() != 0) {
        m_assistFriends.insert(friendId);
    }
    m_assistData[friendId] = AssistData{itemId, true};
    td::dispatchEvent(td::UPDATE_ASSIST);
}

void UserDataManager::SetEnemyPVPData(const korvat::OtherArenaProto* otherArena,
                                      bool /*bIsFriend*/) {
    if (!otherArena) {
        return;
    }
    // One record per uid; newer data for the same opponent replaces the old.
    m_PVPData.otherDatas[otherArena->uid()] = MakeEnemyPVPData(*otherArena);
}

bool UserDataManager::CheckLivenessReward(int index) const {
    return progress::CheckLivenessReward(m_livenessAward, GetLiveness(), index);
}

// Turns an application into a friendship by moving the record between the two lists. Without an
// application from this id nothing happens.
void UserDataManager::AddFriendData(const std::string& fid) {
    auto& applications = m_friends[td::toInt(td::FriendType::Apply)];
    auto found = applications.find(fid);
    if (found == applications.end()) {
        return;
    }
    // A copy is taken because the type must change and the original is erased below.
    korvat::FriendProto record = found->second;
    record.set_type(td::toInt(td::FriendType::Mine));
    m_friends[td::toInt(td::FriendType::Mine)][fid] = record;
    applications.erase(found);
}

// Covers both a friend and a pending application; erasing an id that isn't there does nothing.
void UserDataManager::DeleteFriendData(const std::string& fid) {
    m_friends[td::toInt(td::FriendType::Mine)].erase(fid);
    m_friends[td::toInt(td::FriendType::Apply)].erase(fid);
}

bool UserDataManager::CheckIsFriend(const std::string& fid) const {
    // Uses find because operator[] would insert a missing list and can't be called in a const
    // method. No list means no friends.
    auto mine = m_friends.find(td::toInt(td::FriendType::Mine));
    return mine != m_friends.end() && mine->second.count(fid) > 0;
}
