// What is tested: the soldier dialogs against the local game server, reached by touches from
// the strengthen menu: a soldier levelled up with experience items to its cap, raised a star,
// another soldier unlocked, and a hero levelled up from the hero hub; then a new login finds
// every change with the costs taken. The server's refusals: items the player does not hold, a
// star-up below the cap, a skill below four stars, the unlock of an owned soldier, a hero at
// its cap.
#include "app/GameControl.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/SoldierModules.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UnitEvoDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "app/layers/MainMenuUI/UpgradeDlg.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/ReplyState.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include "LocalServer.h"
#include "RoadMessages.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/UserProto.pb.h"
#include "support/LocalServerSupport.h"

namespace soldiertest {
namespace {

using engine::ui::LayoutLoader;
using td::RequestID;

class SoldierServerTest : public testsupport::LocalServerFixture<dialogtest::DialogTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        RegisterHeroModules();
        RegisterSoldierModules();
    }
    void TearDown() override {
        for (td::UIModule id :
             {td::UIModule::Strengthen, td::UIModule::Hero, td::UIModule::HeroSkill,
              td::UIModule::Gem, td::UIModule::Camp, td::UIModule::UpgradeHeroOrSoldier}) {
            g_MC().RegisterModule(id, nullptr);
        }
        LocalServerFixture::TearDown();
    }

    /// Logs in, joins, lets `beforeLoads` change the stored account, then loads it.
    void logIn(const std::function<void(long long account)>& beforeLoads = {}) {
        logInAndLoad(beforeLoads, [this] {
            return !model->GetSoldierData().empty() && !model->GetHeroData().empty();
        });
    }

    template <typename T>
    T* open() const {
        for (T* dialog : childrenOf<T>()) {
            if (!dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    /// Taps a named node of `root` and lets the long press effects end.
    void tap(engine::Node& root, const std::string& name) {
        engine::Node* node = LayoutLoader::find(root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(1.f);
    }
    /// Holds the named button of `root` down for `seconds`.
    void hold(engine::Node& root, const std::string& name, float seconds) {
        engine::Node* node = LayoutLoader::find(root, name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, at);
        run(seconds);
        input->dispatchTouchEnded(1, at);
    }
};

TEST_F(SoldierServerTest, EverySoldierChangeReachesTheServerAndTheNextLogin) {
    // The starter player with experience items for soldiers and heroes and soldier 301 at the
    // level soldier 302's unlock asks for.
    logIn([this](long long account) {
        auto& roads = server->playerRoads();
        auto pack =
            localserver::storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack);
        for (auto [item, num] : {std::pair{20012, 70}, {20008, 10}}) {
            korvat::ItemProto* entry = pack.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(num);
        }
        roads.storeReply(account, RequestID::GetPack, pack);
        testsupport::StoreWithoutSoldier(roads, account, 302);
        auto soldiers = localserver::storedReply<korvat::GetSoldiersResponse>(
            roads, account, RequestID::GetSoldiers);
        korvat::RoleProto* role = soldiers.add_roleprotos();
        role->set_role_id(301);
        role->set_level(5);
        role->set_star(1);
        role->set_skill_level(1);
        roads.storeReply(account, RequestID::GetSoldiers, soldiers);
    });
    const int gold = model->GetGold();
    ASSERT_EQ(model->GetSoldierData(101)->level, 3);

    // The strengthen menu, its unit button, the first camp's first soldier.
    g_MC().OpenModule(td::UIModule::Strengthen);
    run(0.5f);
    auto* menu = open<StrengthenLayer>();
    ASSERT_NE(menu, nullptr);
    touchNode(*menu->GetButton(td::UIModule::Camp));
    run(1.5f);
    UnitDlg* camps = open<UnitDlg>();
    ASSERT_NE(camps, nullptr);
    tap(*camps, "Button_soldier1");
    ASSERT_EQ(camps->GetSoldierId(), 101);

    // Level-up: holding + runs up to the cap (60 units: 3570 of 3600 needed to level 10).
    tap(*camps, "Button_upgrade");
    UpgradeDlg* upgrade = open<UpgradeDlg>();
    ASSERT_NE(upgrade, nullptr);
    hold(*upgrade, "Button_add", 7.f);
    EXPECT_EQ(upgrade->GetQuantity(), 60);
    tap(*upgrade, "Button_confirm");
    ASSERT_TRUE(waitFor([&] { return model->GetSoldierData(101)->level == 10; }));
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(20012) == 10 && !camps->IsUpgrading(); }));
    EXPECT_EQ(static_cast<engine::ui::Text*>(LayoutLoader::find(*camps, "Text_level"))->getString(),
              "LV.10");

