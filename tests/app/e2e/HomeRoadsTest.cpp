// Screens a player reaches from the home screen, walked end to end by touches on their named
// nodes against the local game server in this process (the login as the road walks it):
// the daily box that greets a player whose seven sign-in days are done, the video advert offer
// among the home screen's side icons, the unlock offer of a hero not yet owned, and the unit card
// a tap on a unit in battle shows. Each screen on the way is drawn to
// build/.../home-roads/<road>/.
#include "Journey.h"
#include "LocalServer.h"
#include "TouchInjector.h"

#include "app/ActivityDataManager.h"
#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/layers/VideoAdDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "app/layers/MainMenuUI/SignInBoxDlg.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "app/layers/battle/ActorDetailDlg.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "pb/UserProto.pb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace {

constexpr double kWait = 20;  ///< wall seconds a screen may take to come

template <typename T>
T* shown() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        return nullptr;
    }
    for (const auto& child : running->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child.get()); found && !found->IsClosing()) {
            return found;
        }
    }
    return nullptr;
}

/// A touch at the middle of the named node below `root`; false when there is none.
bool tapIn(engine::Node* root, const std::string& name) {
    engine::Node* node = root ? td::FindNode(root, name) : nullptr;
    if (!node || !td::IsVisible(node)) {
        return false;
    }
    runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*node));
    return true;
}

class HomeRoadsTest : public testing::Test {
protected:
    /// The road's options: no battle, and its pictures in a folder of its own.
    runner::JourneyOptions road(const std::string& name) {
        // Kept from run to run (each picture is written anew), so that two runs of this binary at
        // once do not take each other's pictures away.
        folder = testsupport::binaryDir() / "home-roads" / name;
        std::filesystem::create_directories(folder);
        runner::JourneyOptions options;
        options.missionId = 0;
        options.pngDir = folder.string();
        return options;
    }
    void draw(const std::string& name) {
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        std::error_code unread;
        const std::uintmax_t bytes = std::filesystem::file_size(png, unread);
        EXPECT_FALSE(unread) << png;
        EXPECT_GT(bytes, 2000u);
    }
    static void expectWalked(const runner::JourneyResult& result) {
        std::string steps;
        for (const std::string& step : result.steps) {
            steps += "  " + step + "\n";
        }
        EXPECT_TRUE(result.ok) << "stopped at: " << result.failedStep << "\nafter:\n" << steps;
        EXPECT_TRUE(result.backHome);
    }

    /// The road's seasoned player, named, its record changed by `change` and stored so at its
    /// first join (the server's own roads then read it so).
    static void season(runner::JourneyOptions& options,
                       std::function<void(korvat::UserDetail&)> change) {
        options.seasoned = true;
        options.prepare = [change](localserver::LocalServer& local) {
            localserver::PlayerRoads& players = local.playerRoads();
            players.setLoadFilter(
                td::RequestID::JoinGame,
                [&players, change, seasoned = players.loadFilter(td::RequestID::JoinGame),
                 done = false](long long id, std::string stored) mutable {
                    if (seasoned) {
                        stored = seasoned(id, std::move(stored));
                    }
                    if (done) {
                        return stored;
                    }
                    done = true;
                    korvat::UserDetail detail;
                    detail.ParseFromString(stored);
                    detail.set_nickname("Wayfarer");
                    change(detail);
                    players.storeReply(id, td::RequestID::JoinGame, detail);
                    return detail.SerializeAsString();
                });
        };
    }

    std::filesystem::path folder;
};

