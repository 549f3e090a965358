// What is tested: the hero controls of the battle HUD. The portrait button (taps that give and
// take the hero's focus, the disabled look that lets touches through, the revive shade on its
// own clock), the switch menu (its entries' indices with three heroes, the rise, the window in
// which an outside tap is only swallowed, the aim it ends), the skill buttons (the cool-down
// label and the ready flash, the nesting enable counter, the aim with its spot rules and hint,
// the cast's lock of every button for the banner's 2.9 s at both speeds, a cast with no living
// hero, the clear offer on a cooling skill), the cast report that the local server counts, the
// runner's automatic player casting and switching heroes by touches, and the controls drawn to
// build/.../hero-controls/NAME.png to be looked at.
#include "HudFixture.h"

#include "app/actor/Hero.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/ChangeHeroMenu.h"
#include "app/layers/battle/HeroButton.h"
#include "app/layers/battle/MagicBannerLayer.h"
#include "app/layers/battle/SkillButton.h"
#include "app/net/MessageFraming.h"
#include "app/net/ReplyState.h"
#include "app/net/NetTestSupport.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"
#include "pb/AchievementProto.pb.h"
#include "support/LocalServerSupport.h"
#include "support/TestSupport.h"

#include "AutoPlayer.h"
#include "RoadMessages.h"
#include "TouchInjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace hudtest {
namespace {

constexpr int kAimed = 4001;   // FixedMagic, 10 s
constexpr int kAtOnce = 4002;  // RandomMagic, 8 s
constexpr int kTower = 2078;   // the summoned tower, aimed

class HeroControlsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
        // The hero at level 15 has both active slots: the aimed skill and the one at once.
        korvat::HeroProto hero;
        hero.set_id(1);
        hero.set_hid(1001);
        hero.set_level(15);
        hero.set_star(1);
        hero.set_battle(1);
        hero.add_activeskill(kAimed);
        hero.add_activeskill(kAtOnce);
        UserDataManager::GetInstance()->UpdateHeroData(hero);
        auto fake = std::make_unique<nettest::FakeHttpClient>();
        http = fake.get();
        engine::HttpClient::setInstance(std::move(fake));
        TDHttpRequest::resetInstance();
        record(std::string(td::ENABLE_SKILL_BTN));
    }
    void TearDown() override {
        TDHttpRequest::resetInstance();
        engine::HttpClient::setInstance(nullptr);
        director->getScheduler()->setTimeScale(1);
        HudTest::TearDown();
    }

    /// Heroes 1002 and 1003 join the line-up at 2 and 3, each with the skill that goes at once.
    void threeHeroes() {
        for (int n : {2, 3}) {
            korvat::HeroProto hero;
            hero.set_id(n);
            hero.set_hid(1000 + n);
            hero.set_level(5);
            hero.set_star(1);
            hero.set_battle(n);
            hero.add_activeskill(kAtOnce);
            UserDataManager::GetInstance()->UpdateHeroData(hero);
        }
    }

    SkillButton* button(BattleUILayer* layer, int skillId) const {
        for (const auto& [slot, made] : layer->GetSkillButtons()) {
            if (made->GetSkillId() == skillId) {
                return made.get();
            }
        }
        ADD_FAILURE() << "no button for skill " << skillId;
        return nullptr;
    }
    SkillBase* skill(int skillId) const {
        Hero* hero = battle()->GetCurHero();
        return hero ? hero->GetSkillManager()->GetSkill(skillId) : nullptr;
    }
    /// Seconds left on the skill's cool-down, shown at the next frame.
    void leave(int skillId, double left) {
        SkillBase* cast = skill(skillId);
        ASSERT_NE(cast, nullptr);
        cast->SetCDTime(cast->GetCD() - left);
        frameOnce();
    }
    MagicBannerLayer* banner(BattleUILayer* layer) const {
        for (const auto& child : layer->getChildren()) {
            if (auto* found = dynamic_cast<MagicBannerLayer*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    bool boxShown() const {
        for (const auto& child : director->getRunningScene()->getChildren()) {
            if (dynamic_cast<MessageBoxDlg*>(child.get())) {
                return true;
            }
        }
        return false;
    }
    /// The kinds of the cast reports posted so far.
    std::vector<int> reports() const {
        std::vector<int> kinds;
        for (const engine::HttpRequest& request : http->pending) {
            const std::string_view body = request.body;
            const std::string_view blocks =
                body.size() >= td::ORI_SESSION.size() ? body.substr(td::ORI_SESSION.size()) : body;
            for (const MessageBlock& block : ReplyPackage::Read(blocks).blocks) {
                if (td::RequestID(block.id) == td::RequestID::UpAchieventment) {
                    korvat::AddByTypeRequest report;
                    report.ParseFromArray(block.body.data(), int(block.body.size()));
                    kinds.push_back(report.type());
                }
            }
        }
        return kinds;
    }
    /// Touches that reach the running scene itself (nothing above took them).
    void watchGround() {
        auto ground = engine::EventListenerTouchOneByOne::create();
        ground->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
        ground->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { ++groundTaps; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            ground, director->getRunningScene());
    }
    void tapMap(engine::Vec2 mapPoint) {
        runner::TouchInjector touches;
        ASSERT_TRUE(touches.TapMap(mapPoint));
    }
    std::vector<std::string> enables() { return received[std::string(td::ENABLE_SKILL_BTN)]; }

    nettest::FakeHttpClient* http = nullptr;
    int groundTaps = 0;
};

// ---- the portrait button ---------------------------------------------------------------------

TEST_F(HeroControlsTest, PortraitTapsGiveAndTakeTheHerosFocusWhileTheButtonIsEnabled) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    HeroButton* portrait = layer->GetHeroButton();
    ASSERT_NE(portrait, nullptr);
    Hero* hero = battle()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(portrait->IsSelected());
    EXPECT_FALSE(portrait->GetDeadMark()->isVisible());
    watchGround();
    // The hero placed on the field holds the focus; each tap turns it over.
    ASSERT_TRUE(hero->GetActiveMove());
    for (bool focused : {false, true, false, true}) {
        touchNode(*portrait);
        EXPECT_EQ(hero->GetActiveMove(), focused);
        EXPECT_EQ(battle()->GetFocusNode().get(), focused ? static_cast<FocusNode*>(hero) : nullptr);
        EXPECT_EQ(portrait->IsSelected(), focused);  // the glow follows through UPDATE_HERO
    }
    EXPECT_EQ(groundTaps, 0);  // the button took every touch

    // Disabled, the button takes no touch: it reaches what lies below and the focus stays.
    portrait->setEnable(false);
    EXPECT_EQ(portrait->getColor(), td::BTN_PRESSED_COLOR);
    EXPECT_TRUE(portrait->GetDeadMark()->isVisible());
    touchNode(*portrait);
    EXPECT_EQ(groundTaps, 1);
    EXPECT_TRUE(hero->GetActiveMove());
    portrait->setEnable(true);
    EXPECT_EQ(portrait->getColor(), td::WHITE);
    EXPECT_FALSE(portrait->GetDeadMark()->isVisible());
}

TEST_F(HeroControlsTest, TheReviveShadeEmptiesOnItsOwnClockAndATapWithoutAHeroDoesNothing) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    battle()->GetCurHero()->ChangeHp(-1e6, false, nullptr);
    for (int i = 0; i < 600 && battle()->GetCurHero(); ++i) {
        frameOnce();
    }
    ASSERT_EQ(battle()->GetCurHero(), nullptr);
    HeroButton* portrait = layer->GetHeroButton();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->isEnable());
    EXPECT_TRUE(portrait->IsPlayingCD());

    // A shorter countdown than the hero's revive: the button comes back before the hero.
    layer->PlayHeroCD(10, 4);
    EXPECT_NEAR(portrait->GetShade()->getPercentage(), 40, 0.5);
    tick(2);
    EXPECT_NEAR(portrait->GetShade()->getPercentage(), 20, 0.5);
    EXPECT_FALSE(portrait->isEnable());
    tick(2.1f);
    EXPECT_FLOAT_EQ(portrait->GetShade()->getPercentage(), 0);
    EXPECT_TRUE(portrait->isEnable());
    EXPECT_FALSE(portrait->GetDeadMark()->isVisible());
    ASSERT_EQ(battle()->GetCurHero(), nullptr);
    touchNode(*portrait);
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
}

