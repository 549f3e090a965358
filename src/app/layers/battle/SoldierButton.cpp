/*
 * Shows one barracks slot in the battle HUD and turns taps and drags on it into orders for
 * soldiers. UpdateSelf copies the state of the camp at this slot into the button, and the price,
 * portrait and upgrade checks work from that copy, so it has to run after the camp changes. A tap
 * takes the battle's focus and the next map tap arrives in DoFocus; a drag released outside the
 * button deploys directly. Both go through AddSoldier, which sends an event and starts the
 * cool-down that disables the button until its cover has swept away.
 */
#include "app/layers/battle/SoldierButton.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/battle/CircleMenu.h"
#include "app/layers/battle/DeployChecks.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiEnums.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"

#include <algorithm>

namespace {

// Completed with a career number and ".png"; the constructor starts with number 0.
constexpr const char* kFramePrefix = "UI/battle/yingxiongkuang_";
constexpr const char* kPlate = "UI/battle/xiaobingkuang2.png";
constexpr const char* kCoverImage = "UI/common/mask_80.png";
constexpr const char* kSelectFrame = "UI/scale9/xiaobingxuanzhongkuang.png";
constexpr const char* kCareerPlate = "UI/battle/zhiyedikuang.png";
constexpr const char* kDoor = "UI_effect/EFT_zhandoumen_01";
constexpr const char* kFlash = "UI_effect/UI_iconchuxian_01";
constexpr const char* kCdDone = "UI_effect/UI_CDwancheng_01";
constexpr const char* kArrow = "UI_effect/UI_shengjijiantou_01";
constexpr float kCareerScale = 0.55f;

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// Looked up on each use and not stored, so the button holds no pointer to a camp that may have
// gone. Callers handle null.
Camp* findCamp(int slot) {
    return ActorManager::GetInstance()->FindCamp(slot);
}

}  // namespace

engine::Ptr<SoldierButton> SoldierButton::create(int slotIndex) {
    return engine::make<SoldierButton>(slotIndex);
}

SoldierButton::SoldierButton(int slotIndex) : m_iIndex(slotIndex) {
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    setScale(kScale);
    // The button's colour passes on to its children, so the grey of a disabled button covers the
    // plate, portrait and frame together.
    setCascadeColorEnabled(true);
    setColor(td::BTN_PRESSED_COLOR);  // disabled until its barracks stands
    const engine::Vec2 centre{kSize / 2, kSize / 2};

    m_bg = engine::Sprite::create(kPlate);
    m_bg->setPosition(centre);
    // Draw order in this button: plate 0, portrait 1, door with its cool-down cover 2, frame 4,
    // selection 5, cost and career 6, upgrade button 7, flashes 8. A new child has to fit into
    // this order.
    addChild(m_bg, 0);

    _NewDoor();

    m_frameFile = std::string(kFramePrefix) + "0.png";
    m_frame = engine::Sprite::create(m_frameFile);
    m_frame->setPosition(centre);
    addChild(m_frame, 4);

    m_selectFrame = engine::Scale9Sprite::create(kSelectFrame, engine::Rect{16, 16, 16, 16});
    static_cast<engine::Scale9Sprite*>(m_selectFrame.get())->setContentSize({kSize + 8, kSize + 8});
    m_selectFrame->setAnchorPoint({0.5f, 0.5f});
    m_selectFrame->setPosition(centre);
    m_selectFrame->setVisible(false);
    addChild(m_selectFrame, 5);

    auto force = engine::Sprite::create(std::string(td::FORCE_ICON));
    force->setScale(0.5f);
    force->setPosition(22, 12);
    addChild(force, 6);
    m_costLabel = td::CreateLabel("0", td::WHITE, 20, engine::Color4B{0, 0, 0, 255}, 2);
    m_costLabel->setAnchorPoint({0, 0.5f});
    m_costLabel->setPosition(36, 12);
    addChild(m_costLabel, 6);

    m_upBtn = engine::ui::Button::create(std::string(td::CAREER_ICON[0]));
    m_upBtn->setName("Button_up");
    m_upBtn->setScale9Enabled(true);
    m_upBtn->setContentSize({56, 56});
    m_upBtn->setPosition({kSize / 2, kSize + 34});
    // Hidden until UpdateSelf finds an upgrade that is unlocked.
    m_upBtn->setVisible(false);
    td::UIEffectOptions arrow;
    arrow.loop = true;
    td::CreateUIEffect(m_upBtn.get(), kArrow, arrow);
    td::BtnAddTouch(m_upBtn.get(), [this](engine::ui::Widget*) { ShowUpgrade(); });
    addChild(m_upBtn, 7);
}

