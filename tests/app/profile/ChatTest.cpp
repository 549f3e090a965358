// The chat's scroll views (the grid and its taps, the chat list with its maximum) and the chat
// bar: the markup of its lines, names and messages shown as typed, the channels and the guild
// tab's refusal, a private chat opened from a name, the collapsed strip, and the poll.
#include "ProfileFixture.h"

#include "app/GuildDataManager.h"
#include "app/chat/ChatManager.h"
#include "app/layers/chat/ChatDlg.h"
#include "app/widgets/ChatScrollView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "native/RichLabel.h"

#include "pb/GuildProto.pb.h"
#include "pb/ToolProto.pb.h"

#include <gtest/gtest.h>

namespace profiletest {
namespace {

using native::RichLabel;

// Checks the chat's scroll views alone and then the chat bar over a fake HTTP client. The view
// tests fill a list with named boxes and compare positions, sizes and which lines are left. The
// bar tests share one ChatDlg, opened by openChat, and the ChatManager singleton, which is emptied
// before each of them. Messages arrive through the store before opening, through a poll's reply,
// or straight into the bar, and are read back as label text. A test must open the bar before it
// expands it, because it starts collapsed.
engine::Ptr<engine::Node> box(float width, float height, int id) {
    auto node = engine::Node::create();
    node->setContentSize({width, height});
    node->setName("line" + std::to_string(id));
    return node;
}

class ScrollViewTest : public ProfileTest {};

TEST_F(ScrollViewTest, GridFillsRowsOrColumnsAndGrowsOnlyPastTheView) {
    auto grid = EnhanceScrollView::create();
    grid->setSize(300, 200);
    // The calls here show the order of the numbers: with 1, 2 a vertical grid puts two items in a
    // row, and with 2, 1 the horizontal one below puts two in a column. The 10 is the left margin,
    // the 20 the margin above and below, 5 the gap across and 8 the gap down.
    grid->initAttribute(1, 2, 10, 0, 0, 20, 5, 8);
    for (int i = 0; i < 5; ++i) {
        grid->addView(box(100, 50, i));
    }
    grid->fiter();
    // 3 rows: 2 x 20 + 3 x 50 + 2 x 8 = 206, over the view's 200.
    EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height, 206);
    const auto& shown = grid->getShowViews();
    ASSERT_EQ(shown.size(), 5u);
    // Positions are centres with y counted up from the bottom of the content. The second item is
    // one step of 100 + 5 to the right of the left margin, and its row starts 20 below the top
    // edge at 206.
    EXPECT_EQ(shown[1]->getPosition(), (engine::Vec2{10 + 105 + 50, 206 - 20 - 25}));
    // Item 4 opens the third row: two steps of 50 + 8 further down, so y = 206 - 20 - 116 - 25 =
    // 45.
    EXPECT_EQ(shown[4]->getPosition(), (engine::Vec2{10 + 50, 206 - 20 - 2 * 58 - 25}));

    auto few = EnhanceScrollView::create();
    few->setSize(300, 400);
    few->initAttribute(1, 2);
    // Three rows of 50 need only 150, so the content is stretched to the view's 400 and not shrunk
    // to the rows.
    for (int i = 0; i < 5; ++i) {
        few->addView(box(100, 50, i));
    }
    few->fiter();
    EXPECT_FLOAT_EQ(few->getInnerContainerSize().height, 400);  // at least the view

    auto across = EnhanceScrollView::create();
    across->setSize(100, 200);
    across->setScrollDir(engine::ui::ScrollView::Direction::Horizontal);
    across->initAttribute(2, 1);
    for (int i = 0; i < 3; ++i) {
        across->addView(box(60, 100, i));
    }
    across->fiter();
    const auto& columns = across->getShowViews();
    EXPECT_EQ(columns[0]->getPosition(), (engine::Vec2{30, 150}));
    EXPECT_EQ(columns[1]->getPosition(), (engine::Vec2{30, 50}));
    EXPECT_EQ(columns[2]->getPosition(), (engine::Vec2{90, 150}));  // top of the second column
    // Two columns of 60 exceed the view's width of 100, so here the content grows sideways.
    EXPECT_FLOAT_EQ(across->getInnerContainerSize().width, 120);

