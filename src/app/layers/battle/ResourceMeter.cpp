/*
 * Shows an icon, a bar and a "current/target" text for the resource types the battle has a target
 * for, one layout slot per type. The constructor fills the slots once from GameDataManager, so the
 * targets must be set before the meter is created. From onEnter to onExit it listens for
 * UPDATE_NEED_RES; the event merely names a type, and UpdateNeedRes reads the amounts afresh from
 * GameDataManager. The icon, bar and label maps are keyed by type, and each can lack an entry when
 * the layout has no node for that part.
 */
#include "app/layers/battle/ResourceMeter.h"

#include "app/GameDataManager.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLayout = "ResMeter";
constexpr const char* kEffect = "UI_effect/UI_kezhitishi_01";
constexpr int kBarHolderTag = 1;
constexpr int kIconPlaceTag = 2;
/// Types above this share the bar picture of kSharedBar.
constexpr int kLastOwnBar = 10;
constexpr int kSharedBar = 9;

// Rounding down keeps a target from looking met too early: 99.9 of 100 reads as 99/100.
std::string countText(double current, double target) {
    return td::NumberToText(std::floor(current)) + "/" + td::NumberToText(std::floor(target));
}

}  // namespace

// This order decides which type gets which slot, and a type left out of it is not shown at all.
const std::vector<td::ResourceType>& ResourceMeter::ResourceOrder() {
    using R = td::ResourceType;
    static const std::vector<R> order = {R::ShiYou,       R::ShuiJing,     R::DanYao,
                                         R::Gold,         R::Exp,          R::EnergyBall_l,
                                         R::EnergyBall_m, R::EnergyBall_s, R::Medal_l,
                                         R::Medal_m,      R::Medal_s,      R::StarStone_l,
                                         R::StarStone_m,  R::StarStone_s};
    return order;
}

std::vector<td::ResourceType> ResourceMeter::WantedTypes() {
    GameDataManager* battle = GameDataManager::GetInstance();
    std::vector<td::ResourceType> types;
    for (td::ResourceType type : ResourceOrder()) {
        // A target of zero means the battle does not ask for the type, so it takes up no slot.
        if (battle->GetMaxNeedCount(type) > 0) {
            types.push_back(type);
        }
    }
    return types;
}

engine::Ptr<ResourceMeter> ResourceMeter::create() {
    return engine::make<ResourceMeter>();
}

ResourceMeter::ResourceMeter() {
    GameDataManager* battle = GameDataManager::GetInstance();
    m_root = LoadScreenLayout(kLayout);
    addChild(m_root, 1);
    int k = 0;
    for (td::ResourceType type : WantedTypes()) {
        // Slot names count from 1, and k grows only once a slot is found, so the wanted types fill
        // Res1, Res2 and so on without gaps.
        engine::Node* slot = td::FindNode(m_root.get(), "Res" + std::to_string(k + 1));
        if (!slot) {
            break;  // more targets than slots
        }
        ++k;
        // Just the types that got a slot are recorded; UpdateNeedRes uses this list to turn the
        // others away.
        m_types.push_back(type);
        slot->setVisible(true);
        const int value = td::toInt(type);
        if (engine::Node* place = slot->getChildByTag(kIconPlaceTag)) {
            place->setVisible(false);
            auto icon = engine::Sprite::create("UI/battle/ziyuan_" + std::to_string(value) + ".png");
            icon->setPosition(place->getPosition());
            // The icon becomes a sibling of the hidden placeholder, not its child: as a child it
            // would be hidden too, and the copied position would be in the wrong coordinates.
            place->getParent()->addChild(icon, place->getLocalZOrder() + 1);
            td::UIEffectOptions random;
            random.random = true;
            td::CreateUIEffect(icon.get(), kEffect, random);
            m_resIcons[type] = icon;
        }
        if (engine::Node* holder = slot->getChildByTag(kBarHolderTag)) {
            // Type value 10 still loads ziyuantiao10.png, while 11 loads ziyuantiao9.png.
            const int picture = value > kLastOwnBar ? kSharedBar : value;
            auto bar = engine::ProgressTimer::create(
                engine::Sprite::create("UI/battle/ziyuantiao" + std::to_string(picture) + ".png"));
            bar->setType(engine::ProgressTimer::Type::Bar);
            // With the midpoint at the right edge and change along x only, the bar fills from
            // right to left at full height.
            bar->setMidpoint({1, 0.5f});
            bar->setBarChangeRate({1, 0});
            bar->setPercentage(0);
            bar->setScale(1.2f);
            const engine::Size size = holder->getContentSize();
            bar->setPosition(size.width / 2, size.height / 2);
            holder->addChild(bar, 1);
            m_resBars[type] = bar;
            // Bar and text start at zero and stay there until the first event for this type.
            auto label = td::CreateLabel(countText(0, battle->GetMaxNeedCount(type)),
                                         td::LIGHT_BLUE, 12);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(size.width / 2, size.height / 2);
            holder->addChild(label, 2);
            m_resLabel[type] = label;
        }
    }
}

