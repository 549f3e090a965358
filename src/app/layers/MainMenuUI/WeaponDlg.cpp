/*
 * Shows one weapon on a card with a page beside it for its details, a replacement, feeding or
 * evolving. SetData takes either an owned piece, kept as an id and looked up anew, or a bare
 * definition. m_opType names the current page and decides what a list click and the confirm button
 * mean. A page sets it first, then passes its filling step to ClearRightBg, which drops the last
 * page's choices, runs that step and ends in RefreshUI. The replies to the two requests change the
 * player's data first and redraw from it afterwards.
 */
#include "app/layers/MainMenuUI/WeaponDlg.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/WeaponUpgradeEffect.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/HighlightText.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "pb/WeaponProto.pb.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::LayoutLoader;

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

const StrongInfoManager* strong() {
    return StrongInfoManager::GetInstance();
}

// Both numbers lose their fraction: 12.9 of 40 reads 12/40.
std::string fraction(double have, double need) {
    return std::to_string(static_cast<long long>(have)) + "/" +
           std::to_string(static_cast<long long>(need));
}

int qualityOf(const WeaponData& data) {
    return data.weaponInfo.quality.value_or(1);
}

// The hit test works on the node's own coordinates, so the world point is converted first.
bool insideBox(engine::Node& node, engine::Vec2 world) {
    return isTouchInNode(node, node.convertToNodeSpace(world));
}

}  // namespace

engine::Ptr<WeaponDlg> WeaponDlg::create(const engine::Value& data) {
    return engine::make<WeaponDlg>(data);
}

WeaponDlg::WeaponDlg(const engine::Value& data) {
    setName("WeaponDlg");
    m_uiId = td::UIModule::WeaponUpgrade;
    // The layout comes first: SetData sets the title and visibility of the replace button found in
    // it. m_opType is still empty here, which SetData takes as no page having been opened.
    InitUI();
    SetData(data);
}

// ---- building -----------------------------------------------------------------------------

engine::Node* WeaponDlg::Find(const char* name) const {
    // Gives null before the layout is loaded or when it has no such node, so a result must be
    // tested before it is used.
    return m_uiRoot ? LayoutLoader::find(*m_uiRoot, name) : nullptr;
}

engine::ui::Button* WeaponDlg::GetButton(const char* name) const {
    return m_uiRoot ? LayoutLoader::find<engine::ui::Button>(*m_uiRoot, name) : nullptr;
}

void WeaponDlg::SetText(const char* name, const std::string& text) {
    if (auto* label = m_uiRoot ? LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name) : nullptr) {
        label->setString(text);
    }
}