// ---- the switch menu ---------------------------------------------------------------------------

TEST_F(HeroControlsTest, TheMenuPassesTheHerosIndexInTheLineUpNotItsPlaceInTheColumn) {
    threeHeroes();
    struct Case {
        int onField;
        std::vector<int> entries;  // lower first
    };
    for (const Case& c : {Case{1, {2, 3}}, Case{3, {1, 2}}}) {
        for (std::size_t chosen = 0; chosen < c.entries.size(); ++chosen) {
            SCOPED_TRACE(std::to_string(c.onField) + " on the field, entry " +
                         std::to_string(chosen + 1));
            BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
            ASSERT_EQ(battle()->GetHeroCount(), 3);
            if (c.onField != 1) {
                layer->ChangeHero(c.onField);
                frameOnce();
            }
            ASSERT_EQ(battle()->GetCurHeroIndex(), c.onField);
            ASSERT_TRUE(layer->GetChangeButton()->isVisible());
            touchNode(*layer->GetChangeButton());
            auto* menu = dynamic_cast<ChangeHeroMenu*>(layer->GetHeroMenu());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->GetColumn()->getPosition(),
                      layer->GetHeroButton()->convertToWorldSpaceAR({0, 0}));
            std::vector<int> indices;
            for (const ChangeHeroMenu::Entry& entry : menu->GetEntries()) {
                indices.push_back(entry.index);
                EXPECT_FALSE(entry.button->isVisible() && entry.button->getPosition().y > 0);
            }
            EXPECT_EQ(indices, c.entries);
            tick(1);
            EXPECT_FLOAT_EQ(menu->GetEntries()[0].button->getPosition().y, 95);
            EXPECT_FLOAT_EQ(menu->GetEntries()[1].button->getPosition().y, 175);
            EXPECT_GT(menu->GetEntries()[0].button->getLocalZOrder(),
                      menu->GetEntries()[1].button->getLocalZOrder());
            touchNode(*menu->GetEntries()[chosen].button);
            EXPECT_EQ(layer->GetHeroMenu(), nullptr);
            frameOnce();
            EXPECT_EQ(battle()->GetCurHeroIndex(), c.entries[chosen]);
        }
    }
}