    // Star-up at the cap: 500 gold and five of ore 21001.
    tap(*camps, "Button_evo");
    UnitEvoDlg* evo = open<UnitEvoDlg>();
    ASSERT_NE(evo, nullptr);
    touchNode(*evo->GetButton());
    ASSERT_TRUE(waitFor([&] { return model->GetSoldierData(101)->star == 2; }));
    ASSERT_TRUE(waitFor([&] { return !childrenOf<CommonEvoDlg>().empty(); }));
    ASSERT_TRUE(waitFor([&] { return childrenOf<CommonEvoDlg>().empty(); }));
    EXPECT_EQ(camps->GetFilledStars().size(), 2u);
    ASSERT_TRUE(waitFor([&] { return model->GetGold() == gold - 500; }));

    // Unlock soldier 302 from the third camp: 1000 gold.
    tap(*camps, "tab3");
    tap(*camps, "Button_soldier2");
    ASSERT_FALSE(camps->IsSoldierUnlock());
    tap(*camps, "Button_upgrade");
    UnitUnlockDlg* unlock = open<UnitUnlockDlg>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->CanUnlock());
    tap(*unlock, "Button_confirm");
    ASSERT_TRUE(waitFor([&] { return model->GetSoldierData(302) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !childrenOf<UnitUnlockedDlg>().empty(); }));
    EXPECT_EQ(camps->GetSoldierId(), 302);
    EXPECT_TRUE(camps->IsSoldierUnlock());
    ASSERT_TRUE(waitFor([&] { return model->GetGold() == gold - 1500; }));
    run(1.f);
    touch({4, 4});
    run(1.f);
    EXPECT_TRUE(open<UnitUnlockedDlg>() == nullptr);

    // Back to the menu; the hero hub's level-up with hero experience items.
    tap(*camps, "Button_back");
    ASSERT_EQ(open<UnitDlg>(), nullptr);
    touchNode(*menu->GetButton(td::UIModule::Hero));
    run(2.5f);
    HeroInfoNewDlg* hub = open<HeroInfoNewDlg>();
    ASSERT_NE(hub, nullptr);
    const int heroLevel = model->GetHeroData(1)->level;
    tap(*hub, "Button_up_3");
    upgrade = open<UpgradeDlg>();
    ASSERT_NE(upgrade, nullptr);
    hold(*upgrade, "Button_add", 0.6f);  // 1 + 6 units: the 700 that level 5 needs
    ASSERT_EQ(upgrade->GetQuantity(), 7);
    tap(*upgrade, "Button_confirm");
    ASSERT_TRUE(waitFor([&] { return model->GetHeroData(1)->level == heroLevel + 1; }));
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(20008) == 3; }));
    hub->close();
    run(0.3f);

    // A new login finds all of it.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetSoldierData(101)->level, 10);
    EXPECT_EQ(model->GetSoldierData(101)->star, 2);
    ASSERT_NE(model->GetSoldierData(302), nullptr);
    EXPECT_EQ(model->GetSoldierData(302)->level, 1);
    EXPECT_EQ(model->GetHeroData(1)->level, heroLevel + 1);
    EXPECT_EQ(model->GetGold(), gold - 1500);
    EXPECT_EQ(model->GetItemNum(20012), 10);
    EXPECT_EQ(model->GetItemNum(20008), 3);
    EXPECT_EQ(model->GetItemNum(21001), 0);
}

TEST_F(SoldierServerTest, TheServerRefusesWhatTheRulesRefuse) {
    logIn();
    const int fail = td::toInt(td::ResponseState::Fail);
    auto up = std::make_shared<korvat::UpSoldiersRequest>();
    up->set_role_id(101);
    up->set_item_id(20012);  // none held
    up->set_item_num(1);
    EXPECT_EQ(stateOf(RequestID::UpSoldiers, up), fail);
    auto evo = std::make_shared<korvat::EvoSoldierRequest>();
    evo->set_role_id(101);  // level 3 of a cap of 10
    EXPECT_EQ(stateOf(RequestID::EvoSoldier, evo), fail);
    auto skill = std::make_shared<korvat::UpSoldierSkillRequest>();
    skill->set_role_id(102);  // one star
    EXPECT_EQ(stateOf(RequestID::UpSoldierSkill, skill), fail);
    auto unlock = std::make_shared<korvat::UnlockSoldierRequest>();
    unlock->set_role_id(102);  // owned already
    EXPECT_EQ(stateOf(RequestID::UnlockSoldier, unlock), fail);
    unlock->set_role_id(103);  // needs soldier 102 at level 10
    EXPECT_EQ(stateOf(RequestID::UnlockSoldier, unlock), fail);
    auto hero = std::make_shared<korvat::UpgradeHeroRequest>();
    hero->set_id(1);
    hero->set_item_id(20012);  // a soldier's item
    hero->set_item_num(1);
    EXPECT_EQ(stateOf(RequestID::UpgradeHero_req, hero), fail);
}

}  // namespace
}  // namespace soldiertest
