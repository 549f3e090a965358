// Small fixture tables for the info-manager tests (written once per test process and put on
// the resource search path before any manager is built), a fake player model and a fake
// request layer.
#pragma once

#include "app/data/PlayerModel.h"
#include "app/info/RequestSender.h"

#include <map>
#include <vector>

/// Writes the fixture tables and puts them on the search path (once per process).
void UseInfoFixture();

/// A player model whose tables the test fills directly.
struct FakePlayer : PlayerModel {
    FakePlayer() { SetPlayerModel(this); }
    ~FakePlayer() override { SetPlayerModel(nullptr); }

    std::map<int64_t, HeroData> heroes;
    std::map<int64_t, SkillData> skillLib;
    std::map<int, SoldierData> soldiers;
    std::map<int64_t, WeaponData> weapons;
    std::map<int64_t, GemData> gems;
    std::map<int, int> items;
    std::map<int, int> guildSkills;
    UserDetail detail;
    BoostData boost;
    double rankAtk = 0;
    int soldierUpdates = 0;

    const std::map<int64_t, HeroData>& GetHeroData() const override { return heroes; }
    const std::map<int64_t, SkillData>& GetSkillLib() const override { return skillLib; }
    const std::map<int, SoldierData>& GetSoldierData() const override { return soldiers; }
    const std::map<int64_t, WeaponData>& GetWeaponData() const override { return weapons; }
    const std::map<int64_t, GemData>& GetGemData() const override { return gems; }
    int GetGold() const override { return detail.gold; }
    int GetExp() const override { return detail.campExp; }
    int GetBaseCampLevel() const override { return detail.camp; }
    int GetItemNum(int itemId) const override {
        auto it = items.find(itemId);
        return it == items.end() ? 0 : it->second;
    }
    UserDetail GetUserDetail() const override { return detail; }
    const BoostData& GetBoostData() const override { return boost; }
    std::map<int, int> GetGuildSkillLevels() const override { return guildSkills; }
    double GetRankAtkIncrease() const override { return rankAtk; }
    void UpdateSoldierData(const SoldierData& data) override {
        ++soldierUpdates;
        soldiers[data.role_id] = data;
    }
    void UpdateWeaponData(const WeaponData& data) override { weapons[data.id] = data; }
};

/// A request layer that records what is sent.
struct FakeSender : RequestSender {
    FakeSender() { SetRequestSender(this); }
    ~FakeSender() override { SetRequestSender(nullptr); }

    struct Sent {
        td::RequestID msgType;
        engine::Value sendData;
        bool showWaiting;
    };
    std::vector<Sent> sent;

    void Send(td::RequestID msgType, const engine::Value& sendData, bool showWaiting) override {
        sent.push_back({msgType, sendData, showWaiting});
    }
};
