// What is tested: tappable props (their count of taps, pulse, touch animation, the taps they let
// through, drags), talking props and their bubble, the achievement a prop asks for (only a
// successful reply counts, and once), the item request, and the pyramid's state for the
// triggers.
// Setup: props on the fixture lane, touched through the event dispatcher at their middle; the
// request layer on an HTTP client that holds each post until the test answers it; the player
// model joined with a reply that lists every achievement of the table as open; and once the
// local game server.
#include "app/UserDataManager.h"
#include "app/data/ProgressRecords.h"
#include "app/effect/attribute/AddAchievementAttribute.h"
#include "app/effect/attribute/AddItemAttribute.h"
#include "app/effect/attribute/ClickAtrribute.h"
#include "app/effect/attribute/TalkAttribute.h"
#include "app/net/MessageFraming.h"
#include "app/net/NetTestSupport.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/event/EventDispatcher.h"
#include "engine/text/Label.h"
#include "native/SkeletonUnit.h"

#include "AttributeFixture.h"
#include "LocalServer.h"
#include "support/LocalServerSupport.h"
#include "support/TestSupport.h"
#include "pb/AchievementProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/UserProto.pb.h"

namespace attrtest {
namespace {

using td::RequestID;

constexpr int kBottleAchievement = 183;

class InteractiveTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        TDHttpRequest::resetInstance();
        auto fake = std::make_unique<nettest::FakeHttpClient>();
        http = fake.get();
        engine::HttpClient::setInstance(std::move(fake));
        model = UserDataManager::GetInstance();
        layer = TDHttpRequest::getInstance();
        // Behind every prop: what the map gets of the taps.
        auto map = engine::EventListenerTouchOneByOne::create();
        map->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
            ++mapTaps;
            return false;
        };
        input().addEventListenerWithFixedPriority(map, 1);
    }
    void TearDown() override {
        TDHttpRequest::resetInstance();
        engine::HttpClient::setInstance(nullptr);
        GameControl::ClearValueForType(td::GameControlType::Login);
        AttributeTest::TearDown();
    }
    engine::EventDispatcher& input() const { return *director->getEventDispatcher(); }
    /// The player joins: every achievement of the table is open.
    void join() {
        model->SendJoinGameRequest();
        ticks(1);
        ASSERT_EQ(http->pending.size(), 1u);
        korvat::JoinGameResponse reply;
        reply.set_systime(1700000000000);
        http->reply(0, 200, nettest::replyOf({{RequestID::JoinGame, &reply}}));
        http->pending.clear();
        ASSERT_FALSE(progress::IsAchieveReached(model->GetAchievements(), kBottleAchievement));
    }
    /// The requests of the posts made so far (each post's blocks), the posts then dropped.
    std::vector<int> sentIds() {
        std::vector<int> ids;
        for (const engine::HttpRequest& post : http->pending) {
            const std::string body = post.body;
            for (const MessageBlock& block :
                 ReplyPackage::Read(std::string_view(body).substr(td::ORI_SESSION.size())).blocks) {
                ids.push_back(block.id);
            }
        }
        return ids;
    }
    void answerAchievement(int state) {
        korvat::AddAchievementResponse reply;
        reply.set_state(state);
        http->reply(0, 200, nettest::replyOf({{RequestID::AddAchieventment, &reply}}));
    }
    /// A tap at a point of the effect's own space (its middle by default), moving `drag` in
    /// steps on the way.
    void tap(EffectBase& effect, std::vector<engine::Vec2> drag = {}) {
        const engine::Rect box = effect.GetBoundingBox();
        engine::Vec2 at = effect.convertToWorldSpace({box.getMidX(), box.getMidY()});
        input().dispatchTouchBegan(1, at);
        for (const engine::Vec2& step : drag) {
            at += step;
            input().dispatchTouchMoved(1, at);
        }
        input().dispatchTouchEnded(1, at);
    }

    nettest::FakeHttpClient* http = nullptr;
    TDHttpRequest* layer = nullptr;
    UserDataManager* model = nullptr;
    int mapTaps = 0;
};

