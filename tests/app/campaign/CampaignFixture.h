// The fixture of the campaign and side-mode entry tests: the dialog fixture with the campaign's
// modules registered, a player built from a few fields, and the way into battle recorded
// instead of loaded (the loading scene's name answers with an empty scene that notes its map and
// mission).
#pragma once

#include "app/MyApp.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/MainMenuUI/CampaignModules.h"
#include "app/net/InfoRequestBridge.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace campaigntest {

constexpr td::UIModule kModules[] = {td::UIModule::Mission,    td::UIModule::MissionDetail,
                                     td::UIModule::Playground, td::UIModule::Dungeon,
                                     td::UIModule::Endless,    td::UIModule::Bombard,
                                     td::UIModule::Collect,    td::UIModule::Trial};

/// A battle the dialogs asked the loading scene for.
struct Battle {
    int mapId = 0;
    int missionId = 0;
    bool operator==(const Battle&) const = default;
};

struct PlayerSetup {
    int camp = 30;  ///< every mode and difficulty open
    int stamina = 100;
    int diamond = 500;
    int vip = 0;
    int attempts = 3;   ///< of every side mode
    int purchases = 0;  ///< of every side mode
};

using Posted = nettest::PostedMessage;

class CampaignTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        InstallInfoRequestBridge();  // the mission manager's road to the request layer
        DialogTest::SetUp();
        RegisterCampaignModules();
        MyApp::RegisterScene("LoadingScene", [this](const engine::Value& args) {
            battles.push_back({int(args.get("mapId").asInt()), int(args.get("missionId").asInt())});
            return engine::Scene::create();
        });
    }

    void TearDown() override {
        MyApp::RegisterScene("LoadingScene", {});
        for (td::UIModule id : kModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        DialogTest::TearDown();
    }

    /// Logs the player in with these values (server time = the test clock).
    void joinAs(const PlayerSetup& setup) {
        korvat::UserDetail detail;
        detail.set_nickname("Tess");
        detail.set_camp(setup.camp);
        detail.set_stamina(setup.stamina);
        detail.set_diamond(setup.diamond);
        detail.set_gold(1000);
        korvat::VipProto* vip = detail.mutable_vipproto();
        vip->set_level(setup.vip);
        for (int n = 1; n <= 5; ++n) {
            const auto* descriptor = vip->GetDescriptor();
            vip->GetReflection()->SetInt32(
                vip, descriptor->FindFieldByName("vice" + std::to_string(n)), setup.attempts);
            vip->GetReflection()->SetInt32(
                vip, descriptor->FindFieldByName("vice_num" + std::to_string(n)), setup.purchases);
        }
        vip->set_practice_num1(600);
        vip->set_practice_num2(500);
        vip->set_practice_num3(400);
        join(int64_t(clock.now() * 1000), detail);
    }

    /// A won city: stars "1,2,3", occupation, attempts left and purchases left.
    static korvat::MissionProto city(int missionId, std::string stars = "1,2,3", int num = 10,
                                     int buyNum = 1,
                                     td::OccupState occupation = td::OccupState::Normal) {
        korvat::MissionProto entry;
        entry.set_missionid(missionId);
        entry.set_star(std::move(stars));
        entry.set_num(num);
        entry.set_buy_num(buyNum);
        entry.set_occupation(td::toInt(occupation));
        return entry;
    }
    void giveCities(const std::vector<korvat::MissionProto>& cities) {
        korvat::GetMissionsResponse reply;
        for (const auto& entry : cities) {
            *reply.add_missions() = entry;
        }
        deliver(td::RequestID::GetMissions_req, reply);
    }
    void giveItems(const std::vector<std::pair<int, int>>& items) {
        korvat::GetPackResponse pack;
        pack.set_state(td::toInt(td::ResponseState::Success));
        for (auto [id, num] : items) {
            korvat::ItemProto* entry = pack.add_itemproto();
            entry->set_itemid(id);
            entry->set_num(num);
        }
        deliver(td::RequestID::GetPack, pack);
    }
    /// Heroes by (unique id, config id, level).
    void giveHeroes(const std::vector<std::tuple<int, int, int>>& heroes) {
        korvat::GetHerosResponse reply;
        for (auto [id, hid, level] : heroes) {
            korvat::HeroProto* hero = reply.add_heroprotos();
            hero->set_id(id);
            hero->set_hid(hid);
            hero->set_level(level);
            hero->set_star(1);
        }
        deliver(td::RequestID::GetHeros_req, reply);
    }

    std::size_t countPosted(td::RequestID id) {
        std::size_t n = 0;
        for (const Posted& message : posted()) {
            n += message.id == id;
        }
        return n;
    }
    void answerAll() {
        while (!http->pending.empty()) {
            http->pending.erase(http->pending.begin());
        }
    }

    template <typename Dialog>
    Dialog* open(td::UIModule id, const engine::Value& data = {}) {
        return dynamic_cast<Dialog*>(g_MC().OpenModule(id, data));
    }
    /// A node of the dialog's layout.
    template <typename T = engine::Node>
    static T* nodeOf(BaseDlg& dialog, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(*dialog.GetUIRoot(), name);
    }
    static std::string textOf(BaseDlg& dialog, const std::string& name) {
        auto* text = nodeOf<engine::ui::Text>(dialog, name);
        return text ? text->getString() : "<none>";
    }

    std::vector<Battle> battles;
};

}  // namespace campaigntest
