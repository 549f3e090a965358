/*
 * Gives dialogs their common frame: a mask behind the content, a scaled layout root, an optional
 * top bar with live counters, and several ways to close. LoadUI builds the root and bar, and
 * onEnter subscribes to wealth, item and close events that onExit drops again. Back button,
 * outside touch and close event all lead to close(), which runs once and ends in finishClose(),
 * where the dialog leaves its parent.
 */
#include "app/layers/BaseDlg.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/MaskLayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/RollNumberLabel.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "native/SkeletonUnit.h"


namespace {

constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 640;
constexpr float kBarHeight = 70;  ///< the strip the top bar takes, in design units
constexpr const char* kTitleFont = "Fonts/MissionTitle.fnt";

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

std::string staminaText() {
    UserDataManager* player = UserDataManager::GetInstance();
    return std::to_string(player->GetStamina()) + "/" + std::to_string(player->GetMaxStamina());
}

}  // namespace

// A layout that fails to load is replaced by an empty widget, so callers can search and add
// children without a null check.
engine::Ptr<engine::ui::Widget> LoadScreenLayout(const std::string& file) {
    engine::Ptr<engine::ui::Widget> root = engine::ui::LayoutLoader::load(file);
    if (!root) {
        root = engine::ui::Widget::create();
    }
    engine::ui::LayoutLoader::fitToScreen(*root);
    return root;
}

void WindowListeners::add(const std::string& name,
                          std::function<void(engine::EventCustom&)> func) {
    // The listener is registered with a fixed priority and no node, so nothing ties it to the
    // window's life; the list is what lets removeAll find it again.
    list.push_back(dispatcher().addCustomEventListener(name, std::move(func), 1));
}

void WindowListeners::removeAll(engine::Node* window) {
    for (const auto& listener : list) {
        dispatcher().removeEventListener(listener);
    }
    list.clear();
    // This also drops listeners bound to the window itself, such as the touch listeners of
    // CloseOnOutsideTouch and FeedPanelButtons. A dialog that is entered again has to set those up
    // anew.
    dispatcher().removeEventListenersForTarget(window);
}

BaseDlg::BaseDlg(std::uint8_t alpha, bool bHaveBg) {
    CreateMaskLayer(alpha, bHaveBg);
}

void BaseDlg::onEnter() {
    engine::Layer::onEnter();
    AddCustomEvent(std::string(td::USERWEALTH_CHANGED),
                   [this](engine::EventCustom&) { OnWealthChanged(); });
    AddCustomEvent(std::string(td::ITEM_UPDATE), [this](engine::EventCustom&) { OnItemUpdate(); });
    AddCustomEvent(std::string(td::CLOSE_MODULE), [this](engine::EventCustom& event) {
        std::optional<double> id = td::ParseNumber(event.getPayload());
        // A payload that is not a number, or a dialog without a module id, ignores the event.
        if (id && m_uiId && *id == td::toInt(*m_uiId)) {
            close();
        }
    });
}

void BaseDlg::onExit() {
    m_vCustomListeners.removeAll(this);
    engine::Layer::onExit();
}

// The member doubles as the "already there" flag: a second call adds no second mask, so one
// RemoveForgroundMask undoes any number of calls.
void BaseDlg::CreateForgroundMask() {
    if (m_forgroundMaskLayer) {
        return;
    }
    m_forgroundMaskLayer = MaskLayer::create(0);
    m_forgroundMaskLayer->setPosition(-MaskLayer::m_xOffset, -MaskLayer::m_yOffset);
    addChild(m_forgroundMaskLayer, kForegroundMaskZ);
}

void BaseDlg::RemoveForgroundMask() {
    if (m_forgroundMaskLayer) {
        m_forgroundMaskLayer->removeFromParent();
        m_forgroundMaskLayer.reset();
    }
}

void BaseDlg::SetBg(const std::string& file) {
    m_maskLayer->SetBg(file);
}

void BaseDlg::CreateMaskLayer(std::uint8_t alpha, bool bHaveBg) {
    m_maskLayer = MaskLayer::create(alpha, bHaveBg);
    m_maskLayer->setPosition(-MaskLayer::m_xOffset, -MaskLayer::m_yOffset);
    addChild(m_maskLayer, kMaskZ);
}

void BaseDlg::AddCustomEvent(const std::string& name,
                             std::function<void(engine::EventCustom&)> func) {
    m_vCustomListeners.add(name, std::move(func));
}