TEST_F(InteractiveTest, ATappablePropTakesItsTapsWithAPulse) {
    useTables(entry(10, R"([{"type": "Click", "click": 1, "isSwallow": false, "timeNext": -1}])",
                    "Skeleton", R"("scale": 0.5)"));
    engine::Ptr<EffectBase> prop = onMap(10, {300, 150});
    auto* click = static_cast<ClickAtrribute*>(prop->GetAttributes()[0].get());
    tap(*prop);
    EXPECT_TRUE(click->IsOver());  // at the tap, not after the pulse
    EXPECT_EQ(mapTaps, 1);         // the map behind got it too
    tick();
    EXPECT_NEAR(prop->getScaleX(), 0.55, 1e-4);
    tick();
    EXPECT_NEAR(prop->getScaleX(), 0.475, 1e-4);
    tick();
    EXPECT_NEAR(prop->getScaleX(), 0.5, 1e-4);
    tap(*prop);
    EXPECT_EQ(click->GetClickCount(), 1);  // no taps left: not claimed

    // A swallowing prop with any number of taps: over at once; taps during a pulse do not count;
    // a drag is no tap unless every step stays within 5 points.
    useTables(entry(11, R"([{"type": "Click", "click": -1, "timeNext": -1}])"));
    engine::Ptr<EffectBase> many = onMap(11, {500, 150});
    auto* manyClick = static_cast<ClickAtrribute*>(many->GetAttributes()[0].get());
    EXPECT_TRUE(manyClick->IsOver());
    mapTaps = 0;
    tap(*many);
    tap(*many);
    EXPECT_EQ(manyClick->GetClickCount(), 1);
    EXPECT_EQ(mapTaps, 0);
    ticks(4);
    tap(*many, {{6, 0}});
    EXPECT_EQ(manyClick->GetClickCount(), 1);
    tap(*many, {{4, 0}, {4, 0}, {-3, 4}});
    EXPECT_EQ(manyClick->GetClickCount(), 2);
}

TEST_F(InteractiveTest, ATapPlaysTheTouchAnimationThenTheDefaultOneLoops) {
    useTables(entry(10, R"([{"type": "Animate", "animation": "animation_01", "loop": true,
        "timeNext": 0}, {"type": "Click", "click": 2, "scaleAnim": false, "touchAnim": "animation_02",
        "defAnim": "animation_01", "overRemove": true, "timeNext": -1}])"));
    engine::Ptr<EffectBase> wheel = onMap(10, {300, 150});
    auto* skeleton = static_cast<native::SkeletonUnit*>(wheel->GetContentNode());
    tap(*wheel);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "animation_02");
    auto* click = static_cast<ClickAtrribute*>(wheel->GetAttributes()[1].get());
    EXPECT_TRUE(click->IsBusy());
    ticks(12);
    EXPECT_FALSE(click->IsBusy());
    EXPECT_EQ(skeleton->getCurrentAnimation(), "animation_01");
    EXPECT_FALSE(wheel->IsRemove());
    tap(*wheel);  // the last tap: the prop goes at the next step
    tick();
    EXPECT_TRUE(wheel->IsRemove());
}

