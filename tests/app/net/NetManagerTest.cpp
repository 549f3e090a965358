// The heartbeat: its first entry, the timer, the scene filter and the per-type notice store.
#include "app/GameControl.h"
#include "app/net/NetManager.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"

#include "NetTestSupport.h"
#include "pb/ToolProto.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using nettest::NetFixture;
using nettest::replyOf;
using td::HBType;
using td::RequestID;
using td::SceneType;

// Drives a NetManager against the fake client, with the scene chosen by each test. A notice
// arrives either in a reply built by answerHeartbeat or straight through dispatchMsg; the manager
// asks for the running scene and either raises it as HEART_BEAT, which raisedNotices reads back,
// or keeps it in its store. A later startHeartBeat forwards what was stored. A heartbeat has to be
// pending before answerHeartbeat can answer it, so tests start the manager first.
class NetManagerTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Set after the base SetUp, which replaces all links with empty ones. The lambda reads the
        // member on each call, so a test changes scene by assigning sceneType.
        NetLinks::Get().getRunningSceneType = [this] { return sceneType; };
        manager = std::make_unique<NetManager>();
    }
    void TearDown() override {
        // The manager goes first, while the request layer and director that the base TearDown
        // resets still exist.
        manager.reset();
        NetFixture::TearDown();
    }

    /// Answers the oldest pending post with these notices.
    void answerHeartbeat(
        const std::vector<std::tuple<HBType, std::string, std::vector<std::string>>>& notices) {
        korvat::ToolProtoResponse reply;
        for (const auto& [type, num, items] : notices) {
            auto* notice = reply.add_toolproto();
            notice->set_type(td::toInt(type));
            notice->set_num(num);
            for (const auto& item : items) {
                notice->add_items(item);
            }
        }
        // Index 0 is the oldest post. The client looks it up with at(), so calling this with
        // nothing pending throws.
        http->reply(0, 200, replyOf({{RequestID::SendHeartBeat, &reply}}));
    }

    /// The HEART_BEAT payloads raised so far, read back.
    std::vector<engine::Value> raisedNotices() const {
        std::vector<engine::Value> notices;
        for (const auto& [name, payload] : events.raised) {
            if (name == td::HEART_BEAT) {
                // A payload that cannot be read back still adds an empty value, so the size of the
                // result equals the number of HEART_BEAT events.
                notices.push_back(td::toTable(payload).value_or(engine::Value()));
            }
        }
        return notices;
    }

    // An empty optional makes the link report no scene at all, a case SceneFilter covers.
    std::optional<SceneType> sceneType = SceneType::Main;
    std::unique_ptr<NetManager> manager;
};

TEST_F(NetManagerTest, FirstStartSendsOneHeartbeatAtOnceThenOnePerInterval) {
    // The battle scene does not take mail, so this notice lands in the store and the first start
    // has something it could wrongly forward.
    sceneType = SceneType::Battle;
    manager->dispatchMsg(td::toInt(HBType::Mail), "", {});
    sceneType = SceneType::Main;

    manager->startHeartBeat();
    ASSERT_EQ(http->pending.size(), 1u);
    // The explicit length 4 is needed because the literal begins with a zero byte and would
    // otherwise give an empty string. The last two bytes are the id of SendHeartBeat, 2, high byte
    // first.
    EXPECT_EQ(http->pending[0].body, std::string(td::ORI_SESSION) + std::string("\0\4\0\2", 4));
    EXPECT_TRUE(raisedNotices().empty());  // the starting entry forwards nothing
    EXPECT_EQ(manager->GetStore().size(), 1u);

    // Frames last 0.1 s, so ten make a second: an interval of 30 s would need 300 frames. The loop
    // stops one frame short of it.
    const int framesPerInterval = static_cast<int>(td::HEARTBEAT_INTERVAL * 10);
    for (int i = 0; i < framesPerInterval - 1; ++i) {
        frame(0.1f);
    }
    EXPECT_EQ(http->pending.size(), 1u);
    frame(0.1f);
    // 0.1f is not exact and its sum can fall just short of the interval; the second frame gives
    // room for that.
    frame(0.1f);
    EXPECT_EQ(http->pending.size(), 2u);  // sent whether or not the first was answered

    // Entering the main menu again forwards the store.
    manager->startHeartBeat();
    EXPECT_EQ(http->pending.size(), 2u);
    ASSERT_EQ(raisedNotices().size(), 1u);
    EXPECT_EQ(raisedNotices()[0]["type"].asInt(), td::toInt(HBType::Mail));
    EXPECT_TRUE(manager->GetStore().empty());
}