void SoldierButton::onEnter() {
    engine::ui::Widget::onEnter();
    _AddTouch();
}

void SoldierButton::onExit() {
    if (m_listener) {
        dispatcher().removeEventListener(m_listener);
        m_listener = nullptr;
    }
    // A button leaving the scene while it waits for a map tap gives the focus back. The test on
    // m_bActive keeps it from clearing a focus that belongs to another node.
    if (m_bActive) {
        _ReleaseFocus();
    }
    engine::ui::Widget::onExit();
}

void SoldierButton::_NewDoor() {
    // The old door takes its cover along, and m_cdCover then points to a new object. The callback
    // in PlayCD relies on that change of identity to recognise an outdated cool-down.
    if (m_door) {
        m_door->removeFromParent();
    }
    m_door = engine::Node::create();
    m_door->setContentSize({kSize, kSize});
    if (auto spine = td::CreateSpine(kDoor)) {
        spine->setPosition(kSize / 2, kSize / 2);
        m_door->addChild(spine, 0, "door");
    }
    auto cover = engine::ProgressTimer::create(engine::Sprite::create(kCoverImage));
    cover->setType(engine::ProgressTimer::Type::Radial);
    // The divisor 80 makes an image 80 units wide appear kCoverSize wide.
    cover->setScale(kCoverSize / 80.0f);
    cover->setColor({0, 0, 0});
    cover->setOpacity(170);
    // At 0 the cover shows nothing; PlayCD sets it to 100 and lets it run down.
    cover->setPercentage(0);
    cover->setPosition(kSize / 2, kSize / 2);
    m_door->addChild(cover, 1);
    m_cdCover = cover;
    m_bCooling = false;
    addChild(m_door, 2);
}

// ---- the barracks ---------------------------------------------------------------------------------