void WeaponDlg::InitUI() {
    LoadUI("WeaponDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    AddCloseTip();
    m_card = Find("Image_left");
    m_right = Find("Image_right");
    if (engine::Node* bg = Find("Image_expBg")) {
        m_expBar = engine::ui::LoadingBar::create(kExpBar, 0);
        m_expBar->setName("LoadingBar_exp");
        td::AddRelaPos(bg, m_expBar, 1);
        m_expLabel = td::CreateLabel("0/0", td::WHITE, 16, td::OL_BLACK, 2);
        td::AddRelaPos(bg, m_expLabel, 2);
    }
    if (engine::Node* evolve = Find("Panel_evolve")) {
        m_beforeLevel = td::CreateLabel("", td::WHITE, 18, td::OL_BLACK, 2);
        m_afterLevel = td::CreateLabel("", td::WHITE, 18, td::OL_BLACK, 2);
        td::AddRelaPos(evolve, m_beforeLevel, 2, {0.24f, 0.72f});
        td::AddRelaPos(evolve, m_afterLevel, 2, {0.76f, 0.72f});
    }
    // One list serves the slot page and the feeding page; it is shown, sized and filled by them.
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setTouchEnabled(false);  // the dialog hands it its touches
    m_list->setVisible(false);
    if (engine::Node* place = Find("Panel_list")) {
        place->addChild(m_list, 1);
    }
    m_list->addEventListener([this](engine::ui::Widget* sender, const std::string& name, int row) {
        // Rows come from the list counted from 0; the click handlers below take them counted from
        // 1. Other events and a negative row are dropped.
        if (name != "clicked" || row < 0) {
            return;
        }
        engine::ui::Widget* item = m_list->getItem(static_cast<std::size_t>(row));
        const float x = item->convertToNodeSpace(sender->getTouchEndPosition()).x;
        if (m_opType == OpType::Replace) {
            // Cuts the row into three equal columns: in a row 300 wide, x 150 gives ceil(1.5) = 2.
            // The clamp catches the edges, where x 0 would give 0 and x 301 would give 4.
            const int column = std::clamp(
                static_cast<int>(std::ceil(x / (item->getContentSize().width / 3))), 1, 3);
            OnWeaponClicked(row + 1, column);
        } else if (m_opType == OpType::Upgrade) {
            // The feeding page gets x itself, not a column.
            OnMaterialClicked(row + 1, x);
        }
    });
    SetText("Text_expTitle", g_LM().getBy("a00260") + ":");
    td::BtnSetTitle(GetButton("Button_upgrade_1"), g_LM().getBy("a00078"));
    td::BtnSetTitle(GetButton("Button_evo_1"), g_LM().getBy("a00079"));
    td::BtnSetTitle(GetButton("Button_back"), g_LM().getBy("a00240"));
    td::BtnAddTouch(GetButton("Button_replace"), [this](engine::ui::Widget*) { OnReplaceClicked(); });
    td::BtnAddTouch(GetButton("Button_upgrade_1"), [this](engine::ui::Widget*) { ShowUpgrade(); });
    td::BtnAddTouch(GetButton("Button_evo_1"), [this](engine::ui::Widget*) { ShowEvolve(); });
    td::BtnAddTouch(GetButton("Button_back"), [this](engine::ui::Widget*) { OnBackClicked(); });
    td::BtnAddTouch(
        GetButton("Button_yes_4"), [this](engine::ui::Widget*) { OnYesBtnClicked(); }, 53,
        td::ButtonEffectType::Short);
    // Confirm and back belong to the pages opened from the details, so they start hidden;
    // ShowWeapons, for one, brings them up.
    for (const char* name : {"Button_yes_4", "Button_back"}) {
        if (engine::Node* button = Find(name)) {
            button->setVisible(false);
        }
    }
}

const WeaponData* WeaponDlg::GetData() const {
    // Looked up on each call, so a piece deleted meanwhile gives null and not a stale pointer. Do
    // not keep the result past a step that may delete pieces.
    return m_dataId ? player()->GetWeaponData(*m_dataId) : nullptr;
}

const HeroData* WeaponDlg::Hero() const {
    // A hero id of 0 stands for opening without a hero; it also turns the replace button into the
    // break-down one.
    return m_heroId != 0 ? player()->GetHeroData(m_heroId) : nullptr;
}

int WeaponDlg::Quality() const {
    // An owned piece goes before a bare definition; with neither, or with no quality given, the
    // answer is 1.
    if (const WeaponData* data = GetData()) {
        return qualityOf(*data);
    }
    return m_info ? m_info->quality.value_or(1) : 1;
}

namespace {

/// The replace button's place is taken by the break-down button outside hero mode, offered only
/// for a piece whose definition can be broken down.
bool offersReplace(bool heroMode, const WeaponData* data) {
    return data && (heroMode || ItemInfoManager::GetInstance()->GetDecomposeInfo(data->weaponId));
}

}  // namespace

void WeaponDlg::SetData(const engine::Value& data) {
    // Hero and slot type change only when their keys are present, so the replies can pass a
    // weaponId alone and keep both.
    if (data.has("heroId")) {
        m_heroId = data.get("heroId").asInt(0);
    }
    if (data.has("type")) {
        m_type = static_cast<td::WeaponType>(data.get("type").asInt(1));
    }
    const std::int64_t id = data.get("weaponId").asInt(0);
    const bool infoOnly = data.get("infoOnly").asBool(false);
    // Both are cleared first, so at most one of them is set afterwards: the id of an owned piece
    // or a definition.
    m_dataId.reset();
    m_info.reset();
    engine::ui::Button* replace = GetButton("Button_replace");
    // A read-only view names a definition: it is never taken for an owned piece.
    if (!infoOnly && player()->GetWeaponData(id)) {
        m_dataId = id;
        if (replace) {
            td::BtnSetTitle(replace, g_LM().getBy(m_heroId != 0 ? "a00235" : "a00006"));
            // Holds only before the first page is opened. Later OnReplaceClicked and OnBackClicked
            // rule the button, and a reload after a reply must not bring it back on the
            // replacement page.
            if (!m_opType) {
                replace->setVisible(offersReplace(m_heroId != 0, GetData()));
            }
        }
        return;
    }
    if (replace) {
        replace->setVisible(false);
    }
    m_infoOnly = infoOnly;
    // An id of 0 names no definition. Without infoOnly that is an empty slot, for which RefreshUI
    // draws the plus icon.
    if (id != 0) {
        m_info = strong()->GetWeaponInfo(static_cast<int>(id));
    }
}

void WeaponDlg::onEnter() {
    BaseDlg::onEnter();
    AddHttpListener();
    AddEvent();
    // Draws the card before the animation, so that it slides with its content. Which page opens is
    // decided in the callback: the details for a piece or without a hero, the replacement list for
    // a hero's empty slot.
    RefreshUI();
    PlayEnterAni([this] {
        if (m_heroId != 0 && GetData()) {
            ShowInfo();
            if (GuideManager::GetInstance()->IsForceGuideOver()) {
                GuideManager::H_StartGuideGroup(kFeedGuideGroup);
            }
            CheckGuide();
        } else if (m_heroId != 0) {
            ShowWeapons();
            CheckGuide();
        } else {
            ShowInfo();
        }
    });
}

void WeaponDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void WeaponDlg::AddHttpListener() {
    // Both replies are handled from the fields kept with the request; the message itself is not
    // read.
    m_guard.Listen(td::RequestID::EquipWeapon_req,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       EquipCallback(cbData);
                   });
    m_guard.Listen(td::RequestID::WeaponStreng_req,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       UpgradeCallback(cbData);
                   });
}

