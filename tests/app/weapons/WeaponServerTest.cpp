// What is tested: the equipment dialogs against the local game server, by touches from the hero
// hub's weapon slot and from an owned piece: a piece put on in place of the worn one, the worn
// piece fed with flasks and an idle armour, an idle sword raised a star, an idle armour broken
// down; then a new login finds every change with its costs and yield. The server's refusals: a
// piece of another career, a worn piece as food, a star-up below the cap, the break-down of a
// worn piece and of another kind.
#include "app/GameControl.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"
#include "app/layers/MainMenuUI/WeaponDlg.h"
#include "app/layers/MainMenuUI/WeaponModules.h"
#include "app/layers/MainMenuUI/WeaponUpgradeEffect.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/ReplyState.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include "LocalServer.h"
#include "RoadMessages.h"
#include "pb/AchievementProto.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"
#include "support/LocalServerSupport.h"

namespace weapontest {
namespace {

using engine::ui::LayoutLoader;
using td::RequestID;

class WeaponServerTest : public testsupport::LocalServerFixture<dialogtest::DialogTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        RegisterHeroModules();
        RegisterWeaponModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Strengthen, td::UIModule::Hero,
                                td::UIModule::HeroSkill, td::UIModule::Gem,
                                td::UIModule::WeaponUpgrade, td::UIModule::WeaponDecompose}) {
            g_MC().RegisterModule(id, nullptr);
        }
        LocalServerFixture::TearDown();
    }

    /// Logs in, joins, lets `beforeLoads` change the stored account, then loads it.
    void logIn(const std::function<void(long long account)>& beforeLoads = {}) {
        logInAndLoad(beforeLoads, [this] {
            return !model->GetWeaponData().empty() && !model->GetHeroData().empty();
        });
    }
    /// The starter, richer: gold, flasks and book pages, more pieces, the feeding guide done.
    void richerStarter(long long account) {
        auto& roads = server->playerRoads();
        auto detail = localserver::storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame);
        detail.set_gold(300000);
        roads.storeReply(account, RequestID::JoinGame, detail);
        auto pack = localserver::storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack);
        for (auto [item, num] : {std::pair{20009, 5}, {20007, 20}}) {
            korvat::ItemProto* entry = nullptr;
            for (korvat::ItemProto& held : *pack.mutable_itemproto()) {
                entry = held.itemid() == item ? &held : entry;
            }
            if (!entry) {
                entry = pack.add_itemproto();
                entry->set_itemid(item);
            }
            entry->set_num(num);
        }
        roads.storeReply(account, RequestID::GetPack, pack);
        auto weapons = localserver::storedReply<korvat::GetWeaponsResponse>(
            roads, account, RequestID::GetWeapons_req);
        for (auto [id, weaponId, level] : {std::tuple{13, 1001, 1}, {14, 1101, 1}, {15, 1101, 3},
                                           {16, 1001, 5}}) {
            korvat::WeaponProto* piece = weapons.add_weaponproto();
            piece->set_id(id);
            piece->set_weaponid(weaponId);
            piece->set_level(level);
            piece->set_star(1);
            piece->set_hero_id(0);
        }
        roads.storeReply(account, RequestID::GetWeapons_req, weapons);
        auto achievements = localserver::storedReply<korvat::AchieventmentResponse>(
            roads, account, RequestID::Achieventment);
        korvat::AchieventmentProto* guideEnd = achievements.add_achieventmentproto();
        guideEnd->set_id(200);
        guideEnd->set_num(1);
        guideEnd->set_receive(2);
        roads.storeReply(account, RequestID::Achieventment, achievements);
    }

    WeaponDlg* weaponDlg() const {
        for (WeaponDlg* dialog : childrenOf<WeaponDlg>()) {
            if (!dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    void tap(engine::Node& root, const std::string& name, float seconds = 1.f) {
        engine::Node* node = LayoutLoader::find(root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(seconds);
    }
    void tapCell(WeaponDlg& dialog, int row, int column) {
        engine::Node* cell = dialog.GetList()
                                 ->getItem(static_cast<std::size_t>(row - 1))
                                 ->getChildByTag(WeaponDlg::kContentTag)
                                 ->getChildByTag(column);
        ASSERT_NE(cell, nullptr);
        touchNode(*cell);
        run(0.1f);
    }
    WeaponDlg* openPiece(std::int64_t uid) {
        engine::Value data = engine::Value::table();
        data.set("weaponId", uid);
        g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
        run(1.6f);
        return weaponDlg();
    }
};

TEST_F(WeaponServerTest, EveryEquipmentChangeReachesTheServerAndTheNextLogin) {
    logIn([this](long long account) { richerStarter(account); });
    ASSERT_EQ(model->GetHeroData(1)->attackSite, 11);
    model->SetBaseCampLevel(10);  // the equipment dialog opens from camp level 6

    // From the hub's weapon slot: sword 13 in place of sword 11.
    g_MC().OpenModule(td::UIModule::Hero, {}, std::vector<int>{1});
    run(2.5f);
    HeroInfoNewDlg* hub = childrenOf<HeroInfoNewDlg>().at(0);
    tap(*hub, "Button_weapon", 1.6f);
    WeaponDlg* dialog = weaponDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetOpType(), WeaponDlg::OpType::Info);
    tap(*dialog, "Button_replace");
    ASSERT_EQ(dialog->GetCandidates(), (std::vector<std::int64_t>{13, 16}));
    tapCell(*dialog, 1, 2);
    tap(*dialog, "Button_yes_4");
    ASSERT_TRUE(waitFor([&] { return model->GetHeroData(1)->attackSite == 13; }));
    EXPECT_EQ(model->GetWeaponData(11)->hero_id, 0);

    // Feed sword 13 with two flasks and armour 15: 160 + 880 = 1040, level 3 with 190 left.
    tap(*dialog, "Button_back");
    tap(*dialog, "Button_upgrade_1");
    const auto& food = dialog->GetMaterials();
    ASSERT_GE(food.size(), 2u);
    std::size_t armour = 0;
    for (std::size_t i = 0; i < food.size(); ++i) {
        armour = food[i].id == 15 && food[i].type == 2 ? i : armour;
    }
    ASSERT_NE(armour, 0u);
    tapCell(*dialog, 1, 1);
    tapCell(*dialog, 1, 1);
    tapCell(*dialog, static_cast<int>(armour / 3) + 1, static_cast<int>(armour % 3) + 1);
    tap(*dialog, "Button_yes_4", 0.2f);
    ASSERT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);  // armour 15 is of quality 3
    childrenOf<MessageBoxDlg>()[0]->PressButton(0);
    ASSERT_TRUE(waitFor([&] { return model->GetWeaponData(15) == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return model->GetWeaponData(13)->level == 3; }));
    EXPECT_EQ(model->GetWeaponData(13)->exp, 190);
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(20009) == 3; }));
    ASSERT_TRUE(waitFor([&] { return childrenOf<WeaponUpgradeEffect>().empty(); }));
    dialog->close();
    run(0.2f);
    hub->close();
    run(0.2f);

    // Raise idle sword 16 (level 5) to star 2: 2000 gold and 5 pages.
    dialog = openPiece(16);
    ASSERT_NE(dialog, nullptr);
    tap(*dialog, "Button_evo_1");
    tap(*dialog, "Button_yes_4");
    ASSERT_TRUE(waitFor([&] { return model->GetWeaponData(16)->star == 2; }));
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(20007) == 15; }));
    run(5.f);  // the star-up popup goes
    dialog->close();
    run(0.2f);

    // Break idle armour 14 down into 10 pages.
    dialog = openPiece(14);
    ASSERT_NE(dialog, nullptr);
    tap(*dialog, "Button_replace");
    ASSERT_EQ(childrenOf<WeaponDecomposeDlg>().size(), 1u);
    touchNode(*childrenOf<WeaponDecomposeDlg>()[0]->GetConfirm());
    ASSERT_TRUE(waitFor([&] { return model->GetWeaponData(14) == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(20007) == 25; }));
    ASSERT_TRUE(waitFor([&] { return childrenOf<WeaponDecomposeDlg>().empty(); }));
    const int gold = 300000 - 520 - 2000;
    ASSERT_TRUE(waitFor([&] { return model->GetGold() == gold && layer->GetQueueSize() == 0; }));

    // A new login finds all of it.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetHeroData(1)->attackSite, 13);
    EXPECT_EQ(model->GetWeaponData(13)->hero_id, 1);
    EXPECT_EQ(model->GetWeaponData(11)->hero_id, 0);
    EXPECT_EQ(model->GetWeaponData(13)->level, 3);
    EXPECT_EQ(model->GetWeaponData(13)->exp, 190);
    EXPECT_EQ(model->GetWeaponData(15), nullptr);
    EXPECT_EQ(model->GetWeaponData(14), nullptr);
    EXPECT_EQ(model->GetWeaponData(16)->star, 2);
    EXPECT_EQ(model->GetWeaponData(16)->level, 1);
    EXPECT_EQ(model->GetGold(), gold);
    EXPECT_EQ(model->GetItemNum(20009), 3);
    EXPECT_EQ(model->GetItemNum(20007), 25);
}

