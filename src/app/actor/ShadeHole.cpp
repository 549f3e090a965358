/*
 * Decides each frame which units stand in an area, gives them a buff on entry and ends it when
 * they leave. Update picks the unit lists by resource kind and passes them to Detection, which
 * records each unit met in m_seen and each buff given in m_inHole. _ForgetDeparted must follow
 * once all lists of the frame are walked, because it takes a missing tag for a unit that left the
 * battle. Separately, entering the map builds a tip, either a word bubble or a floating item.
 */
#include "app/actor/ShadeHole.h"

#include "app/actor/TipBubble.h"
#include "app/buff/BuffManager.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "native/SkeletonUnit.h"

#include <cmath>

namespace {

bool isWorkHole(td::ResourceType type) {
    return type == td::ResourceType::ZiYuan || type == td::ResourceType::DanYao ||
           type == td::ResourceType::ShuiJing || type == td::ResourceType::ShiYou;
}

}  // namespace

ShadeHole::ShadeHole() : ActorBase(td::ActorType::ShadeHole, "") {}

void ShadeHole::onEnter() {
    ActorBase::onEnter();
    // Init is virtual and reads the resource kind and content size, so both must be set before the
    // hole enters the map.
    Init();
}

void ShadeHole::Init() {
    ShowTip();
}

bool ShadeHole::IsInArea(const engine::Vec2& point) const {
    engine::Vec2 c = getPosition();
    engine::Size size = getContentSize();
    // The position is the centre of the area: at x 100 with width 60, points from 70 to 130 are
    // inside.
    return std::fabs(point.x - c.x) <= size.width / 2 && std::fabs(point.y - c.y) <= size.height / 2;
}

void ShadeHole::Update(float dt) {
    ActorBase::Update(dt);
    ActorManager* registry = ActorManager::GetInstance();
    if (isWorkHole(m_eResource)) {
        int busy = Detection(registry->GetSelfVec());
        const char* look = busy > 0 ? "caiji_02" : "caiji_01";
        // Asks for the loop only when the look changes, not again every frame.
        if (GetPlayingName() != look) {
            PlayAnimation(look, true);
        }
    } else if (m_eResource == td::ResourceType::Non) {
        // Both sides are walked before the cleanup; after only one list, the buffs of the other
        // side would be ended as departed.
        Detection(registry->GetSelfVec());
        Detection(registry->GetEnemyVec());
    } else {
        return;
    }
    _ForgetDeparted();
}

int ShadeHole::Detection(const ActorManager::ActorMap& units) {
    int count = 0;
    for (const auto& [tag, unit] : ActorManager::Snapshot(units)) {
        // Recorded before the area test, so a unit that merely walked out is handled by the branch
        // below and not by the cleanup.
        m_seen.insert(tag);
        auto held = m_inHole.find(tag);
        if (IsInArea(unit->getPosition())) {
            if (held == m_inHole.end()) {
                // A refused buff records nothing: the unit is offered it again next frame.
                if (auto buff = BuffManager::GetInstance()->AddBuff(unit.get(), kAreaBuff)) {
                    // The entry outlives the buff it points to weakly, so a unit receives one buff
                    // per stay even if that buff ends early.
                    m_inHole[tag] = buff;
                }
            }
            // Heroes receive the buff but are not counted, so a hero alone does not switch the
            // hole to its busy look.
            if (unit->GetType() != td::ActorType::Hero) {
                ++count;
            }
        } else if (held != m_inHole.end()) {
            if (auto buff = held->second.lock()) {
                buff->SetRemove();
            }
            m_inHole.erase(held);
        }
    }
    return count;
}

void ShadeHole::_ForgetDeparted() {
    // A unit that left the battle while inside has no place in the hole any more.
    for (auto it = m_inHole.begin(); it != m_inHole.end();) {
        if (m_seen.count(it->first)) {
            ++it;
            continue;
        }
        if (auto buff = it->second.lock()) {
            buff->SetRemove();
        }
        it = m_inHole.erase(it);
    }
    // Starts the next frame with an empty record; old tags would hide later departures.
    m_seen.clear();
}

std::set<int> ShadeHole::GetUnitsInHole() const {
    std::set<int> tags;
    for (const auto& [tag, buff] : m_inHole) {
        tags.insert(tag);
    }
    return tags;
}

// ---- tips -------------------------------------------------------------------------------------------

std::string ShadeHole::_GetResName() const {
    switch (m_eResource) {
        case td::ResourceType::DanYao:
            return "Bullet";
        case td::ResourceType::ShuiJing:
            return "Crystal";
        case td::ResourceType::ShiYou:
            return "Oil";
        case td::ResourceType::ZiYuan:
            return "Force";
        // The empty result makes ShowTip go on to the item skeletons.
        default:
            return {};
    }
}

std::string ShadeHole::_GetResFile() const {
    switch (m_eResource) {
        case td::ResourceType::EnergyBall_s:
            return std::string(td::UI_energy1);
        case td::ResourceType::EnergyBall_m:
            return std::string(td::UI_energy2);
        case td::ResourceType::EnergyBall_l:
            return std::string(td::UI_energy3);
        case td::ResourceType::Medal_s:
            return std::string(td::UI_medal1);
        case td::ResourceType::Medal_m:
            return std::string(td::UI_medal2);
        case td::ResourceType::Medal_l:
            return std::string(td::UI_medal3);
        case td::ResourceType::StarStone_s:
            return std::string(td::UI_star1);
        case td::ResourceType::StarStone_m:
            return std::string(td::UI_star2);
        case td::ResourceType::StarStone_l:
            return std::string(td::UI_star3);
        default:
            return {};
    }
}

void ShadeHole::ShowTip() {
    if (std::string word = _GetResName(); !word.empty()) {
        m_tipSkeleton = CreateTipBubble(word);
    } else if (std::string file = _GetResFile(); !file.empty()) {
        engine::Ptr<native::SkeletonUnit> item = native::SkeletonUnit::create(file);
        if (!item) {
            return;
        }
        item->setScale(1.5f);
        item->PlayAni("animation01", true);
        item->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(1, {0, 25}), engine::MoveBy::create(1, {0, -25}))));
        m_tipSkeleton = item;
    } else {
        return;  // caves, gold and energy holes show no tip
    }
    // Shared by both tip forms. Since the position is the area's centre, x 0 is its middle; a
    // height of 100 puts the tip at 70.
    m_tipSkeleton->setPosition(0, getContentSize().height * 0.7f);
    addChild(m_tipSkeleton, 2);
}