void WeaponDlg::AddEvent() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // The list takes no touches of its own, so this flag records that the touch began in it
        // and that moves and the end are to be passed on.
        m_listTouch = false;
        // Until the entry animation is over a touch is claimed and dropped, so it can neither
        // close the dialog nor reach what lies behind.
        if (!m_bActionOver) {
            return true;
        }
        const engine::Vec2 point = touch.getLocation();
        if (m_list && td::IsVisible(m_list.get()) && insideBox(*m_list, point)) {
            m_list->touchBegan(point);
            m_listTouch = true;
            return true;
        }
        // With the right side shown, outside means outside Panel_frame; otherwise the card alone
        // counts. A touch outside is ignored while a reply is awaited.
        engine::Node* panel = (m_right && m_right->isVisible()) ? Find("Panel_frame") : m_card;
        if (panel && !insideBox(*panel, point) && !m_guard.IsBusy()) {
            scheduleOnce(
                [this] {
                    // Holds the dialog through close(), which may let go of its last reference
                    // while this callback, scheduled on it, is still running.
                    auto keep = getPtr();
                    close();
                    td::dispatchEvent(td::GUIDE_CONTINUE);
                },
                kCloseDelay, "outsideClose");
        }
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch& touch, engine::EventTouch&) {
        // Moves off the list are held back but do not end the touch; its end is passed on wherever
        // the finger lifts.
        if (m_listTouch && m_list && insideBox(*m_list, touch.getLocation())) {
            m_list->touchMoved(touch.getLocation());
        }
    };
    touches->onTouchEnded = [this](engine::Touch& touch, engine::EventTouch&) {
        if (m_listTouch && m_list) {
            m_list->touchEnded(touch.getLocation());
        }
        m_listTouch = false;
    };
    touches->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) {
        if (m_listTouch && m_list) {
            m_list->touchCancelled();
        }
        m_listTouch = false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

void WeaponDlg::PlayEnterAni(std::function<void()> cb) {
    // With the right side already shown, or a part missing from the layout, the step runs at once.
    // So ClearRightBg can come through here at each page change while the slide plays just the
    // first time.
    if (!m_right || !m_card || m_right->isVisible()) {
        cb();
        m_bActionOver = true;
        return;
    }
    // Half a second of sliding, half a second of waiting under the pop-out effect and half a
    // second of fading in: cb runs after about 1.5 s. The mask is there for that time and is
    // removed just before cb.
    CreateForgroundMask();
    const engine::Vec2 from = m_card->getPosition();
    m_card->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, {from.x - kSlide, from.y}),
        engine::CallFunc::create([this, cb = std::move(cb)] {
            td::UIEffectOptions pop;
            pop.pos = m_right->getPosition();
            td::CreateUIEffect(m_right->getParent(), kPopOut, pop);
            m_right->setVisible(true);
            m_right->setOpacity(0);
            m_right->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f),
                engine::CallFunc::create([this, cb] {
                    RemoveForgroundMask();
                    // cb may open a page, which comes back to PlayEnterAni; the right side is
                    // visible by now, so that inner call runs straight through.
                    cb();
                    m_bActionOver = true;
                })));
        })));
}

void WeaponDlg::ClearRightBg(std::function<void()> cb) {
    if (m_list) {
        m_list->removeAllItems();
        m_list->setVisible(false);
    }
    // Pointed into a cell that has just been removed with the list's items.
    m_selIconSpr = nullptr;
    for (const char* name : {"Panel_info", "Panel_upgrade", "Panel_evolve"}) {
        if (engine::Node* panel = Find(name)) {
            panel->setVisible(false);
        }
    }
    // A choice made on one page must not be there to be confirmed on the next.
    m_repData.reset();
    m_selItems.clear();
    m_selPieces.clear();
    PlayEnterAni([this, cb = std::move(cb)] {
        // The step comes before the redraw: for a definition ShowInfo's step sets the name and the
        // icon, and RefreshUI then leaves those alone and adds the career and the properties.
        cb();
        RefreshUI();
    });
}

engine::ui::ListView* WeaponDlg::CreateList(const engine::Size& size, engine::Node* place) {
    if (!m_list || !place) {
        return nullptr;
    }
    if (m_list->getParent() != place) {
        // Keeps the list alive between leaving one parent and joining the next.
        auto keep = m_list;
        m_list->removeFromParent(false);
        place->addChild(m_list, 1);
    }
    m_list->removeAllItems();
    m_list->setContentSize(size);
    // Lines the list up with the top of its place: a place 400 high with a list of 300 gives y
    // 100.
    m_list->setPosition(0, place->getContentSize().height - size.height);
    m_list->setVisible(true);
    return m_list.get();
}

engine::Node* WeaponDlg::CellAt(std::size_t row, int column) const {
    // Rows count from 1, and row 0 gives null. The tags are those CreateWeaponItem sets: one on
    // the content node and the column number, 1 to 3, on each frame.
    engine::ui::Widget* item = m_list && row >= 1 ? m_list->getItem(row - 1) : nullptr;
    engine::Node* content = item ? item->getChildByTag(kContentTag) : nullptr;
    return content ? content->getChildByTag(column) : nullptr;
}

// ---- the card -----------------------------------------------------------------------------

void WeaponDlg::SetCardIcon(engine::Ptr<engine::Node> icon) {
    if (m_icon) {
        m_icon->removeFromParent();
    }
    m_icon = std::move(icon);
    // The hint was put on the old icon and left with it. The reference is dropped here, so
    // RefreshUI must add a new hint after calling this, not before.
    m_maxHint.reset();
    if (m_icon) {
        if (engine::Node* frame = Find("Image_iconFrame")) {
            td::AddRelaPos(frame, m_icon, 1);
        }
    }
}

void WeaponDlg::ClearCard(bool keepIcon) {
    // The icon stays for a read-only view, where ShowInfo has set it and RefreshUI would not build
    // it again.
    if (!keepIcon) {
        SetCardIcon(nullptr);
    }
    for (auto& node : m_careerNodes) {
        node->removeFromParent();
    }
    m_careerNodes.clear();
    for (auto& [name, value] : m_vProLabel) {
        name->removeFromParent();
        value->removeFromParent();
    }
    m_vProLabel.clear();
}