void SoldierButton::UpdateSelf() {
    // Without a camp the button keeps what it last showed.
    Camp* camp = findCamp(m_iIndex);
    if (!camp) {
        return;
    }
    const Camp::CampData data = camp->GetCampData();
    m_iCampType = data.type;
    m_iLevel = data.level;
    m_iBranch = data.branch;
    m_fCd = data.cd;
    m_iCost = data.cost;
    m_costLabel->setString(std::to_string(m_iCost));
    // Level 0 or less means nothing stands here: portrait and career plate go, and the button is
    // disabled until a new portrait is made.
    if (m_iLevel <= 0) {
        if (m_head) {
            m_head->removeFromParent();
            m_head = nullptr;
        }
        // The icon is a child of the plate and leaves with it, so its pointer just needs clearing.
        // A null m_careerIcon also lets the next barracks set its career again.
        if (m_careerBg) {
            m_careerBg->removeFromParent();
            m_careerBg = nullptr;
            m_careerIcon = nullptr;
        }
        // The old door goes with any cool-down running on it.
        setEnable(false);
        _NewDoor();
    } else {
        std::optional<SoldierInfo> info =
            ActorInfoManager::GetInstance()->GetSoldierInfo(data.soldierId);
        // Empty when the soldier has no record or no portrait name. An existing portrait then
        // stays as it is, and a new one falls back to the not-found icon.
        const std::string head = info && !info->head.empty() ? info->head + ".png" : std::string();
        // An upgrade swaps the texture in place. It doesn't touch the enabled state, so a
        // cool-down running during the upgrade goes on.
        if (m_head) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(m_head.get()); sprite && !head.empty()) {
                sprite->setTexture(head);
            }
        } else {
            auto portrait = engine::Sprite::create(head.empty() ? std::string(td::NOT_FOUND_ICON) : head);
            const engine::Size size = portrait->getContentSize();
            if (size.width > 0 && size.height > 0) {
                // The smaller ratio fits the whole portrait inside the cover while keeping its
                // proportions: one of 200 by 100 is limited by its width. The test above avoids
                // dividing by zero.
                portrait->setScale(std::min((kCoverSize - 2) / size.width, (kCoverSize - 2) / size.height));
            }
            portrait->setPosition(kSize / 2, kSize / 2);
            addChild(portrait, 1);
            m_head = portrait;
            // Enables the button when the barracks first appears, together with the opening door.
            // Later updates leave enabling to the cool-down.
            setEnable(true);
            if (auto* door = dynamic_cast<engine::SkeletonNode*>(m_door->getChildByName("door"))) {
                door->playAnimation("animation", false);
            }
        }
        ShowFlash();
        // Career plate and frame are set once per barracks. If the soldier's record is missing
        // now, the next UpdateSelf tries again.
        if (!m_careerIcon && info) {
            // Keeps the index inside the icon table: a career below 0 becomes 0, one past the end
            // becomes the last entry.
            const int career = std::clamp(td::toInt(info->career), 0, int(td::CAREER_ICON.size()) - 1);
            m_careerBg = engine::Sprite::create(kCareerPlate);
            m_careerBg->setPosition(16, kSize - 16);
            addChild(m_careerBg, 6);
            auto icon = engine::Sprite::create(std::string(td::CAREER_ICON[std::size_t(career)]));
            icon->setScale(kCareerScale);
            const engine::Size plate = m_careerBg->getContentSize();
            icon->setPosition(plate.width / 2, plate.height / 2);
            m_careerBg->addChild(icon);
            m_careerIcon = icon;
            m_frameFile = kFramePrefix + std::to_string(career) + ".png";
            m_frame->setTexture(m_frameFile);
        }
    }
    // Comes last because the check reads the level and branch copied above.
    m_upBtn->setVisible(CheckCanUpgrade());
}

void SoldierButton::SetSelected(bool selected) {
    m_selectFrame->setVisible(selected);
}

bool SoldierButton::IsSelected() const {
    return m_selectFrame->isVisible();
}

bool SoldierButton::isEnable() const {
    // Two separate conditions: the button's own switch, which the barracks and cool-down control,
    // and whether the stored cost can be paid now. The touch handlers test the switch alone, so an
    // unaffordable tap still gets through and AddSoldier reports the error.
    return m_bEnable && CheckCanAddSoldier();
}

void SoldierButton::ShowFlash() {
    td::UIEffectOptions flash;
    flash.pos = engine::Vec2{kSize / 2, kSize / 2};
    flash.zorder = 8;
    td::CreateUIEffect(this, kFlash, flash);
}

void SoldierButton::setEnable(bool enable) {
    if (enable == m_bEnable) {
        return;
    }
    m_bEnable = enable;
    setColor(enable ? td::WHITE : td::BTN_PRESSED_COLOR);
}

// ---- touches --------------------------------------------------------------------------------------