    // A filter shows what it accepts; an empty view lays nothing out and keeps its content.
    few->fiter([](engine::Node* node) { return node->getName() == "line2"; });
    // Filtering again replaces the shown views but not the added ones: box 2 is found among the
    // five added before, with nothing added anew.
    EXPECT_EQ(few->getShowViews().size(), 1u);
    few->fiter([](engine::Node*) { return false; });
    EXPECT_TRUE(few->getShowViews().empty());
    EXPECT_FLOAT_EQ(few->getInnerContainerSize().height, 400);
}

TEST_F(ScrollViewTest, ATapMovesLessThanTenPixels) {
    auto grid = EnhanceScrollView::create();
    grid->setSize(300, 200);
    grid->initAttribute(1, 1);
    grid->addView(box(300, 60, 1));
    grid->fiter();
    // Touches go through the director's dispatcher, so the grid has to be on the running scene,
    // with a short run behind it, before any are sent.
    scene->addChild(grid);
    run(0.1f);
    std::vector<std::string> tapped;
    grid->registerItemClickCallback([&](engine::Node* node) { tapped.push_back(node->getName()); });
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    // The middle of the only item, taken in world coordinates. The finger moves sideways from
    // here, across the grid's scrolling direction, so only the distance decides whether it is a
    // tap.
    const engine::Vec2 at = grid->getShowViews()[0]->convertToWorldSpace({150, 30});
    const struct {
        float moved;
        bool tap;
    } cases[] = {{0, true}, {9, true}, {10, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        tapped.clear();
        input->dispatchTouchBegan(1, at);
        input->dispatchTouchMoved(1, at + engine::Vec2{c.moved, 0});
        input->dispatchTouchEnded(1, at + engine::Vec2{c.moved, 0});
        // Waiting before the check lets a late callback count too, so a wrong tap cannot slip into
        // the next case.
        run(0.5f);
        EXPECT_EQ(tapped.size(), c.tap ? 1u : 0u);
    }
}

TEST_F(ScrollViewTest, ChatListKeepsTheNewestAtTheBottomUpToItsMaximum) {
    auto holder = engine::Node::create();
    // The last argument is the maximum number of lines that the loop below overruns by one.
    auto list = ChatScrollView::Create(holder.get(), {300, 200}, {150, 0}, 50);
    list->append(box(120, 30, 1));
    list->append(box(80, 20, 2));
    // Two short lines sit at the bottom, the first above the second, 15 from the left edge.
    const auto& two = list->getShowViews();
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 200);
    EXPECT_FLOAT_EQ(two[1]->getBoundingBox().getMinY(), 0);
    EXPECT_FLOAT_EQ(two[0]->getBoundingBox().getMinY(), 20);
    EXPECT_FLOAT_EQ(two[0]->getBoundingBox().getMinX(), 15);
    EXPECT_FLOAT_EQ(two[1]->getBoundingBox().getMinX(), 15);

    // Ids 3 to 51 add 49 lines to the first two, 51 in all, so exactly one has to go, and it must
    // be the oldest.
    for (int id = 3; id <= 51; ++id) {
        list->append(box(100, 10, id));
    }
    const auto& lines = list->getShowViews();
    ASSERT_EQ(lines.size(), 50u);
    // The list wraps each appended node in a container of its own and keeps the node there as the
    // child with tag 1, so names are read one level down.
    EXPECT_EQ(lines.front()->getChildByTag(1)->getName(), "line2");
    EXPECT_EQ(lines.back()->getChildByTag(1)->getName(), "line51");
    EXPECT_EQ(list->getAllViews().size(), 50u);  // the dropped line is gone for good
    EXPECT_FLOAT_EQ(lines.back()->getBoundingBox().getMinY(), 0);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 20 + 49 * 10);
    EXPECT_FLOAT_EQ(list->getInnerOffset().y, 0);  // the bottom in view
}

class ChatTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        model->SetUId("1000001");
        // The store is a singleton and outlives a test. Lines left in it would show up in the next
        // bar and upset the exact line counts below.
        ChatManager::GetInstance()->ClearValue();
    }
    void TearDown() override {
        // The fixture's own pointer would keep the bar alive until after the base teardown, so the
        // bar leaves the scene and the pointer is dropped first. Tests that never open a bar have
        // nothing to release.
        if (chat) {
            chat->removeFromParent();
            chat.reset();
        }
        ProfileTest::TearDown();
    }
    // The returned pointer is borrowed: the chat member owns the bar, and a second call would
    // replace it. The bar is placed one step below the lowest dialog order and given 0.3 seconds
    // to settle.
    ChatDlg* openChat(std::optional<ChannelType> channel = {}) {
        chat = ChatDlg::create(channel);
        scene->addChild(chat, td::toInt(td::ZORDER::Min) - 1);
        run(0.3f);
        return chat.get();
    }
    // Opens the bar the way a player does, by a tap on the input's background. The assertion ends
    // only this helper when it fails, so the calling test still runs on.
    void expand() {
        touchNode(*chat->GetUIRoot()->getChildByName("Panel_bg")->getChildByName("Image_bg_input"));
        run(0.5f);
        ASSERT_EQ(chat->GetState(), ChatDlg::DlgState::Show);
    }
    // Builds a record with the fields the chat reads. Reputation 0 reaches only the first row of
    // the fixture's honour table, as the second needs 100, which is why the expected emblem is
    // rank 1.
    static engine::Value message(const std::string& uid, const std::string& name,
                                 const std::string& text, int reputation = 0) {
        engine::Value record = engine::Value::table();
        record.set("uid", uid);
        record.set("uname", name);
        record.set("messages", text);
        record.set("reputation", reputation);
        record.set("isSelfSend", false);
        return record;
    }
    /// The channels the polls that are out asked for, oldest first.
    std::vector<int> polls() const {
        // These are the channel types of the requests, 3 for the world and 1 for the private
        // channel. The tabs are numbered differently: GetTab(3) is the private one.
        std::vector<int> channels;
        for (const Posted& post : posted(RequestID::GetChatList_req)) {
            channels.push_back(post.as<korvat::GetChatListRequest>().type());
        }
        return channels;
    }
    /// A poll's reply with messages of a channel, handed to the store.
    void answerPoll(int channel,
                    const std::vector<std::tuple<std::string, std::string, std::string>>& messages) {
        // The reply skips the HTTP client, so a poll that is out stays unanswered and posted()
        // still lists it. Each tuple holds uid, name and text in that order.
        korvat::GetChatListResponse reply;
        reply.set_type(channel);
        for (const auto& [uid, name, text] : messages) {
            korvat::ChatMessage* entry = reply.add_messages();
            entry->set_uid(uid);
            entry->set_uname(name);
            entry->set_messages(text);
        }
        ChatManager::GetInstance()->getChatResponse(reply);
    }
    /// The text of every line of a channel, as its label shows it.
    static std::vector<std::string> linesOf(ChatScrollView& list) {
        std::vector<std::string> texts;
        for (const auto& container : list.getShowViews()) {
            texts.push_back(labelText(*container));
        }
        return texts;
    }
    // Searches depth first, starting with the node itself, and returns the first rich label or
    // null when the tree has none.
    static RichLabel* labelIn(engine::Node& node) {
        if (auto* label = dynamic_cast<RichLabel*>(&node)) {
            return label;
        }
        for (const auto& child : node.getChildren()) {
            if (RichLabel* found = labelIn(*child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Joins the strings of all plain labels below the first rich label, in child order. Images add
    // nothing, so an expected text has no emblem in it, and a node without a rich label gives an
    // empty string.
    static std::string labelText(engine::Node& node) {
        std::string text;
        std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
            if (auto* label = dynamic_cast<engine::Label*>(&at)) {
                text += label->getString();
            }
            for (const auto& child : at.getChildren()) {
                walk(*child);
            }
        };
        if (RichLabel* label = labelIn(node)) {
            walk(*label);
        }
        return text;
    }

    engine::Ptr<ChatDlg> chat;
};

TEST_F(ChatTest, LinesAreMarkedUpByTheirSenderAndChannel) {
    const std::string emblem = "#image[UI/icon/rank/1.png, 0.5]";
    engine::Value own = ChatManager::GetInstance()->createSelfMsgData("hi");
    own.set("uname", "Tess");
    // A record with a receiver. Its private line names Ann, whom it is addressed to, while the
    // world line names the sender.
    engine::Value ownPrivate = ChatManager::GetInstance()->createSelfMsgData("hi", std::string("Ann"));
    const engine::Value other = message("1000002", "Ann", "hello");
    // The sender with uid 5 and no name is shown as System. Its text is split at each bar: the
    // pieces alternate between two colours and are joined by a space.
    const engine::Value system = message("5", "", "Ann|won|the arena");
    const std::string a43 = g_LM().getBy("a00043");
    const std::string a44 = g_LM().getBy("a00044");
    const std::string a45 = g_LM().getBy("a00045");
    const std::string text = "#color[0x66eeff]#size[16]";
    const struct {
        const char* what;
        const engine::Value& record;
        ChannelType channel;
        std::string markup;
    } cases[] = {
        {"own, world", own, ChannelType::World,
         emblem + "#color[0x8aff66]#size[16][Tess]: " + text + "hi"},
        {"other, world", other, ChannelType::World,
         emblem + "#b##color[0xffffff]#size[16][Ann]#e#: " + text + "hello"},
        {"other, guild", other, ChannelType::Guild,
         emblem + "#b##color[0xffffff]#size[16][Ann]#e#: " + text + "hello"},
        {"own, private", ownPrivate, ChannelType::Friend,
         emblem + "#color[0x8aff66]#size[16]" + a43 + "[Ann]" + a44 + ": " + text + "hi"},
        {"other, private", other, ChannelType::Friend,
         emblem + "#b##color[0xffffff]#size[16][Ann]#e#" + a45 + ": " + text + "hello"},
        {"system, world", system, ChannelType::World,
         "#color[0xff0000]#size[16][System]: #color[0x66eeff]#size[16]Ann #color[0xfff153]#size[16]won "
         "#color[0x66eeff]#size[16]the arena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChatDlg::makeMessage(c.record, c.channel), c.markup);
    }
    // Only another player's name is a touchable span.
    auto spans = [](const std::string& markup) {
        // Text outside a touchable span carries 0 and spans count from 1, so the highest number
        // met is the number of spans.
        int count = 0;
        for (const auto& element : RichLabel::Parse(markup)) {
            count = std::max(count, element.span);
        }
        return count;
    };
    EXPECT_EQ(spans(ChatDlg::makeMessage(other, ChannelType::World)), 1);
    EXPECT_EQ(spans(ChatDlg::makeMessage(own, ChannelType::World)), 0);
    EXPECT_EQ(spans(ChatDlg::makeMessage(system, ChannelType::World)), 0);
}

TEST_F(ChatTest, WhatPlayersTypeIsShownAsTyped) {
    // Both fields hold the label's own markup. If it were obeyed, the name would open a second
    // span and add an image, and the message would turn red and grow to size 90; the checks in the
    // loop look for each of these.
    const engine::Value tricky = message("1000002", "#b#E#e##image[x]", "#color[0xff0000]red#size[90]big##");
    std::string text;
    int images = 0;
    for (const auto& element : RichLabel::Parse(ChatDlg::makeMessage(tricky, ChannelType::World))) {
        if (element.kind == native::RichElement::Kind::Image) {
            ++images;
            EXPECT_EQ(element.text, "UI/icon/rank/1.png");  // the emblem alone
            continue;
        }
        EXPECT_NE(element.color, (engine::Color3B{255, 0, 0}));
        EXPECT_LE(element.fontSize, 16.f) << element.text;
        EXPECT_LE(element.span, 1);
        // The text is collected over all elements before it is searched, because the parser may
        // split a typed string into several.
        text += element.text;
    }
    EXPECT_EQ(images, 1);
    EXPECT_NE(text.find("[#b#E#e##image[x]]"), std::string::npos) << text;
    EXPECT_NE(text.find("#color[0xff0000]red#size[90]big##"), std::string::npos) << text;
    // A received text longer than a message can be is cut.
    const engine::Value flood = message("1000002", std::string(40, 'n'), std::string(5000, 'x'));
    std::string shown;
    for (const auto& element : RichLabel::Parse(ChatDlg::makeMessage(flood, ChannelType::World))) {
        shown += element.text;
    }
    // The sum also holds the emblem's path, 18 characters, and the name, since no element is
    // skipped here. The limit therefore covers the whole line and not just the message.
    EXPECT_LT(shown.size(), 260u);
}

TEST_F(ChatTest, GreetingCountsAgainstTheMaximum) {
    openChat();
    ChatScrollView* world = chat->GetList(ChannelType::World);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->getShowViews().size(), 1u);
    const std::string greeting = labelText(*world->getShowViews()[0]);
    EXPECT_EQ(greeting, g_LM().getBy("a00042"));
    // The greeting and 49 messages make exactly 50, so nothing is dropped yet; the next message
    // pushes the greeting out. They go straight to the bar and not through the store.
    for (int i = 1; i <= 49; ++i) {
        chat->appendContent(message("1000002", "Ann", "m" + std::to_string(i)), 3);
    }
    EXPECT_EQ(world->getShowViews().size(), 50u);
    EXPECT_EQ(labelText(*world->getShowViews()[0]), greeting);
    chat->appendContent(message("1000002", "Ann", "m50"), 3);
    EXPECT_EQ(world->getShowViews().size(), 50u);
    EXPECT_NE(labelText(*world->getShowViews()[0]), greeting);
}

TEST_F(ChatTest, CollapsedStripShowsTheNewestLineOfAnyChannel) {
    // Both lines are in the store before the bar exists, so the strip has to find the newest one
    // across channels while it is being opened.
    ChatManager::GetInstance()->addSelfMsg(1, message("1000002", "Ann", "private one"));
    ChatManager::GetInstance()->addSelfMsg(3, message("1000003", "Bob", "world one"));
    openChat();
    ASSERT_EQ(chat->GetState(), ChatDlg::DlgState::Hide);
    ASSERT_EQ(chat->GetMiniPanel()->getChildren().size(), 1u);
    EXPECT_NE(labelText(*chat->GetMiniPanel()).find("world one"), std::string::npos);
    // The world is still the current channel, yet a private line replaces the one in the strip.
    answerPoll(1, {{"1000004", "Cy", "psst"}});
    EXPECT_NE(labelText(*chat->GetMiniPanel()).find("psst"), std::string::npos);
    // The stored line and the polled one; the private list has no greeting of its own.
    EXPECT_EQ(chat->GetList(ChannelType::Friend)->getShowViews().size(), 2u);
    expand();
    EXPECT_TRUE(chat->GetMiniPanel()->getChildren().empty());
    EXPECT_TRUE(chat->GetInput()->isEnabled());
}

TEST_F(ChatTest, GuildTabRefusedWithoutAGuildAndOnlyTheCurrentChannelPolled) {
    openChat();
    EXPECT_EQ(polls(), std::vector<int>{3});  // one poll at once, of the world
    expand();
    touchNode(*chat->GetTab(2));
    run(0.5f);
    // The refusal needs a player without a guild, so this part has to come before the guild data
    // is set below.
    EXPECT_EQ(lastToast(), g_LM().getBy("a00327"));
    EXPECT_EQ(chat->GetChannel(), ChannelType::World);
    touchNode(*chat->GetTab(3));
    // The longer wait gives a poll of the new channel time to go out. How many are sent is left
    // open, so only the newest is checked.
    run(2.f);
    EXPECT_EQ(chat->GetChannel(), ChannelType::Friend);
    EXPECT_TRUE(chat->GetList(ChannelType::Friend)->isVisible());
    EXPECT_FALSE(chat->GetList(ChannelType::World)->isVisible());
    const std::vector<int> asked = polls();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.back(), 1);

    // With a guild, its channel opens and its polls name the guild.
    korvat::GuildProto guild;
    guild.set_id(77);
    GuildDataManager::GetInstance()->SetGuildData(guild);
    touchNode(*chat->GetTab(2));
    run(2.f);
    EXPECT_EQ(chat->GetChannel(), ChannelType::Guild);
    const std::vector<Posted> sent = posted(RequestID::GetChatList_req);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().as<korvat::GetChatListRequest>().familyid(), 77);
}