void WeaponDlg::ShowCareer(td::CareerType career) {
    engine::Node* place = Find("Node_career");
    if (!place) {
        return;
    }
    float x = 0;
    if (engine::Ptr<engine::Sprite> icon = td::CreateCareerIcon(career)) {
        icon->setScale(0.5f);
        icon->setAnchorPoint({0, 0.5f});
        place->addChild(icon);
        // The content size is the unscaled one, hence the factor: an icon 60 wide takes 30, and
        // the name starts at 36.
        x += icon->getContentSize().width * 0.5f + 6;
        m_careerNodes.push_back(icon);
    }
    const bool known = career == td::CareerType::Saber || career == td::CareerType::Archer ||
                       career == td::CareerType::Caster;
    if (known) {
        auto name = td::CreateLabel(g_LM().getMode("career", td::toInt(career)), td::YELLOW, 18);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(x, 0);
        place->addChild(name);
        x += name->getContentSize().width + 4;
        m_careerNodes.push_back(name);
        auto only = td::CreateLabel(g_LM().getBy("a00411"), td::GRAY, 18);
        only->setAnchorPoint({0, 0.5f});
        only->setPosition(x, 0);
        place->addChild(only);
        m_careerNodes.push_back(only);
    }
}

void WeaponDlg::AddProLabel(std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> pair,
                            bool column) {
    engine::Node* place = Find("Node_props");
    if (!place) {
        return;
    }
    auto& [name, value] = pair;
    // The count of pairs so far gives the place: the third stands at y -60 in a column or at x 300
    // in a row. Clear m_vProLabel before a new set, or it starts further along.
    const float index = static_cast<float>(m_vProLabel.size());
    const engine::Vec2 at = column ? engine::Vec2{0, -30 * index} : engine::Vec2{150 * index, 0};
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(at);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(at.x + name->getContentSize().width + 6, at.y);
    place->addChild(name);
    place->addChild(value);
    // Moved last, as name and value refer into the pair.
    m_vProLabel.push_back(std::move(pair));
}

void WeaponDlg::RefreshUI() {
    SetText("Text_exp", " ");
    SetText("Text_gold", " ");
    const WeaponData* data = GetData();
    const bool readOnly = !data && m_infoOnly;
    ClearCard(readOnly);
    if (readOnly) {
        if (m_info) {
            ShowCareer(m_info->career);
            if (!m_info->property.empty()) {
                for (const auto& [type, value] : m_info->property.front()) {
                    AddProLabel(td::GetWeaponPropLabel(type, value), false);
                }
            }
        }
        for (const char* name : {"Panel_level", "Image_expBg"}) {
            if (engine::Node* node = Find(name)) {
                node->setVisible(false);
            }
        }
        UpdateBtnsState();
        return;
    }
    if (data) {
        ShowCareer(data->weaponInfo.career);
        for (const char* name : {"Panel_level", "Image_expBg"}) {
            if (engine::Node* node = Find(name)) {
                node->setVisible(true);
            }
        }
        // The cap is five levels per star, so a 3-star piece is full at level 15.
        m_bIsMax = data->level >= data->star * 5;
        SetText("Text_name", data->weaponInfo.name);
        SetText("Text_desc", data->weaponInfo.desc);
        RefreshExpBar(*data);
        RefreshSkill(data->weaponInfo.skill.value_or(0));
        auto icon = td::CreateWeaponIcon(data->weaponId, data->star);
        icon->setScale(kCardIconScale);
        SetCardIcon(icon);
        if (m_bIsMax) {
            td::UIEffectOptions hint;
            hint.loop = true;
            hint.scale = 0.86f;
            m_maxHint = td::CreateUIEffect(icon.get(), kMaxHint, hint);
        }
        for (const auto& [type, value] : data->property) {
            AddProLabel(td::GetWeaponPropLabel(type, value), false);
        }
    } else {
        SetCardIcon(engine::Sprite::create(kPlusIcon));
        for (const char* name : {"Panel_level", "Image_expBg"}) {
            if (engine::Node* node = Find(name)) {
                // An empty slot has no level of its own; the two parts show only while a
                // replacement is picked.
                node->setVisible(m_repData.has_value());
            }
        }
        SetText("Text_name", "");
        SetText("Text_desc", "");
        SetText("Text_level", "");
        if (m_expBar) {
            m_expBar->setPercent(0);
        }
        if (m_expLabel) {
            m_expLabel->setString("0/0");
        }
        if (engine::Node* skill = Find("Panel_skill")) {
            skill->setVisible(false);
        }
    }
    UpdateBtnsState();
}

void WeaponDlg::RefreshExpBar(const WeaponData& data) {
    const int quality = qualityOf(data);
    double percent = 100;
    std::string label;
    if (data.level >= data.star * 5) {
        SetText("Text_level", " Max");
        // At the cap there is no next step to fill, so the need of the step before stands on both
        // sides: a 2-star piece at level 10 uses that of level 9, and the bar is full.
        const double need = td::CalWeaponExp(data.star, data.level - 1, quality);
        label = fraction(need, need);
    } else {
        SetText("Text_level", std::to_string(data.level));
        const double need = td::CalWeaponExp(data.star, data.level, quality);
        // 30 of 120 gives 25 percent. A need of 0 is answered with 0 instead of a division, and
        // the clamp below holds experience beyond the need at 100.
        percent = need > 0 ? data.exp / need * 100 : 0;
        label = fraction(data.exp, need);
    }
    if (m_expBar) {
        m_expBar->setPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    }
    if (m_expLabel) {
        m_expLabel->setString(label);
    }
}