TEST_F(HeroControlsTest, AnOutsideTapIsOnlySwallowedUntilTheColumnHasRisen) {
    threeHeroes();
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    watchGround();
    // Opening the menu ends a skill's aim: the hero takes the focus.
    touchNode(*button(layer, kAimed));
    ASSERT_TRUE(button(layer, kAimed)->IsTargeting());
    touchNode(*layer->GetChangeButton());
    ASSERT_NE(layer->GetHeroMenu(), nullptr);
    EXPECT_FALSE(button(layer, kAimed)->IsTargeting());
    EXPECT_TRUE(battle()->GetActorCanTouch());
    EXPECT_EQ(battle()->GetFocusNode().get(), static_cast<FocusNode*>(battle()->GetCurHero()));

    const engine::Vec2 outside{5, 5};
    const int ground = groundTaps;
    tick(0.3f);  // entry 1 needs 95 / 300 s
    touch(outside);
    EXPECT_NE(layer->GetHeroMenu(), nullptr);
    tick(0.05f);
    touch(outside);
    EXPECT_EQ(layer->GetHeroMenu(), nullptr);
    EXPECT_EQ(groundTaps, ground);  // both were swallowed
    frameOnce();
    EXPECT_EQ(battle()->GetCurHeroIndex(), 1);  // no switch
}

// ---- the skill buttons ---------------------------------------------------------------------------