TEST_F(ChatTest, ANameTapOpensAPrivateChatWithThatPlayer) {
    openChat();
    expand();
    // The private tab without a partner sends nothing.
    touchNode(*chat->GetTab(3));
    run(0.5f);
    chat->GetInput()->setString("anyone?");
    chat->OnSendBtnClicked();
    run(0.5f);
    // The whole list is compared, so this is also the only developer message the test has caused
    // so far.
    EXPECT_EQ(debugMessages, std::vector<std::string>{"请先选择聊天对象"});
    EXPECT_TRUE(posted(RequestID::SendChatMsg_req).empty());
    touchNode(*chat->GetTab(1));
    run(0.5f);

    answerPoll(3, {{"1000002", "Ann", "hello all"}});
    ChatScrollView* world = chat->GetList(ChannelType::World);
    ASSERT_EQ(world->getShowViews().size(), 2u);
    RichLabel* label = labelIn(*world->getShowViews()[1]);
    ASSERT_NE(label, nullptr);
    // Span 1 is the sender's name. It may be laid out in several pieces, and the tap goes to the
    // first of them.
    engine::Node* name = label->getSpanNode(1);
    ASSERT_NE(name, nullptr);
    ASSERT_FALSE(name->getChildren().empty());
    touchNode(*name->getChildren().front());  // a piece of the name
    run(0.5f);
    EXPECT_EQ(chat->GetChannel(), ChannelType::Friend);
    EXPECT_EQ(chat->GetInput()->getPlaceHolder(),
              g_LM().getBy("a00043") + "Ann" + g_LM().getBy("a00044"));

    chat->GetInput()->setString("hi Ann");
    touchNode(*chat->GetUIRoot()->getChildByName("Panel_bg")->getChildByName("Button_input"));
    run(0.5f);
    const std::vector<Posted> sent = posted(RequestID::SendChatMsg_req);
    ASSERT_EQ(sent.size(), 1u);
    const auto request = sent[0].as<korvat::SendChatMsgRequest>();
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.fid(), "1000002");
    EXPECT_EQ(request.messages(), "hi Ann");
    // No reply has been delivered at this point: the input is emptied and the line is shown on
    // sending alone.
    EXPECT_EQ(chat->GetInput()->getString(), "");
    const std::vector<std::string> lines = linesOf(*chat->GetList(ChannelType::Friend));
    // A single line also proves that the text refused earlier was not added.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], g_LM().getBy("a00043") + "[Ann]" + g_LM().getBy("a00044") + ": hi Ann");
}

TEST_F(ChatTest, TheFirstTapOutsideOnlyCollapses) {
    watchTouchesBelow();
    openChat();
    expand();
    EXPECT_TRUE(g_MC().IsModuleShowing(td::UIModule::Chat));
    // A point outside the open bar. This touch closes the bar and is used up by it, so the count
    // below stays 0; the same point reaches what lies beneath once the bar is collapsed.
    touch({1000, 500});
    run(0.5f);
    EXPECT_EQ(chat->GetState(), ChatDlg::DlgState::Hide);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::Chat));
    EXPECT_FALSE(chat->GetInput()->isEnabled());
    touch({1000, 500});  // collapsed: the touch goes through
    run(0.2f);
    EXPECT_EQ(below, 1);
}

}  // namespace
}  // namespace profiletest