TEST_F(NetManagerTest, NoticesOutsideTheirSceneAreStoredPerType) {
    sceneType = SceneType::Battle;
    manager->startHeartBeat();
    answerHeartbeat({{HBType::Task, "1|2", {}},
                     {HBType::Occupying, "", {"1001"}},
                     {HBType::GuildBossHp, "900", {}},
                     {HBType::Task, "3", {}},
                     {HBType::Occupying, "", {"1002", "1003"}}});
    ASSERT_EQ(raisedNotices().size(), 1u);  // the battle scene takes the boss notice at once
    EXPECT_EQ(raisedNotices()[0]["num"].asString(), "900");
    const auto& store = manager->GetStore();
    ASSERT_EQ(store.size(), 2u);
    // A later notice of the same type replaces num, "1|2" becoming "3", while items are appended:
    // 1001, then 1002 and 1003.
    EXPECT_EQ(store.at(td::toInt(HBType::Task)).num, "3");
    EXPECT_EQ(store.at(td::toInt(HBType::Occupying)).items,
              (std::vector<std::string>{"1001", "1002", "1003"}));

    sceneType = SceneType::Main;
    manager->startHeartBeat();
    const auto raised = raisedNotices();
    // The boss notice raised earlier plus the two stored ones. The loop picks by type, so no order
    // among them is assumed.
    ASSERT_EQ(raised.size(), 3u);
    for (const engine::Value& notice : raised) {
        if (notice["type"].asInt() == td::toInt(HBType::Occupying)) {
            EXPECT_EQ(notice["items"].length(), 3);
            // Items in the payload table count from 1, so the three entries sit at 1 to 3.
            EXPECT_EQ(notice["items"][1].asString(), "1001");
            EXPECT_EQ(notice["items"][3].asString(), "1003");
        }
    }
    EXPECT_TRUE(manager->GetStore().empty());
}

TEST_F(NetManagerTest, SceneFilter) {
    struct Case {
        std::optional<SceneType> scene;
        HBType type;
        bool forwarded;
    };
    const Case cases[] = {
        {SceneType::Main, HBType::Mail, true},           {SceneType::Main, HBType::Kick, true},
        {SceneType::Guild, HBType::Chat, true},          {SceneType::Guild, HBType::Mail, false},
        {SceneType::GuildPVP, HBType::GuildPVPUp, true}, {SceneType::GuildPVP, HBType::Chat, false},
        {SceneType::Battle, HBType::GuildBossHp, true},  {SceneType::Battle, HBType::Mail, false},
        {SceneType::Login, HBType::Mail, false},         {SceneType::Other, HBType::Mail, false},
        {SceneType::Non, HBType::Mail, false},           {std::nullopt, HBType::Mail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fixture collects events for the whole test, so they are cleared to count each case
        // alone.
        events.raised.clear();
        manager->OnLogout();  // empties the store
        sceneType = c.scene;
        manager->dispatchMsg(td::toInt(c.type), "1", {"x"});
        EXPECT_EQ(raisedNotices().size(), c.forwarded ? 1u : 0u);
        // A notice is either raised or stored, so the two counts add up to 1 in each case.
        EXPECT_EQ(manager->GetStore().size(), c.forwarded ? 0u : 1u);
    }
}

TEST_F(NetManagerTest, LogoutStopsTheHeartbeatAndEmptiesTheStore) {
    manager->startHeartBeat();
    sceneType = SceneType::Battle;
    answerHeartbeat({{HBType::Mail, "", {}}});
    ASSERT_EQ(manager->GetStore().size(), 1u);

    GameControl::Logout();
    EXPECT_FALSE(manager->IsHeartBeatRunning());
    EXPECT_TRUE(manager->GetStore().empty());
    // 40 s of frames. The first post was already answered, so anything pending afterwards would
    // come from a timer still running.
    for (int i = 0; i < 400; ++i) {
        frame(0.1f);
    }
    EXPECT_TRUE(http->pending.empty());

    // The next login's first main-menu entry starts again with one heartbeat at once.
    sceneType = SceneType::Main;
    manager->startHeartBeat();
    EXPECT_EQ(http->pending.size(), 1u);
    EXPECT_TRUE(raisedNotices().empty());
}

// A new game in the same process makes a new request layer (and the reset at exit drops the
// reply's callback): the next start hears the heartbeat's notices on the layer in use.
TEST_F(NetManagerTest, AStartAfterTheLayerIsMadeAnewHearsItsNotices) {
    manager->startHeartBeat();
    GameControl::Logout();
    TDHttpRequest::resetInstance();
    http->pending.clear();  // the old layer's post, never answered
    // The fixture's pointer referred to the layer that was just reset, so it is fetched again.
    layer = TDHttpRequest::getInstance();
    manager->ClearValue();
    manager->startHeartBeat();
    answerHeartbeat({{HBType::Friend, "1", {}}});
    // Exactly one event: a callback registered twice on the new layer would raise the notice
    // twice.
    ASSERT_EQ(raisedNotices().size(), 1u);
    EXPECT_EQ(raisedNotices()[0]["type"].asInt(), td::toInt(HBType::Friend));
}

}  // namespace