TEST_F(HeroControlsTest, TheLabelShowsWholeSecondsLeftAndTheButtonFlashesWhenReady) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    SkillButton* aimed = button(layer, kAimed);
    ASSERT_NE(aimed, nullptr);
    EXPECT_TRUE(aimed->NeedsTarget());
    EXPECT_FALSE(button(layer, kAtOnce)->NeedsTarget());
    EXPECT_EQ(aimed->getName().rfind("Button_skill", 0), 0u);
    struct Case {
        double left;
        const char* label;  // nullptr: hidden
        float shade;
    };
    for (const Case& c : {Case{7.5, "7", 75}, Case{2.7, "2", 27}, Case{0.4, "0", 4}}) {
        leave(kAimed, c.left);
        EXPECT_EQ(aimed->GetCDLabel()->getString(), c.label);
        EXPECT_TRUE(aimed->GetCDLabel()->isVisible());
        EXPECT_NEAR(aimed->GetShade()->getPercentage(), c.shade, 0.5);
        EXPECT_FALSE(aimed->isEnable());
    }
    EXPECT_EQ(aimed->GetFlashCount(), 0);
    leave(kAimed, 0);
    EXPECT_FALSE(aimed->GetCDLabel()->isVisible());
    EXPECT_FLOAT_EQ(aimed->GetShade()->getPercentage(), 0);
    EXPECT_EQ(aimed->GetFlashCount(), 1);
    EXPECT_TRUE(aimed->isEnable());
    frameOnce();
    EXPECT_EQ(aimed->GetFlashCount(), 1);  // once, at the step to 0 %
    // A bought clear shows as ready at the next frame, with the flash.
    leave(kAimed, 5);
    battle()->ClearSkillCD(kAimed);
    frameOnce();
    EXPECT_TRUE(aimed->isEnable());
    EXPECT_EQ(aimed->GetFlashCount(), 2);
}

TEST_F(HeroControlsTest, EachDisableNeedsItsOwnEnableAndAnExtraEnableIsKept) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    SkillButton* atOnce = button(layer, kAtOnce);
    ASSERT_NE(atOnce, nullptr);
    // A banner running and the hero's death: two disables.
    td::dispatchEvent(td::ENABLE_SKILL_BTN, 0);
    td::dispatchEvent(td::ACTOR_DIED, ActorManager::KEY_HERO);
    td::dispatchEvent(td::ENABLE_SKILL_BTN, 1);
    EXPECT_EQ(atOnce->GetEnableCount(), -1);
    EXPECT_FALSE(atOnce->isEnable());
    EXPECT_EQ(atOnce->getColor(), td::BTN_PRESSED_COLOR);
    touchNode(*atOnce);  // ignored: no cast, no offer
    EXPECT_EQ(banner(layer), nullptr);
    EXPECT_FALSE(boxShown());
    atOnce->setEnable(true);
    EXPECT_TRUE(atOnce->isEnable());
    EXPECT_EQ(atOnce->getColor(), td::WHITE);
    // A button made while a banner ran gets that banner's enable and stands at 1: one disable
    // leaves it usable.
    atOnce->setEnable(true);
    atOnce->setEnable(false);
    EXPECT_EQ(atOnce->GetEnableCount(), 0);
    EXPECT_TRUE(atOnce->isEnable());
    atOnce->setEnable(false);
    atOnce->setEnable(false);
    atOnce->ResetEnable();
    EXPECT_EQ(atOnce->GetEnableCount(), 0);
}

