/*
 * Sells one exchange of diamonds for either gold or stamina; the kind fixed at creation selects
 * the mall entry, the texts, the counters and the icon. A tap on the buy button is checked against
 * the exchanges left and the diamonds held, then sent with m_bRequesting set. The matching
 * successful reply updates the player's counters, plays the flying icons, redraws the numbers and
 * clears the flag. Reply handlers are registered on entering and removed on leaving.
 */
#include "app/layers/MainMenuUI/GoldBuyDlg.h"

#include "app/UserDataManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/FlyIcon.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "pb/MallProto.pb.h"

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kBuyButton = "Button_buy_6";
// High z order, to draw the flying icons over the other children of the scene.
constexpr int kFlyZ = 10000;
constexpr float kIconSize = 44;

}  // namespace

// Only a number equal to BuyStamina opens the stamina variant; any other value, also one that is
// no number, gives gold.
engine::Ptr<GoldBuyDlg> GoldBuyDlg::create(const engine::Value& kind) {
    const bool stamina = kind.isNumber() && kind.asInt() == td::toInt(td::UIModule::BuyStamina);
    return engine::make<GoldBuyDlg>(stamina ? td::UIModule::BuyStamina : td::UIModule::BuyGold);
}

GoldBuyDlg::GoldBuyDlg(td::UIModule kind) : BaseDlg(200, false), m_kind(kind) {
    m_uiId = kind;
    setName("GoldBuyDlg");
    m_entryId = IsGold() ? td::BuyGoldId : td::BuyStaminaId;
    if (const MallItemInfo* entry = CommonInfoManager::GetInstance()->GetMallItemInfo(m_entryId)) {
        m_price = static_cast<int>(entry->price.value_or(0));
        m_gain = static_cast<int>(entry->quantity.value_or(0));
    }
    // Comes last because the layout shows m_gain and, through UpdateUI, a cost based on m_price.
    InitUI();
}

// The allowance depends on the player's VIP level. A level without an entry, or an entry without
// the number, gives 0.
int GoldBuyDlg::GetTotal() const {
    const VipInfo* vip =
        CommonInfoManager::GetInstance()->GetVipInfo(UserDataManager::GetInstance()->GetVipLevel());
    if (!vip) {
        return 0;
    }
    return static_cast<int>((IsGold() ? vip->gold_numbers : vip->vit_numbers).value_or(0));
}

int GoldBuyDlg::GetLeft() const {
    UserDataManager* player = UserDataManager::GetInstance();
    return IsGold() ? player->GetBuyGoldTimes() : player->GetBuyStamTimes();
}

// The price rises by DiamondCost with each exchange already used: with 3 of 5 left, 2 are used and
// the cost is m_price + 2 * DiamondCost.
int GoldBuyDlg::GetShownCost() const {
    return m_price + DiamondCost * (GetTotal() - GetLeft());
}

void GoldBuyDlg::InitUI() {
    LoadUI("GoldBuyDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (auto* bg = LayoutLoader::find(*m_uiRoot, "Image_bg")) {
        auto title = td::CreateLabel("Exchange", td::YELLOW, 28, td::OL_BROWN, 2);
        title->setName("Label_title");
        td::AddRelaPos(bg, title, 2, {0.5f, 0.92f});
    }
    if (auto* desc = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_desc")) {
        desc->setString(td::FormatText(g_LM().getBy("a00145"),
                                       {g_LM().getBy(IsGold() ? "it00002" : "it00077")}));
    }
    if (auto* icon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, "icon2")) {
        icon->loadTexture(IsGold() ? std::string(td::GOLD_ICON) : std::string(kStaminaIcon));
        const float width = icon->getContentSize().width;
        if (width > kIconSize) {
            // Only shrinks: a picture 88 wide is scaled by 0.5, while one of 44 or less keeps its
            // size.
            icon->setScale(kIconSize / width);  // the stamina picture is an item icon
        }
    }
    if (auto* gain = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_gain")) {
        gain->setString(std::to_string(m_gain));
    }
    if (auto* buy = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, kBuyButton)) {
        td::BtnSetTitle(buy, g_LM().getBy("a00009"), 22);
    }
    UpdateUI();
}

// Reads all numbers again, so it serves both the first display and the redraw after a purchase.
void GoldBuyDlg::UpdateUI() {
    const int total = GetTotal();
    const int left = GetLeft();
    const int cost = GetShownCost();
    if (auto* text = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_cost")) {
        text->setString(std::to_string(cost));
    }
    // The counter line is built anew on each call, so the former one is found by its name and
    // removed; without this the lines would pile up on each other.
    if (engine::Node* old = m_uiRoot->findChildRecursive("Text_times")) {
        old->removeFromParent();
    }
    std::vector<td::RichItem> spans(3);
    spans[0].str = g_LM().getBy("a00146");
    spans[0].color = td::LIGHT_BLUE;
    spans[1].str = std::to_string(left);
    // With 3 of 5 left the line ends in a green 3 and "/5"; at 0 the number turns red.
    spans[1].color = left > 0 ? td::LIGHT_GREEN : td::RED;
    spans[2].str = "/" + std::to_string(total);
    spans[2].color = td::LIGHT_BLUE;
    for (td::RichItem& span : spans) {
        span.size = 20;
    }
    auto line = td::RichText(spans);
    line->setName("Text_times");
    engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_times");
    if (engine::Node* holder = place ? place : LayoutLoader::find(*m_uiRoot, "Image_bg")) {
        holder->addChild(line, 2);
    }
    // The button follows the shown cost, while a tap is checked again by CheckCanBuy, which
    // computes its own limit.
    td::EnableButton(LayoutLoader::find<engine::ui::Button>(*m_uiRoot, kBuyButton),
                     left > 0 && UserDataManager::GetInstance()->GetDiamond() >= cost);
}

void GoldBuyDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void GoldBuyDlg::onExit() {
    // The handler captures this, so it must not outlive the dialog's time on screen. Entering
    // again registers it anew.
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void GoldBuyDlg::AddEvents() {
    m_replies.Add(td::RequestID::MallBuy,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      BuyCallback(reply, cbData);
                  });
    if (auto* buy = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, kBuyButton)) {
        td::BtnAddTouch(buy, [this](engine::ui::Widget*) { OnBuyTapped(); }, 53,
                        td::ButtonEffectType::Long);
    }
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Image_bg"), 0.1f);
}

// Exchanges are checked before diamonds, so a player short of both is told about the exchanges.
// With 3 of 5 left the next exchange is the third, so 3 * DiamondCost diamonds are needed.
std::pair<bool, td::ErrorCode> GoldBuyDlg::CheckCanBuy() const {
    const int left = GetLeft();
    if (left <= 0) {
        return {false, td::ErrorCode::TIME_NOT_ENOUGH};
    }
    // The check counts from 10 diamonds for the first exchange, whatever the base price.
    if (UserDataManager::GetInstance()->GetDiamond() < DiamondCost * (GetTotal() - left + 1)) {
        return {false, td::ErrorCode::DIAMOND_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void GoldBuyDlg::OnBuyTapped() {
    const auto [can, code] = CheckCanBuy();
    if (!can) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    // A further tap while a request is out is dropped without a message, so one reply can't be
    // preceded by two purchases.
    if (!m_bRequesting) {
        SendBuyRequest();
    }
}

void GoldBuyDlg::SendBuyRequest() {
    // Set before sending, because BuyCallback ignores replies while the flag is clear.
    m_bRequesting = true;
    auto request = std::make_shared<korvat::MallBuyRequest>();
    request->set_id(m_entryId);
    request->set_num(1);
    engine::Value cbData = engine::Value::table();
    // The entry id travels with the request, so that BuyCallback can tell this purchase from other
    // uses of MallBuy.
    cbData.set("id", m_entryId);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::MallBuy, request, cbData});
}

void GoldBuyDlg::BuyCallback(const google::protobuf::Message& reply, const engine::Value& cbData) {
    // Our own reply: it names our entry; or, when an earlier listener of MallBuy took the
    // request data, it comes while our request is out (nothing else can buy under this box).
    const engine::Value& id = cbData.isTable() ? cbData.get("id") : engine::Value();
    // A numeric id decides by itself: another entry's id is refused even while our request is out.
    // Without one, only a nil cbData is accepted, and only during a request.
    const bool ours = id.isNumber() ? id.asInt() == m_entryId : cbData.isNil() && m_bRequesting;
    if (!ours || !m_bRequesting) {
        return;
    }
    if (!td::IsReplySuccess(reply)) {
        return;  // the flag stays: no further exchange until the dialog opens again
    }
    UserDataManager* player = UserDataManager::GetInstance();
    // The counters have to change before UpdateUI, which reads them for the times, the cost and
    // the state of the button.
    if (IsGold()) {
        player->UpdateBuyGoldTimes();
    } else {
        player->UpdateBuyStamTimes();
        player->PublicGain(td::WealthType::STAMINA, m_gain);
    }
    ShowEffect();
    UpdateUI();
    m_bRequesting = false;
}

// Starts the icons at the centre of icon2 in world coordinates, because they are added to the
// running scene and not to the dialog. As children of the scene they don't disappear with the
// dialog if it closes during the flight. Without a scene or icon2 the effect is skipped.
void GoldBuyDlg::ShowEffect() {
    engine::Node* from = LayoutLoader::find(*m_uiRoot, "icon2");
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!from || !scene) {
        return;
    }
    const engine::Size size = from->getContentSize();
    const engine::Vec2 at = from->convertToWorldSpace({size.width / 2, size.height / 2});
    const int item = IsGold() ? td::ItemID_Gold : td::ItemID_Stamina;
    for (int i = 0; i < kFlyIcons; ++i) {
        auto icon = FlyIcon::create(item, {}, i == 0);
        icon->setPosition(at);
        icon->setScale(0.4f * m_scale);
        scene->addChild(icon, kFlyZ);
        icon->Fly();
    }
}