engine::Rect SoldierButton::GetTouchBox() const {
    // Takes the box from the plate, not from the button's content size. Converting two opposite
    // corners includes the button's scale: corners at (100, 50) and (180, 130) give a box at (100,
    // 50) that is 80 by 80.
    const engine::Size size = m_bg->getContentSize();
    const engine::Vec2 low = m_bg->convertToWorldSpace({0, 0});
    const engine::Vec2 high = m_bg->convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool SoldierButton::_InsideFrame(const engine::Vec2& worldPoint) const {
    // Tests the button's own content box. Drags and releases are judged by it, while the start of
    // a touch is judged by the plate.
    return isTouchInNode(*this, convertToNodeSpace(worldPoint));
}

void SoldierButton::_AddTouch() {
    if (m_listener) {
        return;
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        // Returning false leaves the touch to other listeners, for instance while the UI is locked
        // or a parent is hidden.
        if (!g_MC().GetEnableUI() || !getParent() || !isRunning() || !isVisibleInTree()) {
            return false;
        }
        if (!isTouchInNode(*m_bg, m_bg->convertToNodeSpace(t.getLocation()))) {
            return false;
        }
        // Remembers whether the button was enabled when the finger came down. A button that
        // becomes enabled during the touch doesn't react to its release. A disabled one still
        // claims the touch, so it doesn't reach what lies below.
        m_bTouchEnabled = m_bEnable;
        if (m_bEnable) {
            SetSelected(true);
        }
        g_MC().UpdateOpTime();
        return true;
    };
    touch->onTouchMoved = [this](engine::Touch& t, engine::EventTouch&) {
        // No drag while this button holds the focus, because the release will then just give the
        // focus up.
        if (!m_bTouchEnabled || !m_bEnable || m_bActive) {
            return;
        }
        // Coming back over the button cancels the drag, and a release there counts as a tap.
        if (_InsideFrame(t.getLocation())) {
            _RemoveDragMarker();
            return;
        }
        g_MC().UpdateOpTime();
        // While the guide teaches soldiers, dragging shows no marker and the release deploys
        // nothing; the tap way stays open.
        if (GuideManager::GetInstance()->IsGuidingSoldier()) {
            return;
        }
        engine::Node* parent = getParent();
        if (!parent) {
            return;
        }
        td::MoveDragMarker(m_dragMarker, *parent, t.getLocation());
    };
    touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
        const bool began = m_bTouchEnabled;
        // Cleared before any early return, so no state carries over into the next touch.
        m_bTouchEnabled = false;
        if (!began || !m_bEnable) {
            return;
        }
        // A second tap on the active button cancels the wait for a map tap.
        if (m_bActive) {
            _ReleaseFocus();
            return;
        }
        // Released outside: the drag is complete, and the release point is where the soldier
        // should go.
        if (!_InsideFrame(t.getLocation())) {
            SetSelected(false);
            if (!GuideManager::GetInstance()->IsGuidingSoldier()) {
                AddSoldier(t.getLocation());
            }
            _RemoveDragMarker();
            return;
        }
        // Released inside: the button becomes the focus node, and the next map tap reaches it
        // through DoFocus.
        GameDataManager::GetInstance()->SetFocusNode(
            std::dynamic_pointer_cast<FocusNode>(getPtr()));
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleUI));
    };
    touch->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) {
        m_bTouchEnabled = false;
        _RemoveDragMarker();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    m_listener = touch;
}

void SoldierButton::_RemoveDragMarker() {
    if (m_dragMarker) {
        m_dragMarker->removeFromParent();
        m_dragMarker = nullptr;
    }
}

void SoldierButton::_ReleaseFocus() {
    GameDataManager::GetInstance()->SetFocusNode(nullptr);
}

// ---- focus ------------------------------------------------------------------------------------

void SoldierButton::ActiveFocus() {
    // Units ignore taps while a spot is being chosen, so a tap on one of them doesn't get in the
    // way; InactiveFocus allows them again. The two methods must stay mirror images.
    GameDataManager::GetInstance()->SetActorCanTouch(false);
    if (GuideManager::GetInstance()->ShouldWeakGuide()) {
        if (auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene())) {
            if (BattleUIBase* hud = scene->GetUILayer()) {
                hud->ShowUIMessage(g_LM().getBy("a00218"));
            }
        }
    }
    SetSelected(true);
    m_bActive = true;
}

void SoldierButton::InactiveFocus() {
    GameDataManager::GetInstance()->SetActorCanTouch(true);
    if (GuideManager::GetInstance()->ShouldWeakGuide()) {
        if (auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene())) {
            if (BattleUIBase* hud = scene->GetUILayer()) {
                hud->ShowUIMessage("");
            }
        }
    }
    SetSelected(false);
    m_bActive = false;
}