TEST_F(InteractiveTest, ATalkerShowsItsBubbleForFiveSeconds) {
    useTables(entry(10, R"([{"type": "Talk", "word": "no_such_text", "touchAnim": "animation_02",
        "defAnim": "animation_01", "timeNext": -1}])"));
    engine::Ptr<EffectBase> talker = onMap(10, {300, 150});
    auto* talk = static_cast<TalkAttribute*>(talker->GetAttributes()[0].get());
    auto* skeleton = static_cast<native::SkeletonUnit*>(talker->GetContentNode());
    tap(*talker);
    ASSERT_TRUE(talk->IsTalking());
    EXPECT_EQ(skeleton->getCurrentAnimation(), "animation_02");
    engine::Node* bubble = talk->GetBubble();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->getContentSize(), engine::Size(165, 90));  // one line: the least height
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(0, talker->GetContentSize().height));
    auto* text = dynamic_cast<engine::Label*>(bubble->getChildren().at(0).get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "no_such_text");  // a text the table lacks shows its key
    EXPECT_FALSE(text->isVisible());
    ticks(2);
    EXPECT_TRUE(text->isVisible());
    EXPECT_NEAR(bubble->getScaleX(), 2.5, 1e-4);
    tap(*talker);  // talking already: no second bubble
    ticks(52);
    EXPECT_FALSE(talk->IsOver());
    ticks(6);
    EXPECT_FALSE(talk->IsTalking());
    EXPECT_TRUE(talk->IsOver());
    EXPECT_EQ(talk->GetBubble(), nullptr);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "animation_01");

    // Pointing left, the bubble is mirrored and its text mirrored back; a long text grows it.
    std::string many(400, 'x');
    useTables(entry(11, R"([{"type": "Talk", "word": ")" + many + R"(", "isLeft": true,
        "time": 1, "autoOver": true, "timeNext": -1}])"));
    engine::Ptr<EffectBase> left = onMap(11, {500, 150});
    auto* leftTalk = static_cast<TalkAttribute*>(left->GetAttributes()[0].get());
    EXPECT_TRUE(leftTalk->IsOver());
    tap(*left);  // speaks on its own, never on a tap
    EXPECT_FALSE(leftTalk->IsTalking());
    ticks(11);
    ASSERT_TRUE(leftTalk->GetBubble());
    EXPECT_GT(leftTalk->GetBubble()->getContentSize().height, 90);
    EXPECT_LE(leftTalk->GetBubble()->getContentSize().height, 500);
    EXPECT_LT(leftTalk->GetBubble()->getScaleX(), 0);
    EXPECT_LT(leftTalk->GetBubble()->getChildren().at(0)->getScaleX(), 0);
}

TEST_F(InteractiveTest, ATappedBottleAsksForItsAchievementOnceItCounts) {
    join();
    const std::string bottle = R"({"type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "overRemove": true, "attrs": [{"type": "Click", "click": 1, "overRemove": true,
        "timeNext": -1}, {"type": "OverAchievement", "achievementId": 183, "timeNext": -1}]})";
    useTables("[" + std::string(R"({"id": 10, )") + bottle.substr(1) + "]");
    engine::Ptr<EffectBase> first = onMap(10, {300, 150});
    tap(*first);
    tick();
    EXPECT_TRUE(first->IsRemove());  // gone on the next step ...
    tick();
    EXPECT_EQ(sentIds(), std::vector<int>{td::toInt(RequestID::AddAchieventment)});  // ... asking
    // A failed grant counts nothing: the next stage asks again.
    answerAchievement(td::toInt(td::ResponseState::Fail));
    EXPECT_FALSE(progress::IsAchieveReached(model->GetAchievements(), kBottleAchievement));
    engine::Ptr<EffectBase> second = onMap(10, {300, 150});
    tap(*second);
    ticks(2);
    ASSERT_EQ(sentIds().size(), 1u);
    answerAchievement(td::toInt(td::ResponseState::Success));
    EXPECT_TRUE(progress::IsAchieveReached(model->GetAchievements(), kBottleAchievement));
    // Reached: a later stage ends its attribute at once and asks nothing.
    engine::Ptr<EffectBase> third = onMap(10, {300, 150});
    tap(*third);
    ticks(3);
    EXPECT_TRUE(sentIds().empty());
    EXPECT_TRUE(third->IsRemove());
}

TEST_F(InteractiveTest, AnAchievementRequestEndsWithALostConnection) {
    join();
    useTables(entry(10, R"([{"type": "OverAchievement", "achievementId": 183, "timeNext": -1}])"));
    engine::Ptr<EffectBase> prop = onMap(10, {300, 150});
    auto* ask = static_cast<AddAchievementAttribute*>(prop->GetAttributes()[0].get());
    tick();
    ASSERT_EQ(sentIds().size(), 1u);
    EXPECT_TRUE(ask->IsWaiting());
    // The server says the session is gone: nothing will answer.
    korvat::ErrorProto lost;
    lost.set_error_id(10000);
    http->reply(0, 200, nettest::replyOf({{RequestID::ServerInfo, &lost}}));
    ASSERT_TRUE(layer->IsLostConnect());
    tick();
    EXPECT_TRUE(ask->IsOver());
    EXPECT_FALSE(ask->IsWaiting());
    // Its reply callback went with it: a late grant changes nothing.
    useTables(entry(11, R"([{"type": "OverAchievement", "achievementId": 183, "timeNext": -1}])"));
    EXPECT_TRUE(onMap(11, {300, 150})->GetAttributes()[0]->IsOver());  // lost: not even asked
    EXPECT_TRUE(http->pending.empty());
}