// Seven days signed, the last yesterday: the home screen greets with the daily box. One box
// is touched, the server's award shows and reaches the player, and the box is closed by a touch
// beside it; the home screen is left free of dialogs (a box still due would open again).
TEST_F(HomeRoadsTest, TheDailyBoxGreetsASevenDaySignerAndItsAwardArrives) {
    runner::JourneyOptions options = road("sign-in-box");
    season(options, [](korvat::UserDetail& detail) {
        detail.set_sign_day(7);
        detail.set_sign_time(std::time(nullptr) - 86400);  // yesterday's seventh day
    });
    int goldBefore = 0;
    int goldAfter = 0;
    bool stamped = false;
    options.atHome = [&](const runner::HomeStretch& home) {
        if (!home.until([] { return shown<SignInBoxDlg>() != nullptr; }, kWait)) {
            ADD_FAILURE() << "the daily box does not open on entering home";
            return false;
        }
        home.run(1);
        draw("box");
        UserDataManager* model = UserDataManager::GetInstance();
        goldBefore = model->GetGold();
        const auto touchedAt = model->GetServerTime();
        SignInBoxDlg* box = shown<SignInBoxDlg>();
        EXPECT_TRUE(tapIn(box->GetUIRoot(), "Button_box2"));
        if (!home.until([box] { return box->IsDone(); }, kWait) ||
            !home.until([] { return shown<OpenBoxDlg>() != nullptr; }, kWait)) {
            ADD_FAILURE() << "the box's opening is never answered";
            return false;
        }
        home.run(3);  // the award's reveal
        draw("box-award");
        goldAfter = model->GetGold();
        stamped = model->GetSignInTime(false) >= touchedAt;  // today's, not yesterday's
        // The award goes with a touch once all of it shows.
        for (int touches = 0; touches < 10 && shown<OpenBoxDlg>(); ++touches) {
            runner::TouchInjector().Tap({568, 320});
            home.run(0.5f);
        }
        EXPECT_EQ(shown<OpenBoxDlg>(), nullptr);
        EXPECT_TRUE(shown<SignInBoxDlg>() != nullptr);
        runner::TouchInjector().Tap({2, 2});  // and the box with one beside it
        home.run(1);
        EXPECT_EQ(shown<SignInBoxDlg>(), nullptr);
        return home.greet() && shown<SignInBoxDlg>() == nullptr;
    };
    const runner::JourneyResult result = runner::RunJourney(options);
    expectWalked(result);
    EXPECT_GT(goldAfter, goldBefore);
    EXPECT_TRUE(stamped);
}

// The home screen's side icon of the advert offer opens it; watch plays the stand-in advert,
// whose confirm sends the claim; the server's award closes the offer, takes its icon away and
// reaches the player (the main row: ten diamonds).
TEST_F(HomeRoadsTest, TheAdvertOfferFromItsSideIconPaysAndCloses) {
    runner::JourneyOptions options = road("video-ad");
    season(options, [](korvat::UserDetail& detail) {
        detail.set_sign_day(7);
        detail.set_sign_time(std::time(nullptr));  // signed today: no greeting box
    });
    int diamondsBefore = 0;
    int diamondsAfter = 0;
    options.atHome = [&](const runner::HomeStretch& home) {
        if (!home.greet()) {
            return false;
        }
        home.run(1);
        const std::string icon = "Button_top" + std::to_string(td::toInt(td::UIModule::VideoAd));
        auto* scene = dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene());
        if (!scene || !ActivityDataManager::GetInstance()->CanShowVideoAd() ||
            !tapIn(scene, icon)) {
            ADD_FAILURE() << "the home screen shows no advert icon " << icon;
            return false;
        }
        if (!home.until([] { return shown<VideoAdDlg>() && shown<VideoAdDlg>()->IsListening(); },
                        kWait)) {
            ADD_FAILURE() << "the icon opens no advert offer (touches only for \""
                          << g_MC().GetOnlyEnableName() << "\")";
            return false;
        }
        draw("offer");
        UserDataManager* model = UserDataManager::GetInstance();
        diamondsBefore = model->GetDiamond();
        EXPECT_TRUE(tapIn(shown<VideoAdDlg>(), "Button_watch_3"));
        home.run(0.5f);
        MessageBoxDlg* standIn = shown<MessageBoxDlg>();
        if (!standIn) {
            ADD_FAILURE() << "watch shows no advert";
            return false;
        }
        draw("advert");
        EXPECT_TRUE(tapIn(standIn, "Button_1"));  // counted as watched
        if (!home.until([] { return shown<VideoAdDlg>() == nullptr; }, kWait)) {
            ADD_FAILURE() << "the claim is never answered, the offer stays";
            return false;
        }
        home.run(1);
        draw("home-after");
        diamondsAfter = model->GetDiamond();
        EXPECT_EQ(ActivityDataManager::GetInstance()->GetViewVideoAdCount(), 1);
        EXPECT_EQ(td::FindNode(scene, icon), nullptr);
        return true;
    };
    const runner::JourneyResult result = runner::RunJourney(options);
    expectWalked(result);
    EXPECT_EQ(diamondsAfter, diamondsBefore + 10);
}