void SoldierButton::DoFocus(const engine::Vec2& screenPoint) {
    // The result is ignored: the focus ends even when nothing was deployed, and another try needs
    // a new tap on the button.
    AddSoldier(screenPoint);
    _ReleaseFocus();
}

// ---- deploying ------------------------------------------------------------------------------------

bool SoldierButton::CheckCanAddSoldier(int* errorCode) const {
    // Works with the cost stored by the last UpdateSelf. Code 0 means the soldier can be paid for;
    // other codes are passed out for the alert.
    const int code = td::DeployCostError(m_iCost);
    if (errorCode) {
        *errorCode = code;
    }
    return code == 0;
}

bool SoldierButton::AddSoldier(const engine::Vec2& screenPoint) {
    int code = 0;
    // The checks run from cost to camp to spot, and each failure returns before any event or
    // cool-down. A refused order therefore leaves the button ready.
    if (!CheckCanAddSoldier(&code)) {
        td::alertErrorMsg(code);
        return false;
    }
    Camp* camp = findCamp(m_iIndex);
    if (!camp) {
        td::alert(g_LM().getBy("a00176"), true);
        return false;
    }
    // The chosen spot may differ from the tap, so the code below works with the returned target
    // and not with screenPoint.
    std::optional<td::DeployTarget> found =
        td::FindDeployTarget(screenPoint, td::DeploySnap::OffWalkable, camp->GetRoleBornPos());
    if (!found) {
        return false;
    }
    const engine::Vec2 point = found->target;
    td::ShowDeployTarget(*found->map, point);
    m_lastTarget = point;
    // The target is in the map's coordinates, while the order carries world coordinates; listeners
    // have to convert them back to place the soldier.
    const engine::Vec2 screen = found->map->GetTileMap()->convertToWorldSpace(point);
    engine::Value order = engine::Value::table();
    order.set("type", td::toInt(td::PlayMode::Build));
    order.set("index", m_iIndex);
    order.set("x", screen.x);
    order.set("y", screen.y);
    // The button creates no soldier itself; it announces type, slot and position and leaves the
    // rest to the listeners.
    td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
    PlayCD();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleScene));
    return true;
}

void SoldierButton::PlayCD() {
    // Disables at once, before the sweep starts, so a second order can't follow during the
    // cool-down.
    setEnable(false);
    m_bCooling = true;
    engine::Ptr<engine::ProgressTimer> cover = m_cdCover;
    // The callback is stored in an action that the cover runs. A strong pointer in it would make
    // the cover own itself and keep it alive.
    std::weak_ptr<engine::ProgressTimer> mine = cover;
    auto done = engine::CallFunc::create([this, mine] {
        // A cover replaced by a sale meanwhile has lost its button's state.
        if (mine.lock() != m_cdCover) {
            return;
        }
        m_bCooling = false;
        setEnable(true);
        if (m_head) {
            td::UIEffectOptions over;
            over.pos = m_head->getPosition();
            over.zorder = 8;
            over.scale = 1.2f;
            td::CreateUIEffect(this, kCdDone, over);
        }
    });
    // A cool-down of 5 runs the cover evenly from 100 to 0 in 5 seconds, so 40 remain after 3. A
    // negative value counts as 0, and done then follows without a wait.
    auto sweep = engine::Sequence::create(
        engine::ProgressFromTo::create(float(std::max(0.0, m_fCd)), 100, 0), done);
    // Drops a sweep that is still running, whose callback would otherwise enable the button before
    // the new one is over.
    cover->stopAllActions();
    cover->setPercentage(100);
    cover->runAction(sweep);
}

// ---- the upgrade arrow ----------------------------------------------------------------------------