void WeaponDlg::RefreshSkill(int skillId) {
    engine::Node* panel = Find("Panel_skill");
    if (!panel) {
        return;
    }
    std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(skillId);
    // An id without a skill row hides the panel. The icon frame is emptied before returning, so
    // nothing of the last skill is left in it.
    panel->setVisible(skill.has_value());
    engine::Node* frame = Find("Image_skillIcon");
    if (frame) {
        frame->removeAllChildren();
    }
    if (!skill) {
        return;
    }
    SetText("Text_skillName", skill->name);
    // The description's values are those of the skill's first star, as a piece grants it.
    if (m_skillDesc) {
        m_skillDesc->removeFromParent();
        m_skillDesc.reset();
    }
    if (auto* text = LayoutLoader::find<engine::ui::Text>(*panel, "Text_skillDesc")) {
        // The layout's own text is emptied and just marks the spot where the rich text hangs.
        text->setString("");
        std::vector<std::string> values;
        if (const HeroSkillInfo* row = SkillInfoManager::GetInstance()->GetHeroSkillInfo(skillId);
            row && !row->variable.empty()) {
            values = row->variable.front();
        }
        HighlightStyle style;
        style.normal = td::WHITE;
        style.highlight = td::YELLOW;
        style.size = 16;
        style.box = engine::Size{205, 130};
        auto desc = HighlightText(FillPlaceholders(skill->desc, values), style);
        desc->formatText();  // as tall as its lines, so that it hangs from the top
        desc->setAnchorPoint({0, 1});
        m_skillDesc = desc;
        m_skillDesc->setPosition(text->getPosition());
        panel->addChild(m_skillDesc, 1);
    }
    if (frame) {
        auto icon = engine::Sprite::create(skill->icon + ".png");
        td::AddRelaPos(frame, icon, 1);
    }
}

void WeaponDlg::UpdateBtnsState() {
    engine::ui::Button* replace = GetButton("Button_replace");
    engine::ui::Button* upgrade = GetButton("Button_upgrade_1");
    engine::ui::Button* evo = GetButton("Button_evo_1");
    engine::ui::Button* back = GetButton("Button_back");
    engine::ui::Button* confirm = GetButton("Button_yes_4");
    // Starts with these three off and then turns on what the state allows, so order counts: the
    // star check on the details page must come after the evolve button has been turned on.
    for (engine::ui::Button* button : {replace, upgrade, evo}) {
        if (button) {
            button->setEnabled(false);
        }
    }
    const WeaponData* data = GetData();
    if (back) {
        // Back leads to the piece's details, so it needs an owned piece.
        back->setEnabled(data != nullptr);
    }
    if (data) {
        if (upgrade) {
            upgrade->setEnabled(m_opType != OpType::Upgrade);
        }
        if (evo) {
            evo->setEnabled(m_opType != OpType::Evol);
        }
    }
    if (m_opType == OpType::Info) {
        if (!data && m_infoOnly) {
            for (engine::ui::Button* button : {replace, upgrade, evo}) {
                if (button) {
                    button->setVisible(false);
                }
            }
        } else {
            for (engine::ui::Button* button : {upgrade, evo}) {
                if (button) {
                    button->setVisible(true);
                }
            }
            // A piece with as many stars as its quality, say 4 and 4, cannot press evolve.
            if (evo && data && data->star >= qualityOf(*data)) {
                evo->setEnabled(false);
            }
        }
        for (engine::ui::Button* button : {confirm, back}) {
            if (button) {
                button->setVisible(false);
            }
        }
    } else {
        for (engine::ui::Button* button : {upgrade, evo}) {
            if (button) {
                button->setVisible(false);
            }
        }
    }
    // Off the replacement page the button is on even without a piece; its red dot is set just when
    // a hero and a slot type are known.
    if (m_opType != OpType::Replace && replace) {
        replace->setEnabled(true);
        if (m_heroId != 0 && m_type) {
            td::ShowRP(replace, redpoint::CanEquipNewWeapon(m_heroId, *m_type));
        }
    }
}

void WeaponDlg::RefreshReplaceUI() {
    if (!m_repData) {
        return;
    }
    const WeaponData& rep = *m_repData;
    SetText("Text_exp", td::NumberToText(m_upgExp));
    // The gold shown is half the experience: 500 gives 250.
    SetText("Text_gold", td::NumberToText(m_upgExp / 2));
    auto icon = td::CreateWeaponIcon(rep.weaponId, rep.star);
    icon->setScale(kCardIconScale);
    SetCardIcon(icon);
    SetText("Text_name", rep.weaponInfo.name);
    SetText("Text_desc", rep.weaponInfo.desc);
    RefreshExpBar(rep);
    for (auto& [name, value] : m_vProLabel) {
        name->removeFromParent();
        value->removeFromParent();
    }
    m_vProLabel.clear();
    const WeaponData* data = GetData();
    for (const auto& [type, value] : rep.property) {
        double before = 0;
        if (data) {
            auto found = data->property.find(type);
            // A property the present piece lacks counts as 0 before, so 120 against 90 shows a
            // change of 30, and 120 against nothing shows 120. Properties found just on the
            // present piece get no line.
            before = found == data->property.end() ? 0 : found->second;
        }
        AddProLabel(td::GetWeaponPropLabel(type, value, value - before), true);
    }
}