// An absent argument leaves the stored value as it is; passing an empty vector is the way to clear
// it.
void BaseDlg::SetEnterSubIndex(std::optional<std::vector<int>> vSubIndex,
                               std::optional<GuideNodePath> vGuideNodePath) {
    if (vSubIndex) {
        m_vEnterSubIndex = std::move(*vSubIndex);
    }
    if (vGuideNodePath) {
        m_vGuideNodePath = std::move(*vGuideNodePath);
    }
}

// Each step starts from the node the previous one found: a number looks among direct children by
// tag, a name searches the whole subtree. A step that finds nothing ends the walk quietly, without
// a finger.
void BaseDlg::CheckGuideNode() {
    if (m_vGuideNodePath.empty() || !m_uiRoot) {
        return;
    }
    engine::Node* node = m_uiRoot.get();
    for (const auto& step : m_vGuideNodePath) {
        if (const int* tag = std::get_if<int>(&step)) {
            node = node->getChildByTag(*tag);
        } else {
            node = node->findChildRecursive(std::get<std::string>(step));
        }
        if (!node) {
            return;
        }
    }
    if (!PointFinger(node)) {
        engine::log::warn("dialog: the pointing finger {} cannot be loaded", kFingerEffect);
    }
}

bool BaseDlg::PointFinger(engine::Node* node, float scale) {
    auto finger = native::SkeletonUnit::create(kFingerEffect);
    if (!finger) {
        return false;
    }
    finger->PlayAni("animation_02", true);
    finger->setScale(scale);
    td::ShowRP(node, true, {0.5f, 0.5f}, finger);
    return true;
}

void BaseDlg::close() {
    if (m_bClosing) {
        return;
    }
    // Set before CloseModule, so a close event sent back to this dialog during that call returns
    // at the check above instead of closing twice.
    m_bClosing = true;
    auto keep = getPtr();  // the router's event may lead a listener to drop the dialog
    g_MC().CloseModule(m_uiId);
    if (!m_useAnim) {
        finishClose();
        return;
    }
    // The mask is a child of the dialog and would shrink with it, so it is hidden before the
    // scaling starts. The dialog stays in the tree for another 0.3 seconds, during which IsClosing
    // keeps the touch handlers quiet.
    m_maskLayer->setVisible(false);
    runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.1f)),
        engine::CallFunc::create([this] { finishClose(); })));
}

// The finished event goes out while the dialog is still attached; the extra reference keeps it
// alive if a listener removes it. An animated dialog without a module id sends no event.
void BaseDlg::finishClose() {
    auto keep = getPtr();
    if (m_uiId) {
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(*m_uiId));
    } else if (!m_useAnim) {
        td::dispatchEvent(td::GUIDE_FINISHED);  // no module to name: an empty payload
    }
    removeFromParent();
}

void BaseDlg::setCloseBtn(engine::ui::Button* btn) {
    // Null is accepted because AddCommonBar passes on whatever its search for the back button
    // returns.
    if (!btn) {
        return;
    }
    td::BtnAddTouch(btn, [this](engine::ui::Widget*) { close(); });
    btn->setPressedActionEnabled(true);
}

