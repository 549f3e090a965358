// What is tested: the hero dialogs against the local game server, by touches: a hero unlocked,
// another hero raised a star, a skill's holes filled and the skill evolved, a gem socketed, a
// hero card bought and the line-up changed; then a new login finds every change, with the
// costs taken. The server's refusals: a second unlock of an owned hero, a skill book the player
// does not hold, a gem in a socket of the other kind.
#include "app/GameControl.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/GemDlg.h"
#include "app/layers/MainMenuUI/HeroBuyDlg.h"
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"
#include "app/layers/MainMenuUI/HeroEvoDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/ReplyState.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include "LocalServer.h"
#include "RoadMessages.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "support/LocalServerSupport.h"

namespace herotest {
namespace {

using engine::ui::LayoutLoader;
using td::RequestID;

class HeroServerTest : public testsupport::LocalServerFixture<dialogtest::DialogTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        RegisterHeroModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Strengthen, td::UIModule::Hero,
                                td::UIModule::HeroSkill, td::UIModule::Gem}) {
            g_MC().RegisterModule(id, nullptr);
        }
        LocalServerFixture::TearDown();
    }

    /// Logs in, joins, lets `beforeLoads` change the stored account, then loads it.
    void logIn(const std::function<void(long long account)>& beforeLoads = {}) {
        logInAndLoad(beforeLoads, [this] { return !model->GetHeroData().empty(); });
    }

    HeroInfoNewDlg* hub() const {
        for (HeroInfoNewDlg* dialog : childrenOf<HeroInfoNewDlg>()) {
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
    std::int64_t uidOf(int hid) const {
        for (const auto& [uid, hero] : model->GetHeroData()) {
            if (hero.hid == hid) {
                return uid;
            }
        }
        return 0;
    }
    /// The hub's list entry of a hero.
    std::size_t entryOf(int hid) const {
        const auto& entries = hub()->GetHeroEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].hid == hid) {
                return i;
            }
        }
        return entries.size();
    }
    void openHubOn(int hid, int tab) {
        g_MC().OpenModule(td::UIModule::Hero, {}, std::vector<int>{tab});
        run(2.5f);
        ASSERT_NE(hub(), nullptr);
        hub()->SetHeroItemSelect(entryOf(hid));
    }
    void closeHub() {
        if (HeroInfoNewDlg* open = hub()) {
            open->close();
        }
        run(0.2f);
    }
};