// ---- pages --------------------------------------------------------------------------------

void WeaponDlg::ShowInfo() {
    // Set before ClearRightBg, whose redraw picks the buttons by it.
    m_opType = OpType::Info;
    ClearRightBg([this] {
        if (engine::Node* info = Find("Panel_info")) {
            info->setVisible(true);
        }
        // An owned piece or an empty slot is drawn by the RefreshUI that follows; just the
        // read-only view fills its texts here.
        if (GetData() || !m_infoOnly) {
            return;
        }
        if (!m_info) {
            SetText("Text_name", "");
            SetText("Text_desc", g_LM().getBy("wp00413"));
            RefreshSkill(0);
            SetCardIcon(engine::Sprite::create(std::string(td::NOT_FOUND_ICON)));
            return;
        }
        SetText("Text_name", m_info->name);
        SetText("Text_desc", m_info->desc);
        RefreshSkill(m_info->skill.value_or(0));
        // A definition has no stars of its own, so the icon is drawn with 1.
        auto icon = td::CreateWeaponIcon(m_info->id, 1);
        icon->setScale(kCardIconScale);
        SetCardIcon(icon);
    });
}

void WeaponDlg::OnReplaceClicked() {
    if (m_heroId == 0) {
        const WeaponData* data = GetData();
        if (!data) {
            return;
        }
        engine::Value open = engine::Value::table();
        open.set("id", data->id);
        // The id is in the table by now, and keep holds the dialog until the next module has been
        // opened.
        auto keep = getPtr();
        close();
        g_MC().OpenModule(td::UIModule::WeaponDecompose, open);
        return;
    }
    // Hidden while the replacement page is open; OnBackClicked decides whether it comes back.
    if (engine::Node* replace = Find("Button_replace")) {
        replace->setVisible(false);
    }
    ShowWeapons();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::WeaponUpgrade));
}

void WeaponDlg::OnBackClicked() {
    m_upgExp = 0;
    ShowInfo();
    if (engine::Node* replace = Find("Button_replace")) {
        replace->setVisible(offersReplace(m_heroId != 0, GetData()));
    }
}

void WeaponDlg::ShowWeapons() {
    m_opType = OpType::Replace;
    ClearRightBg([this] {
        CreateList(kSlotListSize, Find("Panel_list"));
        for (const char* name : {"Button_yes_4", "Button_back"}) {
            if (engine::Node* button = Find(name)) {
                button->setVisible(true);
            }
        }
        RefreshWeaponList();
    });
}

engine::Ptr<engine::ui::Widget> WeaponDlg::CreateWeaponItem(std::size_t row) {
    auto item = engine::ui::Widget::create();
    item->setContentSize({kSlotListSize.width, kRowHeight});
    auto content = engine::Node::create();
    content->setTag(kContentTag);
    content->setContentSize(item->getContentSize());
    item->addChild(content);
    const WeaponData* worn = GetData();
    for (int column = 1; column <= 3; ++column) {
        // Cells run on across rows: cell 0 is the piece worn or the plus icon, cell n is entry n -
        // 1 of m_vWeaponsData. With row counted from 0, row 1 and column 2 give cell 4, entry 3.
        const std::size_t cell = row * 3 + static_cast<std::size_t>(column) - 1;
        auto frame = engine::Sprite::create(kCellFrame);
        frame->setTag(column);
        frame->setScale(0.9f);
        // Centres the three frames at one, three and five sixths of the width: 50, 150 and 250 in
        // 300.
        frame->setPosition(kSlotListSize.width / 6 * static_cast<float>(2 * column - 1),
                           kRowHeight / 2);
        content->addChild(frame);
        engine::Ptr<engine::Node> icon;
        if (cell == 0) {
            icon = worn ? engine::Ptr<engine::Node>(td::CreateWeaponIcon(worn->weaponId, worn->star))
                        : engine::Ptr<engine::Node>(engine::Sprite::create(kPlusIcon));
        } else if (cell <= m_vWeaponsData.size()) {
            if (const WeaponData* piece = player()->GetWeaponData(m_vWeaponsData[cell - 1])) {
                icon = td::IconWithStar(piece->weaponInfo.icon + ".png", piece->star,
                                        piece->weaponInfo.quality);
            }
        }
        if (icon) {
            icon->setName("icon");
            icon->setScale(0.8f);
            td::AddRelaPos(frame.get(), icon, 1);
        }
        auto select = engine::Sprite::create(kSelectFrame);
        select->setName("select");
        select->setVisible(false);
        td::AddRelaPos(frame.get(), select, 2);
    }
    return item;
}

void WeaponDlg::RefreshWeaponList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    m_selIconSpr = nullptr;
    m_vWeaponsData.clear();
    const HeroData* hero = Hero();
    if (hero && m_type) {
        // Ids are kept rather than pointers, so a piece that has gone by the time of a click is
        // just not found. Without a hero or a type the list stays empty and the first cell stands
        // alone.
        for (const WeaponData* piece : player()->GetIdleWeapons(hero->heroInfo.career, *m_type)) {
            m_vWeaponsData.push_back(piece->id);
        }
    }
    // One more cell for the worn piece, rounded up to full rows: 2 pieces fit in one row, 3 need
    // two.
    const std::size_t rows = (m_vWeaponsData.size() + 1 + 2) / 3;
    for (std::size_t row = 0; row < rows; ++row) {
        m_list->pushBackCustomItem(CreateWeaponItem(row));
    }
    // Selecting the first cell also sets the confirm button and redraws the card.
    OnWeaponClicked(1, 1);
}