void BaseDlg::CloseOnOutsideTouch(engine::Node* panel, float delay, std::function<bool()> busy) {
    // The weak pointer avoids keeping the panel alive through the listener. hadPanel separates two
    // cases that both look empty later: with no panel given, any touch counts as outside; with a
    // panel that has since been destroyed, touches are ignored.
    engine::WeakPtr<engine::Node> weakPanel =
        panel ? panel->shared_from_this() : engine::Ptr<engine::Node>{};
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this, weakPanel, hadPanel = panel != nullptr, delay,
                             busy = std::move(busy)](engine::Touch& touch, engine::EventTouch&) {
        const engine::Ptr<engine::Node> bg = weakPanel.lock();
        const bool inside = bg && isTouchInNode(*bg, bg->convertToNodeSpace(touch.getLocation()));
        if ((hadPanel && !bg) || inside || IsClosing() || (busy && busy())) {
            return false;
        }
        // Closing runs from the scheduler, not inside the touch dispatch. Returning false
        // afterwards leaves the touch unclaimed, so other listeners can still act on it.
        scheduleOnce([this] { close(); }, delay, "outsideClose");
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// Routes touches to buttons by hand: buttonAt maps a world point to a button, and the listener
// passes that button its begin, end or cancel.
void BaseDlg::FeedPanelButtons(engine::Node* panel,
                               std::function<engine::ui::Button*(engine::Vec2 world)> buttonAt) {
    // The button the current touch began on, shared by the listener's handlers.
    auto pressed = std::make_shared<engine::ui::Button*>(nullptr);
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this, panel, buttonAt, pressed](engine::Touch& touch,
                                                             engine::EventTouch&) {
        const engine::Vec2 point = touch.getLocation();
        *pressed = nullptr;
        if (IsClosing()) {
            return false;
        }
        // A missing panel makes every touch an outside one. Returning true claims and swallows the
        // touch, so nothing beneath reacts while the close is pending; no button is remembered, so
        // its end does nothing.
        if (!panel || !td::IsWorldPointInNode(*panel, point)) {
            scheduleOnce([this] { close(); }, 1.f / 60, "outsideClose");
            return true;
        }
        *pressed = buttonAt(point);
        // Inside the panel but on no button, the touch is released to other listeners, for example
        // a scrolling list.
        if (!*pressed) {
            return false;
        }
        (*pressed)->touchBegan(point);
        return true;
    };
    touches->onTouchEnded = [buttonAt, pressed](engine::Touch& touch, engine::EventTouch&) {
        engine::ui::Button* began = *pressed;
        *pressed = nullptr;
        if (!began) {
            return;
        }
        // Only the button the touch began on can take its end as a tap.
        if (buttonAt(touch.getLocation()) == began) {
            began->touchEnded(touch.getLocation());
        } else {
            began->touchCancelled();
        }
    };
    touches->onTouchCancelled = [pressed](engine::Touch&, engine::EventTouch&) {
        if (*pressed) {
            (*pressed)->touchCancelled();
        }
        *pressed = nullptr;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void BaseDlg::AddCloseTip() {
    if (!m_uiRoot) {
        return;
    }
    auto tip = td::CreateLabel(g_LM().getBy("a00410"), td::WHITE, 24);
    tip->setName(kCloseTipName);
    tip->setAnchorPoint({0.5f, 0.5f});
    tip->setPosition(kDesignWidth / 2, 20);
    tip->setOpacity(0);
    m_uiRoot->addChild(tip);
    // A plain pointer is enough because the action runs on the label itself; a counted one would
    // make the label own itself through its action. The endless blink starts from a callback
    // because a repeat without end cannot be a step of a sequence.
    engine::Label* self = tip.get();
    tip->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([self] {
            self->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(2), engine::FadeOut::create(2))));
        })));
}

// The title goes on "Image_title" if the layout has one, else on "Image_bg", and is dropped if
// neither exists. paddingTop counts only for "Image_bg", measured down from its top edge.
void BaseDlg::SetTitle(const std::string& str, float paddingTop) {
    auto title = td::CreateBMF(str, kTitleFont);
    title->setAnchorPoint({0.5f, 0.5f});
    if (engine::Node* plate = findChildRecursive("Image_title")) {
        td::AddRelaPos(plate, title, 1, {0.5f, 0.65f});
        // The top bar's back arrow lies over the plate's left end: a long title keeps clear of
        // it on both sides.
        td::FitToWidth(*title, plate->getContentSize().width - 2 * kTitleInset);
    } else if (engine::Node* bg = findChildRecursive("Image_bg")) {
        const engine::Size& size = bg->getContentSize();
        title->setPosition(size.width / 2, size.height - paddingTop);
        bg->addChild(title);
    }
}

void BaseDlg::enterAnim() {
    runAction(engine::EaseElasticOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.f))));
    // Besides the entrance, this switches close() to its shrinking exit.
    SetUseAnim(true);
}

// Does nothing until LoadUI has run with a bar and found "Image_title". The target is a fixed
// point in the plate's parent, so the layout decides where the slide begins.
void BaseDlg::PlayTopBarAni() {
    if (!m_titleBg) {
        return;
    }
    m_titleBg->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        engine::EaseBackOut::create(engine::MoveTo::create(0.3f, {180, 603.5f}))));
}

void BaseDlg::LoadUI(const std::string& file, td::UIPosHorizontal horType,
                     td::UIPosVertical verType, bool bAddBar) {
    m_uiRoot = LoadScreenLayout(file);
    addChild(m_uiRoot, kRootZ);
    // Without a bar the method stops here: horType and verType go unused and the root is not
    // scaled or placed by setAutoScale.
    if (!bAddBar) {
        return;
    }
    // Must come before setAutoScale on the root, since it sets m_bHaveBar and so makes the root
    // leave room for the bar.
    AddCommonBar();
    if (engine::Node* plate = findChildRecursive("Image_title")) {
        m_titleBg = plate->getPtr();
    }
    setAutoScale(m_uiRoot.get(), horType, verType);
    PlayTopBarAni();
}