// Home -> upgrade -> heroes: in the hero hub a touch on a hero the player does not own and on
// its unlock button offers the unlock with what it costs; cancel takes the offer away, and the
// backs of the hub and the upgrade menu lead home.
TEST_F(HomeRoadsTest, AHeroNotYetOwnedOffersItsUnlockFromTheHeroHub) {
    runner::JourneyOptions options = road("hero-unlock");
    season(options, [](korvat::UserDetail& detail) {
        detail.set_sign_day(7);
        detail.set_sign_time(std::time(nullptr));  // signed today: no greeting box
    });
    std::string offered;
    options.atHome = [&](const runner::HomeStretch& home) {
        if (!home.greet()) {
            return false;
        }
        engine::Node* scene = engine::Director::getInstance()->getRunningScene();
        if (!tapIn(scene, "Button_1") ||
            !home.until([] { return shown<StrengthenLayer>() != nullptr; }, kWait)) {
            ADD_FAILURE() << "the upgrade button opens no upgrade menu";
            return false;
        }
        home.run(0.5f);
        EXPECT_TRUE(tapIn(shown<StrengthenLayer>(), "Button_hero"));
        if (!home.until([] { return shown<HeroInfoNewDlg>() && shown<HeroInfoNewDlg>()->IsReady(); },
                        kWait)) {
            ADD_FAILURE() << "the heroes button opens no hero hub";
            return false;
        }
        HeroInfoNewDlg* hub = shown<HeroInfoNewDlg>();
        std::size_t locked = 0;
        while (locked < hub->GetHeroEntries().size() &&
               !(hub->HeroAt(locked) && hub->HeroAt(locked)->id == 0)) {
            ++locked;
        }
        engine::ui::Widget* item = hub->GetHeroList()->getItem(locked);
        if (!item || !td::IsVisible(item)) {
            ADD_FAILURE() << "the hub lists no hero to unlock in sight";
            return false;
        }
        runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*item));
        home.run(0.3f);
        EXPECT_EQ(hub->GetCurHeroIndex(), locked);
        EXPECT_TRUE(tapIn(hub, "Button_up_3"));
        if (!home.until([] { return shown<HeroUnlockDlg>() != nullptr; }, 5)) {
            ADD_FAILURE() << "the unlock button of a hero not owned offers no unlock";
            return false;
        }
        home.run(0.5f);
        draw("offer");
        if (auto* name = dynamic_cast<engine::ui::Text*>(
                td::FindNode(shown<HeroUnlockDlg>()->GetUIRoot(), "Text_name"))) {
            offered = name->getString();
        }
        EXPECT_TRUE(tapIn(shown<HeroUnlockDlg>()->GetUIRoot(), "Button_cancel"));
        home.run(0.5f);
        EXPECT_EQ(shown<HeroUnlockDlg>(), nullptr);
        EXPECT_TRUE(tapIn(hub, "Button_back"));
        home.run(0.5f);
        EXPECT_TRUE(tapIn(shown<StrengthenLayer>(), "Button_back"));
        home.run(0.5f);
        EXPECT_EQ(shown<HeroInfoNewDlg>(), nullptr);
        EXPECT_EQ(shown<StrengthenLayer>(), nullptr);
        return home.greet();
    };
    const runner::JourneyResult result = runner::RunJourney(options);
    expectWalked(result);
    EXPECT_FALSE(offered.empty());
}

/// Where a tap lands on the unit: the middle of its figure (a flyer's is round its hit point).
engine::Vec2 touchPointOf(Actor& unit) {
    const engine::Size size = unit.GetContentSize();
    const engine::Vec2 at = unit.GetCareerType() == td::CareerType::Fly
                                ? unit.GetBeHitPos()
                                : unit.getPosition() + engine::Vec2(0, size.height * std::fabs(unit.getScaleY()) / 2);
    return unit.getParent()->convertToWorldSpace(at);
}