void WeaponDlg::OnWeaponClicked(int row, int column) {
    engine::ui::Button* confirm = GetButton("Button_yes_4");
    td::EnableButton(confirm, true);
    if (m_selIconSpr) {
        m_selIconSpr->setVisible(false);
        m_selIconSpr = nullptr;
    }
    if (engine::Node* frame = CellAt(static_cast<std::size_t>(row), column)) {
        m_selIconSpr = frame->getChildByName("select");
        if (m_selIconSpr) {
            m_selIconSpr->setVisible(true);
        }
    }
    // The same count as in CreateWeaponItem, but with rows from 1: row 2 and column 2 give 3 + 2 -
    // 1 = 4.
    const int cell = (row - 1) * 3 + column - 1;
    // Cleared before the redraw below, since RefreshUI reads it for an empty slot. A picked piece
    // is copied in, so the card does not hang on the player's own record.
    m_repData.reset();
    if (cell >= 1 && static_cast<std::size_t>(cell) <= m_vWeaponsData.size()) {
        if (const WeaponData* piece =
                player()->GetWeaponData(m_vWeaponsData[static_cast<std::size_t>(cell - 1)])) {
            m_repData = *piece;
        }
    }
    if (cell == 0) {
        if (confirm) {
            td::BtnSetTitle(confirm, g_LM().getBy("a00096"));
            // Taking off needs something worn, and is held back while the forced guide runs.
            confirm->setEnabled(GetData() && GuideManager::GetInstance()->IsForceGuideOver());
        }
        RefreshUI();
    } else if (m_repData) {
        if (confirm) {
            td::BtnSetTitle(confirm, g_LM().getBy("a00086"));
            confirm->setEnabled(true);
        }
        for (const char* name : {"Button_replace", "Button_upgrade_1", "Button_evo_1"}) {
            if (engine::ui::Button* button = GetButton(name)) {
                button->setEnabled(false);
            }
        }
        for (const char* name : {"Panel_level", "Image_expBg"}) {
            if (engine::Node* node = Find(name)) {
                node->setVisible(true);
            }
        }
        RefreshReplaceUI();
    } else if (confirm) {
        td::BtnSetTitle(confirm, g_LM().getBy("a00086"));
        confirm->setEnabled(false);
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::WeaponUpgrade));
}

// ---- confirm, requests and replies --------------------------------------------------------

void WeaponDlg::OnYesBtnClicked() {
    const WeaponData* data = GetData();
    // A picked piece is put on with state 1. The worn cell leaves m_repData empty, so state 0
    // takes the present piece off.
    if (m_opType == OpType::Replace) {
        if (m_repData) {
            SendEquipRequest(m_repData->id, 1);
        } else if (data) {
            SendEquipRequest(data->id, 0);
        }
    } else if (m_opType == OpType::Upgrade && data && (!m_selItems.empty() || !m_selPieces.empty())) {
        engine::Value request = engine::Value::table();
        request.set("id", data->id);
        engine::Value items = engine::Value::table();
        for (const auto& [id, num] : m_selItems) {
            engine::Value entry = engine::Value::table();
            entry.set("id", id);
            entry.set("num", num);
            items.push(entry);
        }
        engine::Value pieces = engine::Value::table();
        bool ask = false;
        for (const auto& [uid, one] : m_selPieces) {
            pieces.push(uid);
            if (const WeaponData* piece = player()->GetWeaponData(uid)) {
                // One piece of the warning quality or above is enough to ask; the loop goes on, as
                // it also collects the ids.
                ask = ask || qualityOf(*piece) >= kWarnQuality;
            }
        }
        // Both keys are set even when one list is empty: UpgradeCallback takes their presence as
        // the sign of feeding, and an evolving request has just the id.
        request.set("itemProto", items);
        request.set("weapon_id", pieces);
        if (ask) {
            // The box may outlast the dialog, so it is held weakly and nothing is sent once it has
            // gone.
            engine::WeakPtr<engine::Node> weak = getPtr();
            MessageBoxParams box;
            box.size = {454, 300};
            box.content = g_LM().getBy("a00414");
            box.buttons = {{g_LM().getBy("a00009"),
                            [weak, request](MessageBoxDlg&) {
                                if (auto self = std::dynamic_pointer_cast<WeaponDlg>(weak.lock())) {
                                    self->SendUpgradeRequest(request);
                                }
                            }},
                           {g_LM().getBy("a00116"), {}}};
            MessageBoxDlg::create(std::move(box))->Show();
        } else {
            SendUpgradeRequest(request);
        }
    } else if (m_opType == OpType::Evol && data) {
        const auto [possible, code] = CheckCanEvolve(data->star, data->level, data->weaponInfo);
        if (possible) {
            engine::Value request = engine::Value::table();
            request.set("id", data->id);
            SendUpgradeRequest(request);
        } else {
            td::alertErrorMsg(td::toInt(code));
        }
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::WeaponUpgrade));
}

void WeaponDlg::SendEquipRequest(std::int64_t uid, int state) {
    auto request = std::make_shared<korvat::EquipWeaponRequest>();
    request->set_heroid(m_heroId);
    request->set_weaponid(uid);
    request->set_state(state);
    // Comes back with the reply, so EquipCallback acts on the piece asked for, whatever is picked
    // by then.
    engine::Value cbData = engine::Value::table();
    cbData.set("heroId", m_heroId);
    cbData.set("weaponId", uid);
    cbData.set("state", state);
    m_guard.Send(td::RequestID::EquipWeapon_req, request, cbData);
}