bool SoldierButton::CheckCanUpgrade() const {
    Camp* camp = findCamp(m_iIndex);
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method. No camp and a camp without data both end up as an empty optional.
    const std::optional<CampInfo>& data = camp ? camp->GetData() : std::optional<CampInfo>{};
    if (!data) {
        return false;
    }
    ActorInfoManager* actors = ActorInfoManager::GetInstance();
    // An id that isn't set counts as locked, so gaps in the camp data hide the arrow.
    auto unlocked = [actors](const std::optional<int>& id) { return id && actors->IsRoleUnlock(*id); };
    switch (m_iLevel) {
    case 1:
        return unlocked(data->level2_role);
    case 2:
        // One unlocked branch is enough for the arrow; the picker still lists both and marks the
        // locked one.
        return unlocked(data->level3_branch1) || unlocked(data->level3_branch2);
    case 3:
        // The branch taken at level 3 fixes the last step: branch 2 leads to level4_final2, any
        // other value to level4_final1.
        return unlocked(m_iBranch == 2 ? data->level4_final2 : data->level4_final1);
    default:
        return false;
    }
}

std::vector<CampUpgradeOption> SoldierButton::GetConfig() const {
    std::vector<CampUpgradeOption> options;
    Camp* camp = findCamp(m_iIndex);
    const std::optional<CampInfo>& data = camp ? camp->GetData() : std::optional<CampInfo>{};
    if (!data) {
        return options;
    }
    ActorInfoManager* actors = ActorInfoManager::GetInstance();
    // Builds one entry for the picker. Locked upgrades are listed too, with lock set, so the
    // player can see them.
    auto option = [&](const std::optional<int>& soldier, std::string icon,
                      const std::optional<double>& cost, int branch) {
        CampUpgradeOption entry;
        entry.index = m_iIndex;
        entry.career = td::toInt(data->career);
        entry.soldierId = soldier.value_or(0);
        entry.icon = std::move(icon);
        entry.cost = cost.value_or(0);
        entry.branch = branch;
        // Locked if the soldier is unset or not unlocked. The test for unset comes first and
        // protects the dereference after it.
        entry.lock = !soldier || !actors->IsRoleUnlock(*soldier);
        // A missing price would show up as cost 0, so the lock keeps the upgrade from being
        // offered for nothing.
        if (!cost) {
            engine::log::warn("camp {}: type {} has no price for level {}; the option stays locked",
                              m_iIndex, m_iCampType, m_iLevel);
            entry.lock = true;
        }
        options.push_back(entry);
    };
    switch (m_iLevel) {
    case 1:
        option(data->level2_role, "UI/icon/camp/jiantou", data->levelup1, 0);
        break;
    case 2:
        // Both branches are offered, numbered 1 and 2. For camp type 3 the icons end in
        // "bingying_3_1" and "bingying_3_2".
        for (int i = 1; i <= 2; ++i) {
            option(i == 1 ? data->level3_branch1 : data->level3_branch2,
                   "UI/icon/camp/bingying_" + std::to_string(m_iCampType) + "_" + std::to_string(i),
                   data->levelup2, i);
        }
        break;
    case 3:
        // The branch is already settled, so there is one option. Its branch field is 0, as at
        // level 1, because nothing is left to choose.
        option(m_iBranch == 2 ? data->level4_final2 : data->level4_final1, "UI/icon/camp/jiantou",
               data->levelup3, 0);
        break;
    default:
        break;
    }
    return options;
}

void SoldierButton::ShowUpgrade() {
    std::vector<CampUpgradeOption> options = GetConfig();
    // Empty without camp data or at a level with no further step; no picker opens and no guide
    // event is sent.
    if (options.empty()) {
        return;
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleUI));
    const engine::Vec2 centre = convertToWorldSpace({kSize / 2, kSize / 2});
    // A function set here replaces the standard layer and receives the same options and the
    // button's centre in world coordinates.
    if (UpgradePicker()) {
        UpgradePicker()(options, centre);
    } else {
        td::popView(CampUpgradeLayer::create(std::move(options), centre), false);
    }
}

std::function<void(const std::vector<CampUpgradeOption>&, engine::Vec2)>&
SoldierButton::UpgradePicker() {
    // One static shared by all soldier buttons and created on first use. It starts empty, which
    // selects the standard layer; the returned reference lets callers assign a function or clear
    // it again.
    static std::function<void(const std::vector<CampUpgradeOption>&, engine::Vec2)> picker;
    return picker;
}