TEST_F(HeroControlsTest, AnAimedSkillTakesTheFocusAndCastsAtTheTappedSpotAfterTheCircle) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    SkillButton* aimed = button(layer, kAimed);
    ASSERT_NE(aimed, nullptr);
    const std::string hint = g_LM().getBy("a00217");
    // A second tap cancels the aim and gives taps back to the units.
    for (bool targeting : {true, false, true}) {
        touchNode(*aimed);
        EXPECT_EQ(aimed->IsTargeting(), targeting);
        EXPECT_EQ(aimed->GetSelectFrame()->isVisible(), targeting);
        EXPECT_EQ(battle()->GetActorCanTouch(), !targeting);
        EXPECT_EQ(layer->GetMessageBar()->isVisible(), targeting);
    }
    EXPECT_EQ(layer->GetMessageLabel()->getString(), hint);
    EXPECT_EQ(banner(layer), nullptr);

    const engine::Vec2 spot = battletest::tileCentre(12, 3);
    tapMap(spot);
    EXPECT_FALSE(aimed->IsTargeting());
    EXPECT_TRUE(battle()->GetActorCanTouch());
    EXPECT_FALSE(layer->GetMessageBar()->isVisible());
    EXPECT_LT(battle()->GetSkillTarget().distance(spot), 1.f);
    EffectBase* circle = EffectManager::GetInstance()->GetEffectById(SkillButton::kRangeEffect);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->getScale(), 2);
    EXPECT_EQ(banner(layer), nullptr);  // the cast waits for the circle
    EXPECT_TRUE(reports().empty());
    for (int i = 0; i < 600 && !banner(layer); ++i) {
        frameOnce();
    }
    ASSERT_NE(banner(layer), nullptr);
    EXPECT_EQ(enables(), std::vector<std::string>{"0"});
    EXPECT_EQ(reports(), std::vector<int>{SkillButton::kCastAchievement});
    EXPECT_LT(battle()->GetCurHeroData()->skillCD->at(kAimed).time, 0.5);
    EXPECT_LT(skill(kAimed)->GetCDTime(), 0.5);  // the hero cast it
}