void BaseDlg::AddCommonBar() {
    engine::Ptr<engine::ui::Widget> bar = LoadScreenLayout("CommonTopLayer");
    bar->setName("CommonTopLayer");
    addChild(bar, kBarZ);
    setAutoScale(bar.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Top);

    setCloseBtn(engine::ui::LayoutLoader::find<engine::ui::Button>(*bar, "Button_back"));
    const std::pair<const char*, td::UIModule> shortcuts[] = {
        {"Button_strength", td::UIModule::BuyStamina},
        {"Button_gold", td::UIModule::BuyGold},
        {"Button_diamond", td::UIModule::Topup}};
    for (const auto& shortcut : shortcuts) {
        // Copied into a local so that the touch handler holds the value itself, as it outlives the
        // loop and the array.
        const td::UIModule module = shortcut.second;
        td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*bar, shortcut.first),
                        [module](engine::ui::Widget*) { g_MC().OpenModule(module); });
    }

    UserDataManager* player = UserDataManager::GetInstance();
    m_labelStamina = td::CreateLabel(staminaText(), td::WHITE, 20);
    RollNumberParams gold;
    gold.num = player->GetGold();
    m_labelGold = RollNumberLabel::create(gold);
    RollNumberParams diamond;
    diamond.num = player->GetDiamond();
    m_labelDiamond = RollNumberLabel::create(diamond);
    const std::pair<const char*, engine::Ptr<engine::Node>> counters[] = {
        {"Button_strength", m_labelStamina},
        {"Button_gold", m_labelGold},
        {"Button_diamond", m_labelDiamond}};
    for (const auto& [name, counter] : counters) {
        counter->setAnchorPoint({0.5f, 0.5f});
        // A counter whose button is missing goes straight onto the bar, so it is still shown and
        // updated.
        if (engine::Node* button = engine::ui::LayoutLoader::find(*bar, name)) {
            td::AddRelaPos(button, counter, 1);
        } else {
            bar->addChild(counter, 1);
        }
    }
    // Set last: the bar was placed above with the full screen height, and only later setAutoScale
    // calls subtract its strip. From here on OnWealthChanged may use the three counters.
    m_bHaveBar = true;
}

void BaseDlg::OnWealthChanged() {
    // The counters exist only once AddCommonBar has run, while the wealth event reaches every
    // dialog.
    if (!m_bHaveBar) {
        return;
    }
    UserDataManager* player = UserDataManager::GetInstance();
    m_labelStamina->setString(staminaText());
    m_labelGold->SetNumber(player->GetGold());
    m_labelDiamond->SetNumber(player->GetDiamond());
}

void BaseDlg::setAutoScale(engine::Node* root, td::UIPosHorizontal uiPosHorizontal,
                           td::UIPosVertical uiPosVertical) {
    if (!root) {
        return;
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const float s = td::GetAutoScale();
    m_scale = s;
    // Multiplies the scale the root already has, so a second call on the same root would scale it
    // twice.
    root->setScale(root->getScaleX() * s, root->getScaleY() * s);
    // At scale 1 on a screen 1386 wide, 250 units are spare: Center puts x at 125, Right at 250
    // and Left at 0.
    float x = (screen.width - kDesignWidth * s) / 2;
    if (uiPosHorizontal == td::UIPosHorizontal::Left) {
        x = 0;
    } else if (uiPosHorizontal == td::UIPosHorizontal::Right) {
        x = screen.width - kDesignWidth * s;
    }
    // At scale 1 and height 640 with a bar, 570 units are usable: Center gives y = -35 and Top
    // gives y = -70, so the design area runs off the bottom instead of under the bar. Bottom stays
    // at 0 with or without a bar.
    const float usable = screen.height - (m_bHaveBar ? kBarHeight * s : 0);
    float y = (usable - kDesignHeight * s) / 2;
    if (uiPosVertical == td::UIPosVertical::Top) {
        y = usable - kDesignHeight * s;
    } else if (uiPosVertical == td::UIPosVertical::Bottom) {
        y = 0;
    }
    root->setPosition(x, y);
}

void BaseDlg::CheckGuide() {
    GuideManager::H_GuideUI(m_uiId, this);
}
