// The popup queues: one info popup at a time in order of request, records that cannot be shown,
// the refresh requests of weapons and gems, the skill and honour popups, achievement toasts
// 3.35 s apart, be-robbed notices waiting for their dialog, the level-up popup, the popups the
// player model raises, and the timeline of the evolution result.
#include "DialogFixture.h"

#include "app/MyApp.h"
#include "app/data/ClientLinks.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/LevelUpDlg.h"
#include "app/net/MessageFraming.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

using dialogtest::DialogTest;
using engine::ui::LayoutLoader;
using td::ShowInfo;

constexpr const char* kRewardSound = "Sound/UI/get_reward.mp3";
constexpr const char* kAchieveSound = "Sound/UI/achieve.mp3";

// A map holds one count per item id and passes the ids on in ascending order. The last value stays
// 0, as it is the honour rank and means nothing for items.
ShowInfoData items(std::map<int, int> list) {
    return {ShowInfo::Item, std::move(list), 0};
}

// Counts over the whole recording, so the numbers in a test are totals since its start and not
// since the last check.
int played(const uitest::RecordingAudio& audio, const std::string& file) {
    return static_cast<int>(std::count(audio.effectsPlayed.begin(), audio.effectsPlayed.end(), file));
}

std::string textOf(engine::Node& root, const std::string& name) {
    auto* text = LayoutLoader::find<engine::ui::Text>(root, name);
    return text ? text->getString() : "<none>";
}

/// The message ids of a request body, after the session head.
std::vector<int> idsOf(const std::string& body) {
    std::vector<int> ids;
    for (const MessageBlock& block :
         ReplyPackage::Read(std::string_view(body).substr(td::ORI_SESSION.size())).blocks) {
        ids.push_back(block.id);
    }
    return ids;
}

class PopupTest : public DialogTest {
protected:
    // Looks the popups up in the current scene at each call. The pointers are good for as long as
    // the dialogs stay in it, so they are not kept across a dismissal.
    std::vector<InformationDlg*> popups() const { return childrenOf<InformationDlg>(); }
    /// Closes the popup on screen with a touch and lets its shrink run.
    void dismiss() {
        touch({5, 5});
        run(0.35f);
    }
};

TEST_F(PopupTest, InfoPopupsShowOneAtATimeInTheOrderAsked) {
    InformationManager& info = *InformationManager::GetInstance();
    info.ShowInfoDlg(items({{20000, 1}}));
    info.ShowInfoDlg(items({{20001, 2}}));
    info.ShowInfoDlg(items({{20000, 3}}));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0]->getLocalZOrder(), td::toInt(td::ZORDER::Min));
    EXPECT_EQ(played(*audio, kRewardSound), 1);
    // The first record is on screen without a frame having run, and the queue size leaves it out:
    // two of three are waiting.
    EXPECT_EQ(info.GetInfoQueueSize(), 2u);
    // The first and third records are of the same item, so it is the count that proves the order.
    for (const char* count : {"x1", "x2", "x3"}) {
        SCOPED_TRACE(count);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(textOf(*popups()[0], "Text_num"), count);
        run(0.7f);
        dismiss();
    }
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(info.IsShowingInfo());
    EXPECT_EQ(played(*audio, kRewardSound), 3);
    // Each dismissed popup raises both guide events once, hence three of each.
    EXPECT_EQ(dialogEvents.count(td::GUIDE_CONTINUE), 3u);
    EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 3u);
    // The emptied queue must have cleared its showing flag, or this record would wait for a popup
    // that no longer exists.
    info.ShowInfoDlg(items({{20001, 1}}));
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(PopupTest, WeaponsAndGemsAreAskedForAgainAndUnknownIdsLoseOnlyTheirLine) {
    // The unknown 99999 has the highest id and so comes last in the map. The two known ones become
    // Entry_1 and Entry_2, and no third entry is made.
    InformationManager::GetInstance()->ShowInfoDlg(items({{1001, 1}, {80001, 2}, {99999, 1}}));
    ASSERT_EQ(popups().size(), 1u);
    InformationDlg& popup = *popups()[0];
    EXPECT_NE(LayoutLoader::find(popup, "Entry_1"), nullptr);
    EXPECT_NE(LayoutLoader::find(popup, "Entry_2"), nullptr);
    EXPECT_EQ(LayoutLoader::find(popup, "Entry_3"), nullptr);
    frame();
    // Both refresh requests share one post, weapons before gems.
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_EQ(idsOf(http->pending[0].body),
              (std::vector<int>{td::toInt(td::RequestID::GetWeapons_req),
                                td::toInt(td::RequestID::GetGems)}));
    // Entries share the row evenly: 2 entries of 100 on the 410 span.
    EXPECT_FLOAT_EQ(LayoutLoader::find(popup, "Entry_1")->getPositionX(),
                    InformationDlg::EntryX(1, 2, 100));
    // A lone entry stands at 295. Two entries of width 100 are about 203.3 apart: their own width
    // plus a third of the 310 that the span of 410 leaves beside one entry.
    EXPECT_FLOAT_EQ(InformationDlg::EntryX(1, 1, 100), 295);
    EXPECT_FLOAT_EQ(InformationDlg::EntryX(2, 2, 100) - InformationDlg::EntryX(1, 2, 100),
                    100 + 310 / 3.f);
}