TEST_F(WeaponServerTest, TheServerRefusesWhatTheRulesRefuse) {
    logIn([this](long long account) { richerStarter(account); });
    const int fail = td::toInt(td::ResponseState::Fail);
    auto rifle = std::make_shared<korvat::EquipWeaponRequest>();
    rifle->set_heroid(1);
    rifle->set_weaponid(12);  // a rifle of career 2 on hero 1000 of career 1
    rifle->set_state(1);
    EXPECT_EQ(stateOf(RequestID::EquipWeapon_req, rifle), fail);
    auto wornFood = std::make_shared<korvat::WeaponStrengRequest>();
    wornFood->set_id(13);
    wornFood->add_weapon_id(11);  // worn by hero 1
    EXPECT_EQ(stateOf(RequestID::WeaponStreng_req, wornFood), fail);
    auto early = std::make_shared<korvat::WeaponStrengRequest>();
    early->set_id(13);  // level 1 of a cap of 5
    EXPECT_EQ(stateOf(RequestID::WeaponStreng_req, early), fail);
    for (auto [id, type] : {std::pair{11, 1}, {14, 2}}) {
        auto breakDown = std::make_shared<korvat::DecomposeRequest>();
        breakDown->set_id(id);
        breakDown->set_num(1);
        breakDown->set_type(type);
        EXPECT_EQ(stateOf(RequestID::Decompose, breakDown), fail) << id;
    }
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetHeroData(1)->attackSite, 11);
    EXPECT_EQ(model->GetWeaponData().size(), 6u);
}

}  // namespace
}  // namespace weapontest