TEST_F(HeroServerTest, EveryHeroChangeReachesTheServerAndTheNextLogin) {
    // The starter player, richer: hero 1000 at its first cap, gold, ore, hero cards and books.
    logIn([this](long long account) {
        auto& roads = server->playerRoads();
        auto detail =
            localserver::storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame);
        detail.set_gold(300000);
        roads.storeReply(account, RequestID::JoinGame, detail);
        auto pack =
            localserver::storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack);
        for (auto [item, num] : {std::pair{20003, 20}, {60002, 30}, {22010, 2}}) {
            korvat::ItemProto* entry = pack.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(num);
        }
        roads.storeReply(account, RequestID::GetPack, pack);
        auto heroes = localserver::storedReply<korvat::GetHerosResponse>(roads, account,
                                                                         RequestID::GetHeros_req);
        heroes.mutable_heroprotos(0)->set_level(10);
        roads.storeReply(account, RequestID::GetHeros_req, heroes);
    });
    ASSERT_EQ(model->GetHeroData(1)->level, 10);
    const int gold = 300000;  // as stored; the wallet the join brought was the starter's

    // Unlock hero 1200 from the hub.
    openHubOn(1200, 1);
    tap(*hub(), "Button_up_3");
    ASSERT_EQ(childrenOf<HeroUnlockDlg>().size(), 1u);
    tap(*childrenOf<HeroUnlockDlg>()[0], "Button_confirm");
    ASSERT_TRUE(waitFor([&] { return uidOf(1200) != 0 && hub() && hub()->IsReady(); }));
    const std::int64_t corwin = uidOf(1200);
    const HeroData* unlocked = model->GetHeroData(corwin);
    EXPECT_EQ(unlocked->level, 1);
    EXPECT_NE(unlocked->activeSkill[0], 0);
    EXPECT_EQ(model->GetSkillLib().at(unlocked->activeSkill[0]).skill_id, 4012);
    ASSERT_TRUE(waitFor([&] { return model->GetItemNum(60002) == 0; }));

    // Raise hero 1000 a star.
    hub()->SetHeroItemSelect(entryOf(1000));
    tap(*hub(), "Button_evo_1");
    ASSERT_EQ(childrenOf<HeroEvoDlg>().size(), 1u);
    touchNode(*childrenOf<HeroEvoDlg>()[0]->GetButton());
    ASSERT_TRUE(waitFor([&] { return model->GetHeroData(1)->star == 2; }));
    ASSERT_TRUE(waitFor([&] {
        return model->GetGold() == gold - 1000 && childrenOf<HeroEvoDlg>().empty() &&
               childrenOf<CommonEvoDlg>().empty();
    }));

    // Fill both holes of Corwin's first active skill, then evolve it.
    hub()->SetHeroItemSelect(entryOf(1200));
    touchNode(*LayoutLoader::find(*hub(), "Tab_skill"));
    tap(*hub(), "Button_skill4");
    ASSERT_EQ(childrenOf<HeroEquipSkillDlg>().size(), 1u);
    HeroEquipSkillDlg* skill = childrenOf<HeroEquipSkillDlg>()[0];
    run(2.f);
    const std::int64_t skillUid = skill->GetSkillUid();
    for (int filled = 1; filled <= 2; ++filled) {
        ASSERT_NE(skill->GetTappableHole(), nullptr) << filled;
        touchNode(*skill->GetTappableHole());
        touchNode(*childrenOf<PickItemUI>().at(0)->GetBubble());
        ASSERT_TRUE(waitFor([&] {
            return model->GetSkillLib().at(skillUid).curNeed == filled && !skill->IsFilling();
        }));
    }
    tap(*skill, "Button_evo_3");
    ASSERT_TRUE(waitFor([&] { return model->GetSkillLib().at(skillUid).star == 2; }));
    ASSERT_TRUE(waitFor([&] { return childrenOf<CommonEvoDlg>().empty(); }));
    skill->close();
    run(0.3f);

    // Socket an idle weapon gem (80001) into hero 1000's first socket, where 80002 was.
    hub()->SetHeroItemSelect(entryOf(1000));
    touchNode(*LayoutLoader::find(*hub(), "Tab_gem"));
    tap(*hub(), "Button_gem1");
    ASSERT_EQ(childrenOf<GemDlg>().size(), 1u);
    GemDlg* gems = childrenOf<GemDlg>()[0];
    run(1.f);
    touchNode(*gems->GetReplace());
    run(1.f);
    ASSERT_TRUE(gems->IsListView());
    touchNode(*gems->GetList()->getItem(0)->getChildByName("cell2"));
    ASSERT_EQ(gems->GetCandidate(), 80001);
    touchNode(*gems->GetConfirm());
    ASSERT_TRUE(waitFor([&] {
        const GemData* worn = model->GetGemData(model->GetHeroData(1)->gems[0]);
        return worn && worn->gemstoneId == 80001;
    }));
    gems->close();

    // Corwin joins the line-up; closing the hub sends it.
    hub()->SetHeroItemSelect(entryOf(1200));
    tap(*hub(), "Button_fight");
    closeHub();

    // Buy hero 1300's card with gold.
    auto offer = HeroBuyDlg::create(1300);
    td::popView(offer, false);
    run(0.1f);
    touchNode(*offer->GetBuyButton());
    ASSERT_TRUE(waitFor([&] { return uidOf(1300) != 0 && offer->getParent() == nullptr; }));
    const int goldLeft = gold - 1000 - 200000;
    ASSERT_TRUE(
        waitFor([&] { return model->GetGold() == goldLeft && layer->GetQueueSize() == 0; }));

    // A new login finds all of it.
    closeHub();
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetHeroData().size(), 4u);
    EXPECT_EQ(model->GetHeroData(1)->star, 2);
    EXPECT_EQ(model->GetHeroData(1)->battle, 1);
    EXPECT_EQ(model->GetHeroData(uidOf(1200))->battle, 2);
    EXPECT_EQ(model->GetGemData(model->GetHeroData(1)->gems[0])->gemstoneId, 80001);
    EXPECT_EQ(model->GetGemData(23)->hero_id, 0);
    EXPECT_EQ(model->GetSkillLib().at(skillUid).star, 2);
    EXPECT_EQ(model->GetSkillLib().at(skillUid).curNeed.value_or(0), 0);
    EXPECT_EQ(model->GetGold(), goldLeft);
    EXPECT_EQ(model->GetItemNum(20003), 10);
    EXPECT_EQ(model->GetItemNum(60002), 0);
    EXPECT_EQ(model->GetItemNum(22010), 0);
}

TEST_F(HeroServerTest, TheServerRefusesWhatTheRulesRefuse) {
    logIn();
    const int fail = td::toInt(td::ResponseState::Fail);
    auto unlock = std::make_shared<korvat::UnlockHeroRequest>();
    unlock->set_hid(1100);  // owned already
    EXPECT_EQ(stateOf(RequestID::UnlockHero, unlock), fail);
    auto fill = std::make_shared<korvat::UpHeroSkillRequest>();
    fill->set_id(31);  // skill 2050 needs book 22001, which the starter lacks
    korvat::ItemNumProto* book = fill->add_itemproto();
    book->set_item_id(22001);
    book->set_item_num(1);
    EXPECT_EQ(stateOf(RequestID::UpHeroSkill, fill), fail);
    auto gem = std::make_shared<korvat::EquipGemRequest>();
    gem->set_hero_id(1);
    gem->set_id(21);  // a weapon gem
    gem->set_type(1);
    gem->set_index(2);  // an armour socket (and closed at level 5)
    EXPECT_EQ(stateOf(RequestID::EquipGem, gem), fail);
    auto star = std::make_shared<korvat::EvoHeroRequest>();
    star->set_id(1);  // level 5 of a cap of 10
    EXPECT_EQ(stateOf(RequestID::EvoHero_req, star), fail);
}

}  // namespace
}  // namespace herotest
