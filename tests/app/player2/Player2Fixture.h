// Fixture of the player-side manager tests: a fresh director and request layer over a fake
// HTTP client, the shipped tables, a manual wall clock, a fake player model behind
// AccountModel (in front of the game's own), and the client links captured.
#pragma once

#include "app/UserRecordsManager.h"
#include "app/data/AccountModel.h"
#include "app/data/ClientLinks.h"
#include "app/net/NetTestSupport.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/UserDefault.h"

#include <map>
#include <string>
#include <vector>

namespace player2test {

/// A player model of plain fields.
class FakeAccount : public AccountModel {
public:
    // Server time is a plain field, separate from the fixture's manual clock. Both start at
    // 1000000, but changing one does not move the other.
    std::int64_t GetServerTime() const override { return now; }
    std::string GetUId() const override { return uid; }
    std::string GetServerId() const override { return "2"; }
    std::string GetNickname() const override { return "Kes"; }
    int GetReputation() const override { return 7; }
    int GetBaseCampLevel() const override { return camp; }
    int GetVipValue(std::string_view field) const override {
        auto it = vip.find(std::string(field));
        // An unset field reads as 0, so a test sets just the fields it is about.
        return it == vip.end() ? 0 : it->second;
    }
    void SetVipValue(std::string_view field, int value) override {
        vip[std::string(field)] = value;
    }
    std::optional<std::int64_t> GetLotteryTime(td::LotteryType type) const override {
        auto it = lottery.find(type);
        // No entry gives nullopt, which differs from a stored 0. The store tests rely on this:
        // without an entry there is no free draw, with 0 the draw is free at once.
        return it == lottery.end() ? std::nullopt : std::optional(it->second);
    }
    std::vector<int> GetMoneyType() const override { return moneyType; }
    // Appends without looking for duplicates, so a test that expects a single id also proves that
    // the caller did not add it twice.
    void AddMoneyType(int chargeId) override { moneyType.push_back(chargeId); }
    std::optional<int> GetArenaMaxRank() const override { return arenaMaxRank; }
    // Owning a city depends on the key alone; the mapped number is not looked at.
    bool HasCity(int missionId) const override { return cities.count(missionId) > 0; }
    std::int64_t GetOnlineAwardTime() override { return onlineAwardTime; }
    // Records the gain without changing a balance, so tests can check both the type and the number
    // of credits.
    void PublicGain(td::WealthType type, double amount) override {
        gains.push_back({type, amount});
    }
    void UpdateTotalCharge(double amount) override { totalCharge += amount; }
    double GetUserLog(int id, std::int64_t from, std::int64_t to) const override {
        // The id and both window ends must match exactly. A window that merely overlaps a stored
        // one gives 0.
        auto it = logs.find({id, from, to});
        return it == logs.end() ? 0 : it->second;
    }
    // Local purchases are kept apart from logs, so recording one does not change what GetUserLog
    // returns.
    void UpdateUserLog(double sum, int id) override { localLogs.push_back({id, sum}); }
    void SendGetUserLogRequest(int itemId, int type, std::optional<std::int64_t> from,
                               std::optional<std::int64_t>) override {
        // A missing start is recorded as -1. The end of the window is not recorded.
        logRequests.push_back({itemId, type, from.value_or(-1)});
    }
    int GetSignInDay(bool bMonth) const override { return bMonth ? signMonth : signDay; }
    std::int64_t GetSignInTime(bool bMonth) const override {
        return bMonth ? signMonthTime : signTime;
    }
    int GetGuildSkillLevel(int id) const override {
        auto it = guildSkills.find(id);
        return it == guildSkills.end() ? 0 : it->second;
    }
    // The index operator creates a missing skill at 0, so learning it for the first time gives
    // level 1.
    void UpdateGuildSkill(int id) override { ++guildSkills[id]; }

