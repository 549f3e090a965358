/*
 * Shows the portraits as a grid, unlocked ones first, and lets the player pick one. The
 * constructor fills m_data and m_unlocked, two lists of equal length read with the same index, and
 * builds the rows from them; onEnter then adds the touch handling. A tap travels from the touch
 * listener into the list, returns as a row click, gets its column in OnRowClicked and ends in
 * OnBtnClicked, which sends the change, updates the local user data and closes the dialog.
 */
#include "app/layers/MainMenuUI/PortraitDlg.h"

#include "app/UserDataManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include "pb/UserProto.pb.h"

#include <cmath>
#include <memory>

engine::Ptr<PortraitDlg> PortraitDlg::create(int curId) {
    return engine::make<PortraitDlg>(curId);
}

PortraitDlg::PortraitDlg(int curId) : m_curId(curId) {
    setName("PortraitDlg");
    InitUI();
}

// An "always" condition is settled before kind and id are read, so both may be empty there.
// Otherwise both must be set: a record lacking either is reported and counts as locked, and so
// does an unknown kind.
bool PortraitDlg::CheckUnlock(const PortraitInfo& info) {
    if (info.condition.always) {
        return true;
    }
    if (!info.condition.kind || !info.condition.id) {
        td::alertDebug("Portrait info error,id=" + std::to_string(info.id));
        return false;
    }
    const int id = *info.condition.id;
    UserDataManager* model = UserDataManager::GetInstance();
    switch (*info.condition.kind) {
        case 1:
            return model->GetSoldierData(id) != nullptr;
        case 2:
            return model->GetCityData(id) != nullptr;
        case 3:
            // Heroes are keyed by uid while the condition names an hid, so the heroes are walked
            // until one matches.
            for (const auto& [uid, hero] : model->GetHeroData()) {
                if (hero.hid == id) {
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

void PortraitDlg::InitUI() {
    LoadUI("PortraitDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = td::FindNode(m_uiRoot.get(), "Panel");
    SetTitle("Avatar");

    std::vector<PortraitInfo> unlocked;
    std::vector<PortraitInfo> locked;
    for (const auto& [id, info] : WardenInfoManager::GetInstance()->GetAllPortraitInfo()) {
        (CheckUnlock(info) ? unlocked : locked).push_back(info);
    }
    // Both groups keep the order they were read in. With five unlocked and three locked portraits,
    // m_unlocked holds five true values followed by three false ones.
    m_data = unlocked;
    m_data.insert(m_data.end(), locked.begin(), locked.end());
    m_unlocked.assign(m_data.size(), false);
    std::fill(m_unlocked.begin(), m_unlocked.begin() + static_cast<long>(unlocked.size()), true);

    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_portrait");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize({kRowWidth, kListHeight});
    engine::Node* holder = m_panel ? m_panel : m_uiRoot.get();
    const engine::Size panel = holder->getContentSize();
    m_list->setPosition(kListLeft, (panel.height - kListHeight) / 2 - 15);
    holder->addChild(m_list, 1);
    RefreshList();
}

void PortraitDlg::RefreshList() {
    m_list->removeAllItems();
    // Rounds up so that a part-filled last row is counted: at four per row, nine portraits give (9
    // + 3) / 4 = 3 rows.
    const int rows = static_cast<int>((m_data.size() + kPerRow - 1) / kPerRow);
    for (int row = 1; row <= rows; ++row) {
        auto item = engine::ui::Layout::create();
        item->setContentSize({kRowWidth, kRowHeight});
        item->addChild(CreateItem(row));
        m_list->pushBackCustomItem(item);
    }
    m_list->refreshView();
}

engine::Ptr<engine::Node> PortraitDlg::CreateItem(int row) {
    auto content = engine::Node::create();
    content->setContentSize({kRowWidth, kRowHeight});
    content->setTag(11);
    for (int column = 1; column <= kPerRow; ++column) {
        // Rows and columns count from 1, the lists from 0: at four per row, row 2 column 3 is
        // index 6.
        const std::size_t index = static_cast<std::size_t>((row - 1) * kPerRow + column - 1);
        if (index >= m_data.size()) {
            break;
        }
        const PortraitInfo& info = m_data[index];
        auto frame = engine::ui::ImageView::create(kFrame);
        frame->setTag(info.id);
        const engine::Size size = frame->getContentSize();
        frame->setPosition(kFirstFrame + kFrameGap * static_cast<float>(column - 1) + size.width / 2,
                           kRowHeight / 2);
        const std::string file = info.file + std::string(td::PNG_Suffix);
        engine::Ptr<engine::Sprite> portrait =
            m_unlocked[index] ? engine::Sprite::create(file) : td::CreateGreySprite(file);
        const float width = portrait->getContentSize().width;
        // Guards the division against a picture without width. A frame 100 wide with a share of
        // 0.9 scales a picture 180 wide by 0.5.
        if (width > 0) {
            portrait->setScale(size.width * kPortraitShare / width);
        }
        td::AddRelaPos(frame.get(), portrait, 1);
        if (m_unlocked[index] && info.id == m_curId) {
            auto selected = engine::ui::ImageView::create(kSelected);
            selected->setName("Selected");
            selected->setContentSize({115, 115});
            td::AddRelaPos(frame.get(), selected, 2);
        }
        content->addChild(frame);
    }
    return content;
}

void PortraitDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void PortraitDlg::AddEvents() {
    // The list's own touch handling is off because the listener below feeds it by hand, after
    // sorting touches into list, panel and outside.
    m_list->setTouchEnabled(false);
    engine::WeakPtr<engine::Node> weakList = m_list;
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch and, with swallowing on, keeps it from the nodes beneath. A
    // touch on the panel is claimed but starts nothing, while one outside is let through and
    // closes the dialog shortly after.
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 point = touch.getLocation();
        if (IsClosing()) {
            return false;
        }
        if (td::IsWorldPointInNode(*m_list, point)) {
            m_list->touchBegan(point);
            return true;
        }
        if (m_panel && td::IsWorldPointInNode(*m_panel, point)) {
            return true;
        }
        scheduleOnce([this] { close(); }, 0.1f, "outsideClose");
        return false;
    };
    touches->onTouchMoved = [this](engine::Touch& touch, engine::EventTouch&) {
        if (td::IsWorldPointInNode(*m_list, touch.getLocation())) {
            m_list->touchMoved(touch.getLocation());
        }
    };
    // The end is passed on wherever the finger lifts, so a drag that has left the list is still
    // finished.
    touches->onTouchEnded = [this](engine::Touch& touch, engine::EventTouch&) {
        m_list->touchEnded(touch.getLocation());
    };
    touches->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) {
        m_list->touchCancelled();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    // The list counts its items from 0, OnRowClicked its rows from 1.
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            OnRowClicked(index + 1, m_list->getTouchEndPosition());
        }
    });
}

void PortraitDlg::OnRowClicked(int row, engine::Vec2 point) {
    engine::ui::Widget* item = m_list->getItem(static_cast<std::size_t>(row - 1));
    if (!item) {
        return;
    }
    const float x = item->convertToNodeSpace(point).x;
    // The row is cut into equal strips, so a tap in the gap beside a frame also counts for that
    // strip. With a row 400 wide and four columns, x = 250 gives ceil(2.5) = 3; x = 0 gives 0 and
    // is refused.
    const int column = static_cast<int>(std::ceil(x / (kRowWidth / kPerRow)));
    if (column < 1 || column > kPerRow) {
        return;
    }
    OnBtnClicked((row - 1) * kPerRow + column);
}

void PortraitDlg::OnBtnClicked(int index) {
    // Catches taps on the empty places of the last row: with nine portraits at four per row, row 3
    // column 2 gives 10.
    if (index < 1 || static_cast<std::size_t>(index) > m_data.size()) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(index - 1);
    // A locked portrait only brings up a message; the dialog stays open for another choice.
    if (!m_unlocked[at]) {
        td::alert(g_LM().getBy("a00350"), true);
        return;
    }
    const int id = m_data[at].id;
    // Picking the current portrait just closes the dialog. For a new one the local data changes at
    // once, without waiting for the reply, and before the event, so that its listeners already
    // find the new id.
    if (id != m_curId) {
        SendModifyReq(id);
        UserDataManager::GetInstance()->UpdatePortrait(id);
        td::dispatchEvent(td::MODIFY_PORTRAIT, id);
    }
    close();
}

void PortraitDlg::SendModifyReq(int id) {
    auto request = std::make_shared<korvat::ModifyUserDetailsRequest>();
    request->set_image_id(id);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::ModifyUserDetails, request, {}});
}
