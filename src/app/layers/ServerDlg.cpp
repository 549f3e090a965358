/*
 * Fills a loaded layout with the servers handed to the constructor: one button for the last server
 * and a list of rows built from the "ServerItem" layout. Both paths draw a server through
 * ShowServer and give its button a touch handler that calls Pick. Pick hands the choice to the
 * running scene if that is a LoginScene and closes the dialog either way.
 */
#include "app/layers/ServerDlg.h"

#include "app/scenes/LoginScene.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <cmath>

engine::Ptr<ServerDlg> ServerDlg::create(std::vector<ServerData> servers) {
    return engine::make<ServerDlg>(std::move(servers));
}

ServerDlg::ServerDlg(std::vector<ServerData> servers) : m_vServers(std::move(servers)) {
    setName("ServerDlg");
    LoadUI("ServerLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (engine::Node* bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_bg")) {
        const engine::Size size = bg->getContentSize();
        // Each pair is a text code and the caption's distance from the top edge; y grows upwards,
        // so the distance is taken from the height.
        const std::pair<const char*, float> captions[] = {{"a00303", 34}, {"a00304", 150}};
        for (const auto& [code, fromTop] : captions) {
            auto caption = td::CreateLabel(g_LM().getBy(code), td::YELLOW, 22);
            caption->setAnchorPoint({0, 0.5f});
            caption->setPosition(30, size.height - fromTop);
            bg->addChild(caption, 1);
        }
    }
    const std::pair<const char*, const char*> texts[] = {
        {"Text_1_1", "a00395"}, {"Text_1", "a00396"}, {"Text_1_0", "a00397"}};
    for (const auto& [node, code] : texts) {
        if (auto* text = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_uiRoot, node)) {
            text->setString(g_LM().getBy(code));
        }
    }
    setCloseBtn(engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_close"));
    InitLastServer();
    InitServerList();
}

std::string ServerDlg::StateIcon(int open) {
    return "UI/login/state_icon" + std::to_string(open) + ".png";
}

// Adds the name before it looks for the icon, so a button without an icon still names its server.
// Positions are shares of the button's size, which lets the same code serve the last-server button
// and the smaller list items.
void ServerDlg::ShowServer(engine::ui::Button& button, const ServerData& server,
                           bool iconFallback) {
    const engine::Size size = button.getContentSize();
    auto name = td::CreateLabel(server.name(), td::LIGHT_BLUE, kNameSize);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(size.width * 0.58f, size.height / 2);
    name->setName("Label_name");
    button.addChild(name, 2);
    std::string icon = StateIcon(server.open());
    if (!engine::FileUtils::getInstance().isFileExist(icon)) {
        if (!iconFallback) {
            return;
        }
        // The last-server button shows the Maintain icon when the state has no picture of its own.
        icon = StateIcon(static_cast<int>(ServerState::Maintain));
    }
    auto sprite = engine::Sprite::create(icon);
    sprite->setPosition(size.width * 0.14f, size.height / 2);
    sprite->setName("Image_state");
    button.addChild(sprite, 2);
}

void ServerDlg::InitLastServer() {
    m_btnLast = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_last");
    if (!m_btnLast) {
        return;
    }
    const std::int64_t last = g_LD().GetInt("lastServer");
    // An id of 0 stands for no server entered yet: the button keeps the look of the layout and
    // gets no handler here.
    if (last == 0) {
        return;
    }
    for (const ServerData& server : m_vServers) {
        if (server.id() == last) {
            ShowServer(*m_btnLast, server, true);
            // The handler captures a copy of the server, because the loop's reference is gone by
            // the time of the touch.
            td::BtnAddTouch(m_btnLast, [this, server](engine::ui::Widget*) { Pick(server); });
            return;
        }
    }
    // Reached only when a stored id matches no server of the list; the button then carries a text
    // and no pick handler.
    td::BtnSetTitle(m_btnLast, g_LM().getBy("a00151"), kNameSize);
}

void ServerDlg::InitServerList() {
    engine::Node* bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (!bg) {
        return;
    }
    m_UIListView = engine::ui::ListView::create();
    m_UIListView->setName("ListView_server");
    m_UIListView->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_UIListView->setContentSize({kListWidth, kListHeight});
    m_UIListView->setAnchorPoint({0.5f, 0});
    m_UIListView->setPosition(bg->getContentSize().width / 2, 24);
    bg->addChild(m_UIListView, 1);
    // Rounds up to whole rows: 7 servers give (7 + 2) / 3 = 3 rows, 6 give 2, and an empty list
    // gives none.
    const std::size_t rows = (m_vServers.size() + kPerRow - 1) / kPerRow;
    for (std::size_t row = 0; row < rows; ++row) {
        engine::Ptr<engine::ui::Widget> item = engine::ui::LayoutLoader::load("ServerItem");
        if (!item) {
            // A plain widget keeps the row's place in the list when the layout can't be loaded; it
            // holds no buttons, so the column loop skips through.
            item = engine::ui::Widget::create();
        }
        item->setContentSize({kItemWidth, kItemHeight});
        for (int column = 0; column < kPerRow; ++column) {
            auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(
                *item, "Button_" + std::to_string(column + 1));
            if (!button) {
                continue;
            }
            // The index runs on across rows: row 2, column 0 is server 6. With 7 servers, columns
            // 1 and 2 of that row would be 7 and 8, so their buttons are hidden.
            const std::size_t index = row * kPerRow + static_cast<std::size_t>(column);
            if (index >= m_vServers.size()) {
                button->setVisible(false);
                continue;
            }
            const ServerData& server = m_vServers[index];
            ShowServer(*button, server, false);
            td::BtnAddTouch(button, [this, server](engine::ui::Widget*) { Pick(server); });
            // The mark goes by position alone: whichever server comes first in the vector handed
            // in gets it.
            if (index == 0) {
                auto mark = td::CreateLabel(g_LM().getBy("a00408"), td::GREEN, 16);
                mark->setName("Label_new");
                mark->setAnchorPoint({1, 1});
                const engine::Size size = button->getContentSize();
                mark->setPosition(size.width - 4, size.height - 2);
                button->addChild(mark, 3);
            }
        }
        m_UIListView->pushBackCustomItem(item);
    }
}

void ServerDlg::Pick(const ServerData& server) {
    if (auto* scene =
            dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene())) {
        scene->UpdateServer(server);
    }
    close();
}