TEST_F(PopupTest, ARecordThatCannotBeShownLetsTheNextOneShowAtOnce) {
    InformationManager& info = *InformationManager::GetInstance();
    info.ShowInfoDlg(items({{99999, 1}}));
    EXPECT_TRUE(popups().empty());
    // The flag must not stay set for a record that produced no popup, or the next one would never
    // get its turn.
    EXPECT_FALSE(info.IsShowingInfo());

    info.ShowInfoDlg(items({{20000, 1}}));
    info.ShowInfoDlg(items({{99998, 1}}));
    info.ShowInfoDlg({ShowInfo::Honor, {}, 1});  // the lowest rank is never announced
    info.ShowInfoDlg({ShowInfo::Honor, {}, 2});
    // A single dismissal is enough: the unknown item and rank 1 are passed over in one go, and
    // rank 2 is shown.
    dismiss();
    ASSERT_EQ(popups().size(), 1u);
    InformationDlg& honour = *popups()[0];
    EXPECT_TRUE(LayoutLoader::find(honour, "Image_icon")->isVisible());
    EXPECT_EQ(LayoutLoader::find<engine::ui::ImageView>(honour, "Image_icon")->getTextureFile(),
              "UI/icon/rank/2.png");
    // The name is an engine::Label in this popup, so textOf, which asks for a ui::Text, does not
    // fit here.
    auto* name = dynamic_cast<engine::Label*>(LayoutLoader::find(honour, "Text_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), g_LM().getBy("rank2"));
    EXPECT_EQ(info.GetInfoQueueSize(), 0u);
}

TEST_F(PopupTest, ASkillPopupOffersTheWayToTheHerosSkills) {
    // The way to the heroes opens a module, so one has to be registered before the button is
    // touched.
    registerModule(td::UIModule::Hero);
    InformationManager::GetInstance()->ShowInfoDlg({ShowInfo::Skill, {{1, 1}}, 0});
    ASSERT_EQ(popups().size(), 1u);
    auto* go = LayoutLoader::find<engine::ui::Button>(*popups()[0], "Button_go");
    ASSERT_TRUE(go && go->isVisible());
    EXPECT_EQ(textOf(*popups()[0], "Text_num"), "");
    run(0.7f);
    touchNode(*go);
    // The pack is closed first, before the hero module opens, so this has to be the first event
    // raised.
    EXPECT_EQ(dialogEvents.raised.front(),
              std::make_pair(std::string("CLOSE_MODULE"), std::to_string(td::toInt(td::UIModule::Pack))));
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{td::UIModule::Hero});
    auto* hero = dynamic_cast<BaseDlg*>(scene->getChildren().back().get());
    ASSERT_NE(hero, nullptr);
    // Sub-index 2 is handed to the hero dialog so that it opens at the skills and not at its first
    // page.
    EXPECT_EQ(hero->GetEnterSubIndex(), std::vector<int>{2});
    // Leaving through this button must not let the guide go on, unlike the plain dismissal, which
    // raises the event.
    EXPECT_EQ(dialogEvents.count(td::GUIDE_CONTINUE), 0u);
    run(0.35f);
    EXPECT_TRUE(popups().empty());
}

TEST_F(PopupTest, AchievementToastsFollowEachOther335SecondsApart) {
    InformationManager& info = *InformationManager::GetInstance();
    info.addAchievementText(1);
    info.addAchievementText(2);
    info.addAchievementText(424242);  // no record: skipped, the queue goes on
    info.addAchievementText(1);
    auto toasts = [&] {
        std::size_t n = 0;
        for (const auto& child : scene->getChildren()) {
            // The comparison adds 0 or 1, so the sum is the number of toasts in the scene,
            // including those still fading behind a newer one.
            n += child->getName() == "AchieveToast";
        }
        return n;
    };
    EXPECT_EQ(toasts(), 1u);
    EXPECT_EQ(played(*audio, kAchieveSound), 1);
    // Just short of 3.35 s the second toast is still waiting; 0.1 s later both are in the scene,
    // so a toast lives longer than the gap between two.
    run(3.3f);
    EXPECT_EQ(toasts(), 1u);
    run(0.1f);
    EXPECT_EQ(toasts(), 2u);
    EXPECT_EQ(played(*audio, kAchieveSound), 2);
    // 6.75 s have passed, just over two gaps of 3.35 s. The third sound is due by now because the
    // unknown record used up no gap of its own.
    run(3.35f);
    EXPECT_EQ(played(*audio, kAchieveSound), 3);
    run(4.1f);
    EXPECT_EQ(toasts(), 0u);
    EXPECT_FALSE(info.IsShowingAchieve());
}

TEST_F(PopupTest, BeRobbedNoticesWaitForTheirDialogAndAreNeverLost) {
    InformationManager& info = *InformationManager::GetInstance();
    std::vector<std::string> shown;
    info.ShowBeRobed({"first", 20001, 5, "r1"});
    info.ShowBeRobed({"second", 20001, std::nullopt, ""});
    // Without a presenter nothing counts as shown, so both notices are still in the queue.
    EXPECT_EQ(info.GetBeRobQueueSize(), 2u);
    // Setting the presenter delivers the first waiting notice at once, and just that one; the next
    // needs OnShowDone.
    info.SetBeRobedPresenter([&](const BeRobedMsg& notice) { shown.push_back(notice.name); });
    EXPECT_EQ(shown, std::vector<std::string>{"first"});
    info.ShowBeRobed({"third", 20001, 1, "r3"});
    // Each call ends the notice on show and brings up the next: "second" was queued before
    // "third", so it comes first.
    info.OnShowDone(ShowInfo::BeRobed);
    info.OnShowDone(ShowInfo::BeRobed);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
    info.OnShowDone(ShowInfo::BeRobed);
    EXPECT_FALSE(info.IsShowingBeRob());
    // A finished level-up belongs to no queue of this kind and must leave the idle state alone, so
    // the fourth notice is shown immediately.
    info.OnShowDone(ShowInfo::LevelUp);  // no family
    info.ShowBeRobed({"fourth", 20001, 1, ""});
    EXPECT_EQ(shown.back(), "fourth");
}

TEST_F(PopupTest, TheLevelUpPopupShowsItsGainsAndIsDismissedOnce) {
    model->SetBaseCampLevel(2);
    int dismissed = 0;
    InformationManager::GetInstance()->ShowLevelUp([&] { ++dismissed; });
    auto* popup = dynamic_cast<LevelUpDlg*>(scene->getChildByTag(td::toInt(td::ZORDER::Info)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), td::toInt(td::ZORDER::Info));
    EXPECT_FALSE(LayoutLoader::find(*popup, "Panel_bg")->isVisible());
    // The popup ignores touches until its panel appears, between 0.45 s and 0.55 s. The first
    // touch falls before that and must not dismiss it.
    run(0.45f);
    touch({568, 320});
    EXPECT_EQ(dismissed, 0);
    run(0.1f);
    EXPECT_TRUE(LayoutLoader::find(*popup, "Panel_bg")->isVisible());
    EXPECT_EQ(textOf(*popup, "Text_num1"), "+300");  // base hit points 2300 -> 2600
    EXPECT_EQ(textOf(*popup, "Text_num2"), "+2");    // stamina cap 62 -> 64
    EXPECT_EQ(textOf(*popup, "Text_num3"), "+30");
    EXPECT_EQ(textOf(*popup, "Text_num4"), "+8");
    EXPECT_EQ(textOf(*popup, "Text_4"), g_LM().getBy("a00165") + ":");
    touch({568, 320});
    EXPECT_EQ(dismissed, 1);
    // The popup is gone in the same moment as the touch, with no shrink to wait for. Shown
    // directly like this, it raises no GUIDE_FINISHED either.
    EXPECT_EQ(scene->getChildByTag(td::toInt(td::ZORDER::Info)), nullptr);
    EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 0u);

    // A level-up record of the info queue lets the queue go on when it is dismissed.
    InformationManager& info = *InformationManager::GetInstance();
    info.ShowInfoDlg({ShowInfo::LevelUp, {}, 0});
    info.ShowInfoDlg(items({{20000, 1}}));
    // Long enough for the panel to be up, so that the touch counts. popups() does not see the
    // level-up dialog, so the one found afterwards is the waiting item.
    run(0.6f);
    touch({568, 320});
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(PopupTest, APopupGoneWithItsSceneHandsTheNextToTheSceneThatFollows) {
    InformationManager& info = *InformationManager::GetInstance();
    info.ShowInfoDlg(items({{20000, 1}}));
    info.ShowInfoDlg(items({{20001, 1}}));
    info.ShowInfoDlg(items({{20000, 2}}));
    auto next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The new scene takes over in the main loop and not in the call, so frames have to run before
    // it can be examined.
    run(2.f / 60);
    // The fixture's pointer has to follow, because popups() searches the scene it names.
    scene = next.get();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(textOf(*popups()[0], "Text_num"), "x1");
    // The first two records both read "x1". One record left in the queue shows that this is the
    // second and not the first again.
    EXPECT_EQ(info.GetInfoQueueSize(), 1u);
}

TEST_F(PopupTest, ANewHonourRankFromTheServerAsksForItsPopup) {
    std::vector<int> ranks;
    ClientLinks::Get().showHonorPopup = [&](int rank) { ranks.push_back(rank); };
    korvat::UpgradeResponse update;
    // Crosses 200 in whichever direction the starting player allows: from below it goes to 250 and
    // rank 2, otherwise to 0 and rank 1.
    update.set_reputation(model->GetReputation() < 200 ? 250 : 0);  // across the rank-2 line
    deliver(td::RequestID::UpdateUser_req, update);
    ASSERT_EQ(ranks.size(), 1u);
    // Read after the delivery, so the expected rank follows from the new reputation.
    EXPECT_EQ(ranks[0], model->GetReputation() >= 200 ? 2 : 1);
    deliver(td::RequestID::UpdateUser_req, update);
    EXPECT_EQ(ranks.size(), 1u) << "the same rank again: no popup";
    // The link refers to the local list of ranks, so it is cleared before that list goes out of
    // scope.
    ClientLinks::Get() = {};
}

TEST_F(PopupTest, ThePlayerModelsRewardAndHonourPopupsGoThroughTheQueue) {
    // Installs the links that the next two lines call. Both lead into the same queue, so the
    // honour popup is shown and the item waits behind it.
    MyApp::RunStartupSteps();
    ClientLinks::Get().showHonorPopup(2);
    ClientLinks::Get().showItemPopup({{20000, 4}});
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_TRUE(LayoutLoader::find(*popups()[0], "Image_icon")->isVisible());
    EXPECT_EQ(InformationManager::GetInstance()->GetInfoQueueSize(), 1u);
    ClientLinks::Get() = {};
}

struct EvoFixture : PopupTest {
    /// Runs to `t` seconds after the stars were laid out (0.35 s after entering), to the frame;
    /// the checks keep two frames from each moment.
    void at(float t) {
        // Counts whole frames from the popup's start, so rounding does not add up over many calls.
        // With 0.35 s of zoom, at(0.04f) stops after 24 frames, the first at or past 0.39 s. A
        // moment already passed runs nothing.
        while (static_cast<float>(frames) / 60.f < CommonEvoDlg::kZoomTime + t) {
            engine::Director::getInstance()->mainLoop(1.f / 60.f);
            ++frames;
        }
    }
    bool full(const engine::Sprite& slot) {
        // Compares textures and not file names, which relies on the cache returning the same
        // texture for the same file.
        return slot.getTexture() ==
               engine::TextureCache::getInstance().addImage(CommonEvoDlg::kFullStar);
    }
    // While a star grows it is a child of its slot; the slot's own texture changes when the growth
    // is over.
    bool growing(const engine::Sprite& slot) { return slot.getChildByName("Star_full") != nullptr; }
    int frames = 0;
};

TEST_F(EvoFixture, TheEvolutionResultFillsItsStarsThenSendsItsEventAndCloses) {
    int evolved = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::HERO_EVO), [&](engine::EventCustom&) { ++evolved; });
    HeroData hero;
    // Quality gives the number of slots, five, and star the number filled, three. The first two
    // were held before and the third is the new one.
    hero.quality = 5;
    hero.star = 3;
    hero.heroInfo.head = "UI/icon/head/1000";
    auto popup = CommonEvoDlg::create({hero, std::string(td::HERO_EVO)});
    td::popView(popup, false);
    EXPECT_FALSE(popup->GetIcon()->isVisible());
    EXPECT_FLOAT_EQ(popup->GetIcon()->getScale(), 3);
    at(-0.04f);
    // The slots do not exist until the icon has finished zooming from scale 3 to 1.2.
    EXPECT_TRUE(popup->GetSlots().empty());
    at(0.04f);
    ASSERT_EQ(popup->GetSlots().size(), 5u);
    EXPECT_NEAR(popup->GetIcon()->getScale(), 1.2f, 1e-3);
    const auto& slots = popup->GetSlots();
    EXPECT_NEAR(slots[1]->getPositionX() - slots[0]->getPositionX(),
                32 + slots[0]->getContentSize().width, 1e-3);
    // The held stars start 0.2 s apart, at 0.2 and 0.4. The new one starts at 0.6 and is full at
    // about 1.3, and the popup closes at 3.1.
    at(0.16f);
    EXPECT_FALSE(growing(*slots[0]));
    at(0.24f);
    EXPECT_TRUE(growing(*slots[0]));
    EXPECT_FALSE(growing(*slots[1]));
    at(0.44f);
    EXPECT_TRUE(full(*slots[0]));
    EXPECT_TRUE(growing(*slots[1]));
    at(0.56f);
    // The new star has an animation of its own, so children are counted here instead of asking for
    // the growing star by name.
    EXPECT_EQ(slots[2]->getChildrenCount(), 0u);
    at(0.64f);
    EXPECT_EQ(slots[2]->getChildrenCount(), 1u) << "the new star's animation";
    EXPECT_FALSE(full(*slots[2]));
    at(1.26f);
    EXPECT_FALSE(full(*slots[2]));
    at(1.34f);
    EXPECT_TRUE(full(*slots[2]));
    EXPECT_FALSE(full(*slots[3]) || growing(*slots[3]) || full(*slots[4]) || growing(*slots[4]));
    at(3.06f);
    // Event and removal belong to the same moment: neither has happened at 3.06 and both have at
    // 3.14.
    EXPECT_EQ(evolved, 0);
    EXPECT_EQ(popup->getParent(), scene);
    at(3.14f);
    EXPECT_EQ(evolved, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(EvoFixture, EveryEvolutionResultClosesEvenWithStarsOutsideItsQuality) {
    struct Case {
        const char* what;
        int quality;
        int star;
        float closesAt;  ///< after the stars are laid out
    };
    // Closing takes 0.2 s per filled slot plus 2.5 s. Star 4 on quality 2 fills just the two slots
    // there are, so 0.4 + 2.5, and star 0 goes straight to the 2.5.
    const Case cases[] = {
        {"weapon star 1", 3, 1, 0.2f + 2.5f},
        {"star 0", 4, 0, 2.5f},
        {"star above the quality", 2, 4, 0.4f + 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponData weapon;
        weapon.weaponId = 1001;
        weapon.weaponInfo.quality = c.quality;
        weapon.star = c.star;
        // With no event name the popup still has to close by itself.
        auto popup = CommonEvoDlg::create({weapon, std::nullopt});
        td::popView(popup, false);
        // Each popup has its own timeline, so the frame count starts again once the new one has
        // entered.
        frames = 0;
        at(c.closesAt - 0.04f);
        EXPECT_EQ(popup->getParent(), scene);
        at(c.closesAt + 0.04f);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

}  // namespace
