// What is tested: the forced tutorial's soldier group as a player follows it against the local
// game server: from a home screen's first bottom button over the real strengthen menu, the
// soldier camps (the third camp's tab, its second soldier, the level-up button of that locked
// soldier) and the unlock dialog's confirm, through both speeches and both back buttons. The
// group ends with soldier 302 owned and its gold spent, and a new login finds it.
#include "app/GameControl.h"
#include "app/guide/GuideFixture.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/SoldierModules.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "app/net/InfoRequestBridge.h"
#include "engine/ui/LayoutLoader.h"

#include "LocalServer.h"
#include "RoadMessages.h"
#include "pb/RoleProto.pb.h"
#include "pb/UserProto.pb.h"
#include "support/LocalServerSupport.h"

namespace soldiertest {
namespace {

using engine::ui::LayoutLoader;
using td::RequestID;

class SoldierGuideTest : public testsupport::LocalServerFixture<guidetest::GuideTest> {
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

    void logIn(const std::function<void(long long account)>& beforeLoads = {}) {
        logInAndLoad(beforeLoads, [this] { return !model->GetSoldierData().empty(); });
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
    /// Touches the named node of `root` (as the pointer asks) and lets the effects end.
    void tap(engine::Node& root, const std::string& name, float after = 1.f) {
        engine::Node* node = LayoutLoader::find(root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(after);
    }
    /// The guide's step index once it has moved on from `index`.
    bool stepPast(int index) {
        return waitFor([&] {
            return guide()->GetCurGuideIdx().value_or(99) > index || !guide()->IsGuiding();
        });
    }
    /// A speech box: one touch shows the whole text, the next one ends it.
    void readSpeech() {
        ASSERT_TRUE(waitFor([&] { return shown<GuideSpeakLayer>() != nullptr; }));
        run(1.5f);
        touch({568, 320});
        run(0.2f);
        touch({568, 320});
        run(1.f);
    }
};

TEST_F(SoldierGuideTest, TheSoldierGroupUnlocksSoldier302ByTouchesAndANewLoginFindsIt) {
    // The account as the tutorial finds it at this group: soldier 301 at level 5.
    logIn([this](long long account) {
        auto& roads = server->playerRoads();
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
    testsupport::SetForcedTutorialOver(false);
    const int gold = model->GetGold();
    ASSERT_EQ(model->GetSoldierData(302), nullptr);

    // The home screen's first bottom button opens the strengthen menu.
    guidetest::FixtureScreen* home = openScreen(td::UIModule::MainMenu, {"Button_1"});
    GuideManager::H_StartGuideGroup(3);
    ASSERT_TRUE(guide()->IsGuiding());
    run(0.5f);
    ASSERT_EQ(g_MC().GetOnlyEnableName(), "Button_1");
    touchNode(*home->button("Button_1"));
    ASSERT_EQ(home->taps.size(), 1u);
    g_MC().OpenModule(td::UIModule::Strengthen);
    ASSERT_TRUE(stepPast(0));
    run(0.5f);
    auto* menu = open<StrengthenLayer>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(g_MC().GetOnlyEnableName(), "Button_unit");

    // The unit button opens the camps; a speech; the third camp's tab and its second soldier.
    tap(*menu, "Button_unit", 0.2f);
    UnitDlg* camps = open<UnitDlg>();
    ASSERT_NE(camps, nullptr);
    readSpeech();
    ASSERT_TRUE(waitFor([&] { return camps->IsReady() && g_MC().GetOnlyEnableName() == "tab3"; }));
    tap(*camps, "tab3");
    EXPECT_EQ(camps->GetCampIndex(), 3);
    ASSERT_TRUE(waitFor([&] { return g_MC().GetOnlyEnableName() == "Button_soldier2"; }));
    tap(*camps, "Button_soldier2");
    EXPECT_EQ(camps->GetSoldierId(), 302);
    ASSERT_TRUE(waitFor([&] { return g_MC().GetOnlyEnableName() == "Button_upgrade"; }));
    tap(*camps, "Button_upgrade");
    UnitUnlockDlg* unlock = open<UnitUnlockDlg>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(waitFor([&] { return g_MC().GetOnlyEnableName() == "Button_confirm"; }));
    tap(*unlock, "Button_confirm");
    ASSERT_TRUE(waitFor([&] { return model->GetSoldierData(302) != nullptr; }));

    // The second speech, then both back buttons (the showcase takes the first touch; while it
    // covers the camps' back button the pointer holds nothing).
    readSpeech();
    ASSERT_TRUE(waitFor([&] { return guide()->GetCurGuideIdx().value_or(0) >= 9; }));
    for (int i = 0; i < 3 && open<UnitDlg>(); ++i) {
        tap(*camps, "Button_back");
    }
    ASSERT_EQ(open<UnitDlg>(), nullptr);
    ASSERT_TRUE(waitFor([&] { return g_MC().GetOnlyEnableName() == "Button_back"; }));
    tap(*menu, "Button_back");
    EXPECT_EQ(open<StrengthenLayer>(), nullptr);
    EXPECT_FALSE(guide()->IsGuiding());
    EXPECT_EQ(guideEvents.back(), "end 3");
    ASSERT_TRUE(waitFor([&] { return model->GetGold() == gold - 1000; }));

    // A new login finds the soldier.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    ASSERT_NE(model->GetSoldierData(302), nullptr);
    EXPECT_EQ(model->GetSoldierData(302)->level, 1);
    EXPECT_EQ(model->GetGold(), gold - 1000);
}

}  // namespace
}  // namespace soldiertest
