// A creature a summon skill brings for a limited time. It leaves without dying (no death
// handling, no death animation) when its life ends or its summoner dies; it cannot be tapped
// and takes no buffs.
#pragma once

#include "app/actor/Actor.h"

#include <optional>

class SummonUnit : public Actor {
public:
    explicit SummonUnit(const ActorData& record);

    /// The base record, then the life time and the summoner from it.
    void SetData(const ActorData& record) override;
    void InitState() override;
    void Update(float dt) override;
    bool IsCanBuffed() const override { return false; }
    void AddTouch() override {}

    double GetLife() const { return life; }
    std::optional<int> GetSummonerTag() const { return summonerTag; }

private:
    std::optional<int> summonerTag;
    double life = 0;
};
