// The registration's input checks (byte lengths at both limits, three-byte characters, the
// order of the checks), the notice's decoding and its scroll area, and the server picker's rows,
// marks, last server and pick.
#include "app/layers/NoticeDlg.h"
#include "app/layers/RegisterDlg.h"
#include "app/layers/ServerDlg.h"
#include "app/utils/TextUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

#include "LoginFixture.h"

namespace {

using logintest::LoginTest;

// CheckInput runs without a dialog or scene and returns the text id of the first refusal, or
// nullopt when the input is accepted. Empty fields come first (a00194), then the length of 6 to 12
// bytes (a00221), then the repeat (a00353). Rows that break two rules pin this order: an empty
// name with password "1" gives a00194, and "12345" against "654321" gives a00221.
TEST(RegisterDlgChecks, PasswordsAreCountedInBytesAndTheChecksRunInOrder) {
    // Four of these make 12 bytes and pass; five make 15 and are refused, though five characters
    // would be too few, not too many, if characters were counted.
    const std::string han = "\xE5\xAF\x86";  // one character of three bytes
    struct Case {
        std::string name, pwd, again;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"ann", "12345", "12345", "a00221"},
        {"ann", "1234567890123", "1234567890123", "a00221"},
        {"ann", "123456", "123456", std::nullopt},
        {"ann", "123456789012", "123456789012", std::nullopt},
        {"ann", han + han + han + han, han + han + han + han, std::nullopt},  // 12 bytes
        {"ann", han + han + han + han + han, han + han + han + han + han, "a00221"},
        {"", "123456", "123456", "a00194"},
        {"", "1", "1", "a00194"},
        {"ann", "123456", "", "a00194"},
        {"ann", "123456", "123457", "a00353"},
        {"ann", "12345", "654321", "a00221"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterDlg::CheckInput(c.name, c.pwd, c.again), c.refusal)
            << c.name << " / " << c.pwd << " / " << c.again;
    }
}