TEST_F(InteractiveTest, AnItemRequestEndsWithItsReply) {
    AttributeInfo info;
    info.type = td::toInt(td::AttributeType::AddItem);
    info.timeNext = -1;
    info.keys.set("itemId", 20001);
    info.keys.set("itemNum", 5);
    useTables(entry(10, "[]"));
    engine::Ptr<EffectBase> prop = effects()->CreateEffect(10);
    auto item = std::make_shared<AddItemAttribute>(prop.get(), -1, info);
    prop->AddAttribute(item);
    prop->AddToMap(battle()->GetGameMap());
    tick();
    EXPECT_EQ(sentIds(), std::vector<int>{td::toInt(RequestID::GetItem)});
    EXPECT_FALSE(item->IsOver());
    korvat::StateResponse done;
    done.set_state(1);
    http->reply(0, 200, nettest::replyOf({{RequestID::GetItem, &done}}));
    EXPECT_TRUE(item->IsOver());
}

TEST_F(InteractiveTest, TheMummySendsThePyramidsStateOnce) {
    useTables(entry(10, R"([{"type": "SendPyramidState", "state": "back", "timeNext": 0.2}])"));
    engine::Ptr<EffectBase> mummy = onMap(10, {300, 150});
    ticks(4);
    std::vector<std::string> states;
    for (const TriggerEvent& fact : facts) {
        if (fact.eType == td::ConditionType::PyramidOutBack) {
            states.push_back(fact.Get("state").asString());
        }
    }
    EXPECT_EQ(states, std::vector<std::string>{"back"});
    EXPECT_TRUE(mummy->GetAttributes()[0]->IsOver());
}


// The grant against the local game server: the starter player's tapped bottle gets its
// achievement; an id the table lacks is refused and stays open.
class AchievementServerTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        TDHttpRequest::resetInstance();
        engine::HttpClient::setInstance(nullptr);  // the network client
        model = UserDataManager::GetInstance();
        layer = TDHttpRequest::getInstance();
        server = testsupport::StartLocalServer(dataDir.path() / "players", "bottle", *layer);
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        TDHttpRequest::resetInstance();
        engine::HttpClient::setInstance(nullptr);
        server->stop();
        GameControl::ClearValueForType(td::GameControlType::Login);
        AttributeTest::TearDown();
    }
    bool runUntil(const std::function<bool()>& done) {
        return testsupport::stepUntil([this] { tick(1 / 30.f); }, done, 5);
    }

    testsupport::TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
    UserDataManager* model = nullptr;
    TDHttpRequest* layer = nullptr;
};

TEST_F(AchievementServerTest, TheLocalServerGrantsAnAchievementOfItsTable) {
    bool loggedIn = false;
    layer->SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", "bottle"}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           ASSERT_TRUE(reply);
                           model->SetSessionId(reply->value("sessionId", ""));
                           model->SetUId(reply->value("id", ""));
                           loggedIn = true;
                       });
    ASSERT_TRUE(runUntil([&] { return loggedIn; }));
    layer->SetServer("127.0.0.1", server->port());
    model->SendJoinGameRequest();
    ASSERT_TRUE(runUntil([&] {
        return !progress::IsAchieveReached(model->GetAchievements(), kBottleAchievement);
    }));
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "OverAchievement", "achievementId": 183, "timeNext": -1}]},
        {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "OverAchievement", "achievementId": 99999, "timeNext": -1}]}])");
    engine::Ptr<EffectBase> bottle = onMap(10, {300, 150});
    ASSERT_TRUE(runUntil([&] { return bottle->GetAttributes()[0]->IsOver(); }));
    EXPECT_TRUE(progress::IsAchieveReached(model->GetAchievements(), kBottleAchievement));
    engine::Ptr<EffectBase> unknown = onMap(11, {300, 150});
    ASSERT_TRUE(runUntil([&] { return unknown->GetAttributes()[0]->IsOver(); }));
}

}  // namespace
}  // namespace attrtest
