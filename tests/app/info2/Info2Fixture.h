// Small fixture tables for the campaign, shop, item, task, codex and guild managers (written once
// per test process and put on the resource search path before any manager is built), and fakes
// of the player model, the request layer and its reply side, and the event and toast sinks.
#pragma once

#include "app/data/CityData.h"
#include "app/data/PlayerModel.h"
#include "app/info/InfoLinks.h"
#include "app/info/RequestSender.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// Writes the fixture tables and puts them on the search path (once per process).
void UseInfo2Fixture();

/// The player: base camp, account record and boosts (the army is empty), and the city records,
/// income state and codex cards as the tests set them.
struct FakeProgress : PlayerModel, ProgressModel {
    FakeProgress();
    ~FakeProgress() override;

    UserDetail detail;
    BoostData boost;
    std::map<int, CityData> cities;
    std::int64_t profitTime = 0;
    std::map<int, double> rest;
    std::map<int, double> speed;
    std::optional<double> maxProfit = 300;
    std::int64_t serverTime = 100000;
    int vipLevel = 0;
    int stamina = 100;
    std::map<int, std::map<int, int>> pokedex;

    // PlayerModel
    const std::map<std::int64_t, HeroData>& GetHeroData() const override { return m_heroes; }
    const std::map<std::int64_t, SkillData>& GetSkillLib() const override { return m_skills; }
    const std::map<int, SoldierData>& GetSoldierData() const override { return m_soldiers; }
    const std::map<std::int64_t, WeaponData>& GetWeaponData() const override { return m_weapons; }
    const std::map<std::int64_t, GemData>& GetGemData() const override { return m_gems; }
    int GetGold() const override { return detail.gold; }
    int GetExp() const override { return detail.campExp; }
    int GetBaseCampLevel() const override { return detail.camp; }
    int GetItemNum(int) const override { return 0; }
    UserDetail GetUserDetail() const override { return detail; }
    const BoostData& GetBoostData() const override { return boost; }
    std::map<int, int> GetGuildSkillLevels() const override { return {}; }
    double GetRankAtkIncrease() const override { return 0; }
    void UpdateSoldierData(const SoldierData&) override {}
    void UpdateWeaponData(const WeaponData&) override {}

    // ProgressModel
    const std::map<int, CityData>& GetAllCitiesData() const override { return cities; }
    CityData* GetCityData(int missionId) override;
    void UpdateCityData(const CityData& data) override;
    void UpdateCityState(const CityData& data) override;
    void UpdateCityStar(const CityData& data) override;
    std::int64_t GetProfitTime() const override { return profitTime; }
    void UpdateProfitTime(std::int64_t time) override { profitTime = time; }
    const std::map<int, double>& GetRestProfits() const override { return rest; }
    void UpdateRestProfit(int itemId, double num) override { rest[itemId] = num; }
    const std::map<int, double>& GetProfitSpeed() const override { return speed; }
    void UpdateProfitSpeed(int itemId, double s) override { speed[itemId] = s; }
    std::optional<double> GetMaxProfit() const override { return maxProfit; }
    std::int64_t GetServerTime() const override { return serverTime; }
    int GetVipLevel() const override { return vipLevel; }
    bool ConsumeStamina(int amount) override;
    std::map<int, std::map<int, int>>& GetPokedex() override { return pokedex; }

    /// A won city with the given stars.
    void Win(int missionId, std::vector<int> stars = {});

private:
    std::map<std::int64_t, HeroData> m_heroes;
    std::map<std::int64_t, SkillData> m_skills;
    std::map<int, SoldierData> m_soldiers;
    std::map<std::int64_t, WeaponData> m_weapons;
    std::map<std::int64_t, GemData> m_gems;
};

/// The request layer: records what is sent, keeps the reply handlers, and records the events
/// and toasts the managers raise.
struct FakeNet : RequestSender, ReplyRegistry {
    FakeNet();
    ~FakeNet() override;

    struct Sent {
        td::RequestID msgType;
        engine::Value sendData;
    };
    std::vector<Sent> sent;
    std::set<td::RequestID> forwarded;
    std::vector<std::pair<std::string, std::string>> events;  ///< name and payload
    std::vector<std::string> alerts;

    void Send(td::RequestID msgType, const engine::Value& sendData, bool) override {
        sent.push_back({msgType, sendData});
    }
    void forward(td::RequestID msgType) override { forwarded.insert(msgType); }
    /// Hands a reply to the handlers of its id, as the request layer does.
    void Reply(td::RequestID msgType, const google::protobuf::Message& reply);
    /// How many events of that name were raised.
    int Count(std::string_view name) const;
};