void WeaponDlg::EquipCallback(const engine::Value& cbData) {
    const std::int64_t heroId = cbData.get("heroId").asInt(m_heroId);
    const std::int64_t uid = cbData.get("weaponId").asInt(0);
    const bool putOn = cbData.get("state").asInt(0) == 1;
    if (m_type) {
        // An id of 0 empties the slot. The player's data goes first, because SetData, the redraw
        // and the new list of idle pieces read from it.
        player()->UpdateHeroWeapon(heroId, *m_type, putOn ? uid : 0);
    }
    engine::Value shown = engine::Value::table();
    shown.set("weaponId", putOn ? uid : 0);
    SetData(shown);
    RefreshUI();
    RefreshWeaponList();
    td::dispatchEvent(td::HERO_WEAPON_UPGRADE);
    player()->UpdateTotalPower();
}

void WeaponDlg::SendUpgradeRequest(const engine::Value& data) {
    auto request = std::make_shared<korvat::WeaponStrengRequest>();
    request->set_id(data.get("id").asInt(0));
    const engine::Value& items = data.get("itemProto");
    // The tables count from 1, so both loops run up to and including the length.
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        korvat::WeaponFoodProto* food = request->add_itemproto();
        food->set_id(static_cast<int>(items.get(i).get("id").asInt(0)));
        food->set_num(static_cast<int>(items.get(i).get("num").asInt(0)));
    }
    const engine::Value& pieces = data.get("weapon_id");
    for (std::int64_t i = 1; i <= pieces.length(); ++i) {
        request->add_weapon_id(pieces.get(i).asInt(0));
    }
    m_guard.Send(td::RequestID::WeaponStreng_req, request, data);
}

void WeaponDlg::UpgradeCallback(const engine::Value& cbData) {
    const std::int64_t id = cbData.get("id").asInt(0);
    const WeaponData* data = player()->GetWeaponData(id);
    if (!data) {
        return;
    }
    if (cbData.has("itemProto") && cbData.has("weapon_id")) {
        WeaponUpgradeConfig config;
        // A copy from before the experience is added, which happens when the show ends.
        config.weaponData = *data;
        double total = 0;
        const engine::Value& items = cbData.get("itemProto");
        for (std::int64_t i = 1; i <= items.length(); ++i) {
            const int item = static_cast<int>(items.get(i).get("id").asInt(0));
            const int num = static_cast<int>(items.get(i).get("num").asInt(0));
            // 3 units worth 100 each add 300.
            total += ItemInfoManager::GetInstance()->GetItemExp(item) * num;
            config.materials.push_back({item, num});
        }
        const engine::Value& pieces = cbData.get("weapon_id");
        for (std::int64_t i = 1; i <= pieces.length(); ++i) {
            const std::int64_t uid = pieces.get(i).asInt(0);
            if (const WeaponData* piece = player()->GetWeaponData(uid)) {
                // The worth is read and the piece copied before it is deleted, as the pointer is
                // not to be used afterwards.
                total += td::CalWeaponProvideExp(piece->star, piece->level, piece->exp,
                                                 qualityOf(*piece));
                config.weapons.push_back(*piece);
                player()->DeleteWeaponData(uid);
            }
        }
        // Stays hidden during the show; AfterFeeding brings it back.
        if (engine::Node* panel = Find("Panel_frame")) {
            panel->setVisible(false);
        }
        // The piece is levelled when the show ends, also when the dialog has gone meanwhile.
        engine::WeakPtr<engine::Node> weak = getPtr();
        td::popView(WeaponUpgradeEffect::create(std::move(config),
                                                [weak, id, total] {
                                                    // The experience goes in before AfterFeeding redraws
                                                    // from the player's data. This step and the event do
                                                    // not need the dialog; the redraw is left out when
                                                    // it has gone or is closing.
                                                    StrongInfoManager::GetInstance()
                                                        ->UpdateWeaponData(id, total);
                                                    auto self = std::dynamic_pointer_cast<WeaponDlg>(
                                                        weak.lock());
                                                    if (self && !self->IsClosing()) {
                                                        self->AfterFeeding(id, total);
                                                    }
                                                    td::dispatchEvent(td::HERO_WEAPON_UPGRADE);
                                                }),
                    false);
        return;
    }
    // Reached for an evolving reply, which passes no experience. The data is changed first, so
    // that SetData, the page and the popup show the risen piece.
    StrongInfoManager::GetInstance()->UpdateWeaponData(id, std::nullopt);
    engine::Value shown = engine::Value::table();
    shown.set("weaponId", id);
    SetData(shown);
    ShowEvolve();
    td::dispatchEvent(td::HERO_WEAPON_UPGRADE);
    if (const WeaponData* risen = player()->GetWeaponData(id)) {
        td::popView(CommonEvoDlg::create(CommonEvoData{*risen, std::nullopt}), false);
    }
}

void WeaponDlg::AfterFeeding(std::int64_t id, double) {
    if (engine::Node* panel = Find("Panel_frame")) {
        panel->setVisible(true);
    }
    engine::Value shown = engine::Value::table();
    shown.set("weaponId", id);
    // Takes the piece in again without touching the replace button's visibility, since a page is
    // open.
    SetData(shown);
    RefreshUI();
    RefreshMaterialList();
    m_upgExp = 0;
}