// Decoding has two steps to get right: + and valid %XX escapes are turned into bytes, then bytes
// that do not form UTF-8 are replaced. A % without two hex digits stays as typed, so in "50%+off"
// the % remains while the + still becomes a space.
TEST(NoticeDecoding, FormDecodingShowsBadEscapesAsTypedAndNeverRawBytes) {
    // EF BF BD is U+FFFD, the replacement character. One stands for each bad byte, not for each
    // bad sequence: the cut-off E6 9C gives two, the surrogate ED A0 80 three.
    const std::pair<std::string, std::string> cases[] = {
        {"Hello+world%21", "Hello world!"},
        {"100%", "100%"},
        {"50%+off", "50% off"},
        {"%2", "%2"},
        {"%zz%4", "%zz%4"},
        {"%E6%9C%8D", "\xE6\x9C\x8D"},
        {"%FF%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // bytes that are not UTF-8
        {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"%E6%9C", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // a cut-off character
        {"", ""},
    };
    for (const auto& [sent, shown] : cases) {
        EXPECT_EQ(NoticeDlg::DecodeNotice(sent), shown) << sent;
    }
    EXPECT_EQ(td::ValidUtf8("\xF0\x9F\x98\x80 ok"), "\xF0\x9F\x98\x80 ok");
    // F4 90 80 80 would be U+110000, the first value past the limit, so all four bytes are
    // replaced one by one.
    EXPECT_EQ(td::ValidUtf8("\xF4\x90\x80\x80"),  // above U+10FFFF
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

class LoginDialogsTest : public LoginTest {};

TEST_F(LoginDialogsTest, TheNoticeStandsAtTheTopOfItsAreaAndALongOneScrolls) {
    auto empty = NoticeDlg::create("");
    ASSERT_NE(empty->GetScrollView(), nullptr);
    EXPECT_EQ(empty->GetTextLabel()->getString(), "");
    const engine::Size view = empty->GetScrollView()->getContentSize();
    // A text shorter than the view must not shrink the inner container below it. This size is also
    // the yardstick for the long notice.
    EXPECT_EQ(empty->GetScrollView()->getInnerContainerSize().height, view.height);

    std::string longText;
    for (int i = 0; i < 60; ++i) {
        // %0A decodes to a line break, so the 60 repeats become 60 lines, enough to outgrow the
        // view.
        longText += "A+line+of+the+announcement%0A";
    }
    auto notice = NoticeDlg::create(longText);
    const float height = notice->GetTextLabel()->getContentSize().height;
    ASSERT_GT(height, view.height);
    EXPECT_EQ(notice->GetScrollView()->getInnerContainerSize().height, height);
    EXPECT_EQ(notice->GetScrollView()->getInnerContainerSize().width, NoticeDlg::kTextWidth);
    // A y equal to the inner height is the container's top edge, counted up from the bottom, so
    // reading starts at the first line.
    EXPECT_EQ(notice->GetTextLabel()->getPosition().y, height);
    EXPECT_TRUE(notice->GetScrollView()->isBounceEnabled());
}

// Server i gets id i * 10 and port 9000 + i. The states run 1, 2, 7, 1, 2, 0, 1 for seven servers,
// so the third is the odd one out.
std::vector<ServerData> servers(int count) {
    std::vector<ServerData> list;
    for (int i = 1; i <= count; ++i) {
        ServerData server;
        server.set_id(i * 10);
        server.set_name("S" + std::to_string(i));
        server.set_ip("127.0.0.1");
        server.set_port(9000 + i);
        server.set_open(i == 3 ? 7 : i % 3);  // 7: a state without a picture
        list.push_back(server);
    }
    return list;
}

engine::Node* child(engine::Node& node, const std::string& name) {
    return node.getChildByName(name);
}

// Seven servers at three to a row need three rows, which hold nine buttons; the last two have no
// server and must be hidden.
TEST_F(LoginDialogsTest, SevenServersFillThreeRowsAndOnlyTheFirstIsNew) {
    auto dialog = ServerDlg::create(servers(7));
    engine::ui::ListView* list = dialog->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), (engine::Size{560, 210}));
    ASSERT_EQ(list->getItems().size(), 3u);
    int news = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(
                *list->getItem(row), "Button_" + std::to_string(column));
            ASSERT_NE(button, nullptr);
            // Columns count from 1 and the index from 0: row 2, column 1 is index 6, the server
            // named S7.
            const std::size_t index = row * 3 + static_cast<std::size_t>(column) - 1;
            EXPECT_EQ(button->isVisible(), index < 7) << index;
            if (index >= 7) {
                continue;
            }
            auto* name = dynamic_cast<engine::Label*>(child(*button, "Label_name"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getString(), "S" + std::to_string(index + 1));
            // A row button without the picture of its state shows no icon.
            EXPECT_EQ(child(*button, "Image_state") != nullptr, index != 2) << index;
            news += child(*button, "Label_new") != nullptr;
        }
    }
    EXPECT_EQ(news, 1);
    EXPECT_NE(child(*engine::ui::LayoutLoader::find(*list->getItem(0), "Button_1"), "Label_new"),
              nullptr);
}

// The last server is looked up by its stored id when a dialog is created, so each case sets the id
// first and builds a new dialog. The three cases are no id yet, an id in the list, and an id that
// is not.
TEST_F(LoginDialogsTest, TheLastServerIsShownOrSaysItIsUnknown) {
    {
        auto dialog = ServerDlg::create(servers(4));
        EXPECT_EQ(dialog->GetLastButton()->getChildByName("Label_name"), nullptr);  // none yet
        EXPECT_EQ(dialog->GetLastButton()->getChildByName("title"), nullptr);
    }
    g_LD().SetServer(30);  // its state has no picture: the maintenance one stands in
    {
        auto dialog = ServerDlg::create(servers(4));
        auto* icon =
            dynamic_cast<engine::Sprite*>(dialog->GetLastButton()->getChildByName("Image_state"));
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(dialog->GetLastButton()->getChildByName("Label_name"), nullptr);
    }
    // The list holds ids 10 to 40, so 99 matches none. The button then shows a text in place of a
    // name, and tapping it must neither pick a server nor close the dialog.
    g_LD().SetServer(99);
    auto dialog = ServerDlg::create(servers(4));
    scene->addChild(dialog);
    run(0.1f);
    auto* title = dynamic_cast<engine::Label*>(dialog->GetLastButton()->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), g_LM().getBy("a00151"));
    touchNode(*dialog->GetLastButton());
    run(0.1f);
    EXPECT_EQ(childrenOf<ServerDlg>().size(), 1u);  // nothing is picked
}

TEST_F(LoginDialogsTest, APickPointsTheLoginSceneAtTheServerAndCloses) {
    auto login = LoginScene::create();
    engine::Director::getInstance()->replaceScene(login);
    // One frame lets the scene change take effect before the dialog is opened on it.
    run(1.f / 60);
    // The fixture's pointer has to follow the new scene; `login` keeps that scene alive for the
    // checks below.
    scene = login.get();
    auto dialog = ServerDlg::create(servers(4));
    td::popView(dialog, false);
    run(0.1f);
    auto* second = engine::ui::LayoutLoader::find<engine::ui::Button>(
        *dialog->GetListView()->getItem(0), "Button_2");
    touchNode(*second);
    run(0.1f);
    EXPECT_TRUE(childrenOf<ServerDlg>().empty());
    // The second button is server 2: port 9000 + 2, state 2 % 3 = 2 and id 20. The pick has to
    // reach the server address, the login scene and the stored server data alike.
    EXPECT_EQ(layer->GetServerUrl(), "http://127.0.0.1:9002/korvat/");
    EXPECT_EQ(login->GetServerState(), 2);
    EXPECT_EQ(UserDataManager::GetInstance()->GetServerData()->id(), 20);
}

}  // namespace