/// No unit on the map has its touch point within `radius` of the screen point.
bool clearOfUnits(const engine::Vec2& at, float radius) {
    for (const ActorManager::ActorMap* side : {&ActorManager::GetInstance()->GetEnemyVec(),
                                               &ActorManager::GetInstance()->GetSelfVec()}) {
        for (const auto& [tag, held] : *side) {
            auto* unit = dynamic_cast<Actor*>(held.get());
            if (unit && unit->getParent() && touchPointOf(*unit).distance(at) < radius) {
                return false;
            }
        }
    }
    return true;
}

// In a campaign battle reached from home (the sortie, the chapter map, the city, the start), a
// tap on an enemy on the map shows its unit card with its name and figures; a tap on the map
// away from every unit takes the card away, and the battle goes on to its win and home.
TEST_F(HomeRoadsTest, ATapOnAUnitInBattleShowsItsCardUntilATapBesideIt) {
    runner::JourneyOptions options = road("unit-card");
    options.missionId = 1003;  // the starter's next mission
    enum class Stage { Fighting, CardUp, CardClosed, Done } stage = Stage::Fighting;
    int frames = 0;
    int tapped = 0;
    engine::Vec2 tappedAt;
    std::string name;
    std::string hpShown;
    bool cardGone = false;
    options.inBattle = [&](BattleScene& battle) {
        auto* hud = dynamic_cast<BattleUILayer*>(battle.GetUILayer());
        if (stage == Stage::Done || !hud || !battle.IsEntered() || battle.IsPause() ||
            GuideManager::GetInstance()->IsGuiding()) {
            return false;
        }
        ++frames;
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        if (stage == Stage::Fighting) {
            if (frames < 600) {
                return false;  // ten seconds in: the first wave is on the map
            }
            for (const auto& [tag, held] : ActorManager::GetInstance()->GetEnemyVec()) {
                auto* unit = dynamic_cast<Actor*>(held.get());
                if (!unit || unit->IsDead() || !unit->getParent() ||
                    unit->GetType() == td::ActorType::Home) {
                    continue;
                }
                const engine::Vec2 at = touchPointOf(*unit);
                if (at.x > 250 && at.x < screen.width - 250 && at.y > 150 &&
                    at.y < screen.height - 150) {
                    runner::TouchInjector().Tap(at);
                    tapped = tag;
                    tappedAt = at;
                    stage = Stage::CardUp;
                    frames = 0;
                    return true;
                }
            }
            return false;
        }
        auto* card = dynamic_cast<ActorDetailDlg*>(hud->GetActorDetail());
        if (stage == Stage::CardUp && frames == 20) {
            // The card of the unit tapped (or of one standing over it, which takes the touch).
            auto* unit = card && card->getParent()
                             ? dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(card->GetTag()))
                             : nullptr;
            if (!unit || (card->GetTag() != tapped && touchPointOf(*unit).distance(tappedAt) > 80)) {
                ADD_FAILURE() << "the tap on unit " << tapped << " shows no card of it";
                stage = Stage::Done;
                return false;
            }
            name = unit->GetData().name;
            EXPECT_EQ(card->GetNameLabel()->getString(), name);
            hpShown = card->GetHpLabel()->getString();
            EXPECT_EQ(hpShown, std::to_string(static_cast<int>(unit->GetCurHp())));
            draw("card");
            // A map point well away from every unit.
            for (engine::Vec2 at : {engine::Vec2{screen.width / 2, screen.height - 200},
                                    engine::Vec2{300, 300}, engine::Vec2{screen.width - 300, 300},
                                    engine::Vec2{screen.width / 2, 200}}) {
                if (clearOfUnits(at, 150)) {
                    runner::TouchInjector().Tap(at);
                    stage = Stage::CardClosed;
                    frames = 0;
                    return true;
                }
            }
            ADD_FAILURE() << "no map point away from the units";
            stage = Stage::Done;
            return false;
        }
        if (stage == Stage::CardClosed && frames == 20) {
            cardGone = !card || !card->getParent();
            draw("card-closed");
            stage = Stage::Done;
        }
        return stage != Stage::Done;
    };
    const runner::JourneyResult result = runner::RunJourney(options);
    expectWalked(result);
    EXPECT_EQ(result.battleResult, "win");
    EXPECT_NE(tapped, 0) << "no enemy came where a tap reaches it";
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(hpShown.empty());
    EXPECT_TRUE(cardGone);
}

}  // namespace
