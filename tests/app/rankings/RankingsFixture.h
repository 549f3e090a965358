// The fixture of the rankings, arena and robbing tests: the campaign fixture (a player built from
// a few fields, posts read back and answered, battles recorded) with these modules registered
// and the player known by a user id.
#pragma once

#include "app/UserRecordsManager.h"
#include "app/campaign/CampaignFixture.h"
#include "app/layers/MainMenuUI/RankModules.h"

#include "pb/ArenaProto.pb.h"
#include "pb/RankProto.pb.h"

#include <string>

namespace rankingstest {

class RankingsTest : public campaigntest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        RegisterRankModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Rank, td::UIModule::PVP, td::UIModule::Rob}) {
            g_MC().RegisterModule(id, nullptr);
        }
        CampaignTest::TearDown();
    }

    /// Joins as `setup`; `self` is then the player's user id.
    void joinAsSelf(const campaigntest::PlayerSetup& setup = {}) {
        joinAs(setup);
        model->SetUId("7");
        self = model->GetUId();
    }

    static korvat::RankProto rankEntry(const std::string& uid, const std::string& name, int attack,
                                       int vip = 0) {
        korvat::RankProto entry;
        entry.set_uid(uid);
        entry.set_nickname(name);
        entry.set_attack(attack);
        entry.set_vip_level(vip);
        entry.set_level(7);
        entry.set_myrank(attack);
        return entry;
    }
    static korvat::OtherArenaProto rival(const std::string& uid, const std::string& name,
                                         std::optional<int> rank, int power = 1000) {
        korvat::OtherArenaProto entry;
        entry.set_uid(uid);
        entry.set_name(name);
        if (rank) {
            entry.set_rank(*rank);
        }
        entry.set_max_attack(power);
        entry.set_image_id(2);
        entry.set_vip_level(1);
        return entry;
    }

    std::string self;
};

}  // namespace rankingstest