void ResourceMeter::onEnter() {
    engine::Node::onEnter();
    // The listener holds the meter weakly, so the callback neither keeps it alive nor touches it
    // after it is gone.
    engine::WeakPtr<engine::Node> weak = getPtr();
    m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::UPDATE_NEED_RES),
        [weak](engine::EventCustom& event) {
            if (auto self = std::static_pointer_cast<ResourceMeter>(weak.lock())) {
                self->UpdateNeedRes(event.getPayload());
            }
        },
        1);
}

void ResourceMeter::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        // Cleared so that a later onEnter starts from a clean state and a repeated exit removes
        // nothing twice.
        m_listener = nullptr;
    }
    engine::Node::onExit();
}

void ResourceMeter::UpdateNeedRes(const std::string& payload) {
    std::optional<engine::Value> message = td::PayloadTable(payload);
    if (!message || !message->isTable() || !message->get("type").isNumber()) {
        return;
    }
    const auto type = td::ResourceType(message->get("type").asInt());
    // The number in the payload is cast unchecked above, so this search also drops values that are
    // no known type.
    if (std::find(m_types.begin(), m_types.end(), type) == m_types.end()) {
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    const double target = battle->GetMaxNeedCount(type);
    // Surplus is capped at the target: 70 gathered of 50 shows as 50/50 and a full bar.
    const double current = std::min(battle->GetCurNeedCount(type), target);
    if (auto it = m_resIcons.find(type); it != m_resIcons.end()) {
        engine::Node* icon = it->second.get();
        // The pulse lasts 0.32 s and events can come faster. Stopping the old one and resetting
        // the scale keeps two pulses from running on the same icon at once.
        icon->stopAllActions();
        icon->setScale(1);
        icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.6f),
                                                 engine::ScaleTo::create(0.15f, 0.9f),
                                                 engine::ScaleTo::create(0.07f, 1.f)));
    }
    if (auto it = m_resBars.find(type); it != m_resBars.end()) {
        // 30 of 120 gives 25 percent. The target is read anew on each event, and the test avoids a
        // division by zero should it be 0 by now.
        it->second->setPercentage(target > 0 ? float(current / target * 100) : 0.f);
    }
    if (auto it = m_resLabel.find(type); it != m_resLabel.end()) {
        it->second->setString(countText(current, target));
    }
}

// Null for a type without a slot or whose slot has no bar holder; the pointer is borrowed from the
// meter.
engine::Label* ResourceMeter::GetLabel(td::ResourceType type) const {
    auto it = m_resLabel.find(type);
    return it == m_resLabel.end() ? nullptr : it->second.get();
}

engine::ProgressTimer* ResourceMeter::GetBar(td::ResourceType type) const {
    auto it = m_resBars.find(type);
    return it == m_resBars.end() ? nullptr : it->second.get();
}

engine::Node* ResourceMeter::GetIcon(td::ResourceType type) const {
    auto it = m_resIcons.find(type);
    return it == m_resIcons.end() ? nullptr : it->second.get();
}