TEST_F(HeroControlsTest, ASkillThatGoesAtOnceLocksEveryButtonForTheBannersTime) {
    struct Case {
        float speed;
        float locked;  // seconds of the UI clock before the buttons come back
    };
    for (const Case& c : {Case{1, 2.9f}, Case{2, 1.45f}}) {
        SCOPED_TRACE(c.speed);
        received.clear();
        http->pending.clear();
        BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
        director->getScheduler()->setTimeScale(c.speed);
        SkillButton* atOnce = button(layer, kAtOnce);
        SkillButton* aimed = button(layer, kAimed);
        ASSERT_TRUE(atOnce && aimed && atOnce->isEnable());
        touchNode(*atOnce);
        MagicBannerLayer* shown = banner(layer);
        ASSERT_NE(shown, nullptr);
        EXPECT_LT(shown->getLocalZOrder(), layer->GetUIRoot()->getLocalZOrder());
        EXPECT_EQ(atOnce->GetEnableCount(), -1);
        EXPECT_EQ(aimed->GetEnableCount(), -1);
        touchNode(*aimed);
        EXPECT_FALSE(aimed->IsTargeting());
        tick(c.locked - 0.05f);
        EXPECT_EQ(aimed->GetEnableCount(), -1);
        ASSERT_NE(banner(layer), nullptr);
        EXPECT_TRUE(banner(layer)->GetNameLabel()->isVisible());
        tick(0.1f);
        EXPECT_EQ(banner(layer), nullptr);
        EXPECT_EQ(enables(), (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(aimed->GetEnableCount(), 0);
        EXPECT_EQ(atOnce->GetEnableCount(), 0);
        // Now cooling: a tap opens the clear offer, not a cast.
        EXPECT_FALSE(atOnce->isEnable());
        EXPECT_EQ(atOnce->GetCDLabel()->isVisible(), true);
        touchNode(*atOnce);
        EXPECT_TRUE(boxShown());
        EXPECT_EQ(reports().size(), 1u);
        director->getScheduler()->setTimeScale(1);
    }
}

TEST_F(HeroControlsTest, ACastWithoutALivingHeroOnTheMapIsDroppedWhole) {
    struct Case {
        const char* name;
        std::function<void()> before;  // what happens to the hero first
        bool casts;
    };
    auto kill = [this] { battle()->GetCurHero()->ChangeHp(-1e6, false, nullptr); };
    const Case cases[] = {
        {"alive", [] {}, true},
        {"dead on the map", kill, false},
        {"taken off",
         [this, kill] {
             kill();
             for (int i = 0; i < 600 && battle()->GetCurHero(); ++i) {
                 frameOnce();
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        http->pending.clear();
        BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
        c.before();
        SkillButton::Cast(kAtOnce, false);
        EXPECT_EQ(banner(layer) != nullptr, c.casts);
        EXPECT_EQ(enables().size(), c.casts ? 1u : 0u);
        EXPECT_EQ(reports().size(), c.casts ? 1u : 0u);
    }
    // An aimed cast that outlives its hero: the circle ends after the hero has died.
    received.clear();
    http->pending.clear();
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    touchNode(*button(layer, kAimed));
    tapMap(battletest::tileCentre(12, 3));
    ASSERT_NE(EffectManager::GetInstance()->GetEffectById(SkillButton::kRangeEffect), nullptr);
    battle()->GetCurHero()->ChangeHp(-1e6, false, nullptr);
    tick(3);
    EXPECT_EQ(banner(layer), nullptr);
    EXPECT_TRUE(enables().empty());
    EXPECT_TRUE(reports().empty());
}

TEST_F(HeroControlsTest, AStructuresSpotMustBeWalkableAndOutsideTheOwnBase) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(kTower);
    ASSERT_TRUE(info);
    auto tower = std::make_shared<SkillBase>(battle()->GetCurHero(), kTower, *info);
    engine::Ptr<SkillButton> structure = SkillButton::create(tower, false);
    ASSERT_NE(structure, nullptr);
    structure->setPosition(600, 400);
    layer->GetUIRoot()->addChild(structure);
    const std::string refused = g_LM().getBy("a00367");
    auto refusals = [&] {
        std::vector<std::string> all = toasts();
        return std::count(all.begin(), all.end(), refused);
    };
    const engine::Vec2 inBase = battletest::tileCentre(3, 3);
    struct Spot {
        const char* name;
        engine::Vec2 at;
        bool refused;
    };
    for (const Spot& s : {Spot{"inside the base's shield", inBase, true},
                          Spot{"a wall", battletest::tileCentre(12, 0), true},
                          Spot{"the open lane", battletest::tileCentre(14, 3), false}}) {
        SCOPED_TRACE(s.name);
        battle()->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(structure));
        const auto before = refusals();
        tapMap(s.at);
        EXPECT_EQ(structure->IsTargeting(), s.refused);  // a refused spot keeps the aim
        EXPECT_EQ(refusals(), before + (s.refused ? 1 : 0));
    }
    EXPECT_TRUE(reports().empty());  // the hero has no tower skill: the accepted cast is dropped
    // Other aimed skills may land inside the shield.
    SkillButton* aimed = button(layer, kAimed);
    touchNode(*aimed);
    tapMap(inBase);
    EXPECT_FALSE(aimed->IsTargeting());
    EXPECT_LT(battle()->GetSkillTarget().distance(inBase), 1.f);
}

// ---- the runner's automatic player -------------------------------------------------------------

TEST_F(HeroControlsTest, TheAutomaticPlayerCastsAndSwitchesByTouches) {
    threeHeroes();
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    std::vector<std::string> lines;
    runner::AutoPlayer player("steady", [&lines](const std::string& line) { lines.push_back(line); });
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    double time = 0;
    auto decide = [&](float after) {
        tick(after);
        time += after;
        player.Step(time);
    };
    // A monster at the hero: its ready skill goes from the first button, the aimed one at the
    // monster's place.
    Hero* hero = battle()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    spawnMonster(5001, hero->getPosition() + engine::Vec2{40, 0});
    for (int i = 0; i < 300 && !hero->GetEnemy(); ++i) {
        frameOnce();
    }
    ASSERT_NE(hero->GetEnemy(), nullptr);
    const int first = layer->GetSkillButtons().begin()->second->GetSkillId();
    decide(0);
    EXPECT_TRUE(has("the hero casts skill " + std::to_string(first)));
    for (int i = 0; i < 600 && !banner(layer); ++i) {
        frameOnce();
    }
    EXPECT_NE(banner(layer), nullptr);
    EXPECT_EQ(reports().size(), 1u);

    // With the monster gone and no skill of its own ready, the hero gives way to one whose
    // skills are: the switch button, then, once the column has risen, the entry.
    for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
        if (actor->GetType() == td::ActorType::Monster) {
            actor->SetRemove(true);
        }
    }
    tick(6);  // the banner has gone, and the hero has not been hit for 5 s
    ASSERT_TRUE(layer->GetChangeButton()->isEnabled());
    leave(kAimed, 9);
    leave(kAtOnce, 7);
    ASSERT_EQ(hero->GetEnemy(), nullptr);
    decide(0.5f);
    ASSERT_NE(layer->GetHeroMenu(), nullptr);
    decide(0.5f);
    EXPECT_EQ(layer->GetHeroMenu(), nullptr);
    EXPECT_TRUE(has("hero 2 of the line-up is sent on"));
    frameOnce();
    EXPECT_EQ(battle()->GetCurHeroIndex(), 2);
}

// ---- the cast report on the local server ----------------------------------------------------------

TEST_F(HeroControlsTest, TheLocalServerCountsCastReportsAndGrantsNothing) {
    TDHttpRequest::resetInstance();
    engine::HttpClient::setInstance(nullptr);  // the network client
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    testsupport::TempDir dataDir;
    auto server = testsupport::StartLocalServer(dataDir.path() / "players", "magic", *layer);
    ASSERT_TRUE(server);
    auto step = [this] { frameOnce(); };
    std::optional<long long> account =
        testsupport::LogInToLocalServer(*layer, *server, "magic", step);
    ASSERT_TRUE(account);
    int answered = 0;
    layer->registerCallback(td::RequestID::UpAchieventment,
                            [&](const google::protobuf::Message& reply, const engine::Value&) {
                                EXPECT_TRUE(td::IsReplySuccess(reply));
                                ++answered;
                            });
    const auto before = localserver::storedReply<korvat::GetPackResponse>(
        server->playerRoads(), *account, td::RequestID::GetPack);
    hud(startBattle(scenetest::kTuiTa));
    for (int cast = 0; cast < 2; ++cast) {
        SkillButton::Cast(kAtOnce, false);
        ASSERT_TRUE(testsupport::stepUntil(step, [&] { return answered == cast + 1; }, 5));
    }
    auto counts = localserver::storedReply<korvat::AchieventmentResponse>(
        server->playerRoads(), *account, td::RequestID::UpAchieventment);
    ASSERT_EQ(counts.achieventmentproto_size(), 1);
    EXPECT_EQ(counts.achieventmentproto(0).id(), SkillButton::kCastAchievement);
    EXPECT_EQ(counts.achieventmentproto(0).num(), 2);
    const auto after = localserver::storedReply<korvat::GetPackResponse>(
        server->playerRoads(), *account, td::RequestID::GetPack);
    EXPECT_EQ(after.SerializeAsString(), before.SerializeAsString());
    server->stop();
}

// ---- the screens --------------------------------------------------------------------------------

TEST_F(HeroControlsTest, TheHeroControlsAreDrawn) {
    threeHeroes();
    const std::filesystem::path folder = testsupport::binaryDir() / "hero-controls";
    std::filesystem::create_directories(folder);
    struct Shot {
        const char* name;
        std::function<void(BattleUILayer&)> then;
        float wait;
    };
    const Shot shots[] = {
        {"hero_reviving",
         [](BattleUILayer& layer) {
             layer.PlayHeroCD(30, 18);
             layer.GetHeroButton()->SetSelected(false);
         },
         1},
        {"switch_menu",
         [this](BattleUILayer& layer) { touchNode(*layer.GetChangeButton()); }, 1},
        {"skills_cooling_and_aiming",
         [this](BattleUILayer& layer) {
             leave(kAtOnce, 5.6);
             touchNode(*button(&layer, kAimed));
             // A weapon's skill in slot 3, with its plate.
             std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(kTower);
             auto weapon = SkillButton::create(
                 std::make_shared<SkillBase>(battle()->GetCurHero(), kTower, *info), true);
             engine::Node* holder = td::FindNode(layer.GetUIRoot(), "SkillNode3");
             weapon->setPosition(holder->getContentSize().width / 2,
                                 holder->getContentSize().height / 2);
             holder->addChild(weapon);
         },
         0.2f},
        {"skill_banner", [this](BattleUILayer& layer) { touchNode(*button(&layer, kAtOnce)); },
         0.8f},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
        shot.then(*layer);
        tick(shot.wait);
        const std::filesystem::path png = folder / (std::string(shot.name) + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
}

}  // namespace
}  // namespace hudtest