    std::int64_t now = 1000000;
    std::string uid = "me";
    int camp = 10;
    std::map<std::string, int> vip;
    std::map<td::LotteryType, std::int64_t> lottery;
    std::vector<int> moneyType;
    std::optional<int> arenaMaxRank;
    std::map<int, int> cities;
    std::int64_t onlineAwardTime = 0;
    struct Gain {
        td::WealthType type;
        double amount;
    };
    std::vector<Gain> gains;
    double totalCharge = 0;
    std::map<std::tuple<int, std::int64_t, std::int64_t>, double> logs;
    std::vector<std::pair<int, double>> localLogs;
    struct LogRequest {
        int itemId;
        int type;
        std::int64_t from;
    };
    std::vector<LogRequest> logRequests;
    int signDay = 0;
    std::int64_t signTime = 0;
    int signMonth = 0;
    std::int64_t signMonthTime = 0;
    std::map<int, int> guildSkills;
};

/// The desktop bridge with the store's purchases kept and the advert answer settable.
class FakeBridge : public DesktopPlatformBridge {
public:
    // Keeps the purchase instead of charging anything. The record carries the store's callback,
    // and a test calls it with a receipt of its choice to play the store's answer.
    void pay(const PayRecord& record) override { orders.push_back(record); }
    std::optional<bool> hasAd(const std::string& kind) override {
        // The answer is engaged in both cases: true for "video" while adReady is set, and false,
        // not nullopt, for other kinds.
        return adReady && kind == "video";
    }
    std::vector<PayRecord> orders;
    bool adReady = true;
};

// Installs its own members as global clock, account model and link targets, so TearDown has to
// take them out again before the fixture is destroyed. Derived fixtures call SetUp first and
// TearDown last to stay inside that span.
class Player2Fixture : public nettest::NetFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so whatever that builds already sees the manual time.
        // TearDown mirrors this by removing the clock last.
        engine::WallClock::set(&clock);
        nettest::NetFixture::SetUp();
        // The resource folder must be on the search path before the language manager is
        // initialised on the next step.
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
        g_LM().Init();
        // The game's model exists first, so the fake stands in front of it and gives way to it
        // again afterwards.
        UserRecordsManager::GetInstance();
        savedAccount = GetAccountModel();
        SetAccountModel(&account);
        auto fake = std::make_unique<FakeBridge>();
        // The raw pointer is taken before ownership moves to the platform utilities. It is valid
        // until TearDown installs another bridge.
        bridge = fake.get();
        pu().SetBridge(std::move(fake));
        // Drops every link first, then sets the two that the fixture records. Links such as
        // isAndroid or alertDebug stay empty unless a test sets them.
        ClientLinks::Get() = {};
        ClientLinks::Get().showItemPopup = [this](const std::map<int, int>& items) {
            popups.push_back(items);
        };
        ClientLinks::Get().showToast = [this](const std::string& code) { toasts.push_back(code); };
        for (std::string_view name :
             {td::ACTIVITY_INITED, td::CLOSE_GIFT_PACK, td::GUILD_UPDATE, td::GUILD_LISTS_REFRESH,
              td::GUILD_RANK_CHANGED, td::GET_ACTIVITY_AWARD, td::UPDATE_ASSIST}) {
            // A test that counts a further event must add its name to the list above. The
            // listeners capture this fixture, so they must not fire after it is gone.
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    events.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
    }

    void TearDown() override {
        // Login-scoped values are cleared while the fake account and bridge are still installed;
        // the replacements follow after that.
        GameControl::ClearValueForType(td::GameControlType::Login);
        SetAccountModel(savedAccount);
        ClientLinks::Get() = {};
        pu().SetBridge(std::make_unique<DesktopPlatformBridge>());
        nettest::NetFixture::TearDown();
        engine::WallClock::set(nullptr);
    }

    /// Answers every pending post with one reply block of `id`.
    void answer(td::RequestID id, const google::protobuf::Message& reply) {
        // The frame lets queued requests reach the fake client before the pending list is read.
        // The reply goes to the first entry with status 200. A failed assertion leaves this helper
        // but not the calling test.
        frame();
        ASSERT_FALSE(http->pending.empty());
        http->reply(0, 200, nettest::replyOf({{id, &reply}}));
    }

    // The clock, the account and the capture lists are plain members, so each test begins with
    // fresh ones.
    engine::ManualWallClock clock{1000000.0};
    FakeAccount account;
    AccountModel* savedAccount = nullptr;
    FakeBridge* bridge = nullptr;
    std::vector<std::map<int, int>> popups;
    std::vector<std::string> toasts;
};

}  // namespace player2test
