/*
 * Turns camps into soldier ids, tests map points, puts the player's units on the map and drags
 * them about, and builds the labels and touch listener the screens need. Two kinds of points meet
 * here: touches arrive as screen points, and UnitDrag converts them through the game map before it
 * tests or moves a unit. Grab, Move and Drop share the held unit and its offset, so Move and Drop
 * do nothing until a Grab has succeeded. New and dragged units alike are set down by standAt,
 * which keeps position, occupied tile and final target in step.
 */
#include "app/layers/battle/PlacementKit.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace placement {

std::vector<int> CampSoldiers(int camp) {
    std::vector<int> ids;
    const std::optional<CampInfo> info = ActorInfoManager::GetInstance()->GetCampInfo(camp);
    if (!info) {
        return ids;
    }
    // Unset roles are skipped, so an index into the result is no level: with just level1_role and
    // level3_branch1 set, the branch sits at index 1.
    for (const std::optional<int>& id : {info->level1_role, info->level2_role, info->level3_branch1,
                                         info->level3_branch2, info->level4_final1,
                                         info->level4_final2}) {
        if (id) {
            ids.push_back(*id);
        }
    }
    return ids;
}

bool IsWalkablePoint(const engine::Vec2& mapPoint) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return false;
    }
    const engine::Size size = map->GetPiexlSize();
    // The lower edges belong to the map, the upper ones do not: at a width of 1000, x = 0 passes
    // and x = 1000 fails. This comes first so that no point outside the map reaches the tile
    // lookup.
    if (mapPoint.x < 0 || mapPoint.y < 0 || mapPoint.x >= size.width || mapPoint.y >= size.height) {
        return false;
    }
    return map->IsWalkable(map->GetTilePosFromPixelPos(mapPoint));
}

bool HoldsPoint(const Actor& unit, const engine::Vec2& mapPoint) {
    const engine::Size size = unit.GetContentSize();
    // A unit mirrored by a negative x-scale would otherwise get a negative width and height, and
    // no point could lie in its box.
    const float scale = std::abs(unit.getScaleX());
    const float width = size.width * scale;
    const float height = size.height * scale;
    const engine::Vec2 at = unit.getPosition();
    // Content of 100 x 80 at scale -0.5, standing at (200, 300), covers x 175 to 225 and y 300 to
    // 340, edges included.
    return mapPoint.x >= at.x - width / 2 && mapPoint.x <= at.x + width / 2 &&
           mapPoint.y >= at.y && mapPoint.y <= at.y + height;
}

// The pointers are borrowed and keep no unit alive. Units already marked for removal can still be
// in the manager's list, hence the IsRemove test.
std::vector<Actor*> PlayerUnits() {
    std::vector<Actor*> units;
    for (const auto& [tag, actor] : ActorManager::GetInstance()->GetSelfVec()) {
        auto* unit = dynamic_cast<Actor*>(actor.get());
        if (unit && !unit->IsRemove() &&
            (unit->GetType() == td::ActorType::Hero || unit->GetType() == td::ActorType::Soldier)) {
            units.push_back(unit);
        }
    }
    return units;
}

namespace {

// All three change together: setting the position alone would leave the unit's occupancy and its
// target at the place it came from.
void standAt(Actor& unit, const engine::Vec2& mapPoint) {
    unit.setPosition(mapPoint);
    unit.MoveOccupancy(Actor::TileKeyOf(mapPoint));
    unit.SetFinalTargetPos(mapPoint);
}

}  // namespace

void PutOnMap(native::CGameTileMap& map, const std::shared_ptr<Actor>& unit,
              const engine::Vec2& mapPoint) {
    standAt(*unit, mapPoint);
    map.addChild(unit, map.DepthZOrder(mapPoint.y), unit->getTag());
}

bool ShowsPoint(const engine::Node* node, const engine::Vec2& worldPoint) {
    // The box test alone would also accept a hidden node, so visibility is asked first.
    return node && td::IsVisible(node) && isTouchInNode(*node, node->convertToNodeSpace(worldPoint));
}

// The old frame is reset first, so choosing the same slot again leaves it lit.
void MarkChosen(engine::ui::ImageView* before, engine::ui::ImageView* chosen) {
    if (before) {
        before->loadTexture(kSlotFrame);
    }
    if (chosen) {
        chosen->loadTexture(kSlotSelected);
    }
}

engine::Ptr<engine::Label> PlateLabel(const std::string& text, float size) {
    auto label = td::CreateLabel(text, td::WHITE, size, engine::Color4B{0, 0, 0, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

engine::Ptr<engine::Label> AddPlateText(engine::Node* root, const std::string& plateName,
                                        const std::string& text) {
    engine::Node* plate = td::FindNode(root, plateName);
    if (!plate) {
        return nullptr;
    }
    auto label = PlateLabel(text, 20);
    const engine::Size size = plate->getContentSize();
    // In the plate's own coordinates: a plate of 120 x 40 gets its text centred at (74, 20).
    label->setPosition(size.width / 2 + 14, size.height / 2);
    plate->addChild(label, 1);
    return label;
}

SlotLabels AddSlotLabels(engine::Node& plate, int zOrder) {
    const engine::Size size = plate.getContentSize();
    SlotLabels labels{PlateLabel("", 15), PlateLabel("", 15)};
    // The cost grows rightwards from its left end and the count leftwards from its right end, so
    // longer numbers stay within the plate's outer margins. Both start empty for the caller to
    // fill.
    labels.cost->setAnchorPoint({0, 0.5f});
    labels.cost->setPosition(24, size.height / 2);
    plate.addChild(labels.cost, zOrder);
    labels.count->setAnchorPoint({1, 0.5f});
    labels.count->setColor(td::YELLOW);
    labels.count->setPosition(size.width - 6, size.height / 2);
    plate.addChild(labels.count, zOrder);
    return labels;
}

void ListenTouches(engine::Node* owner, std::function<bool(const engine::Vec2&)> began,
                   std::function<void(const engine::Vec2&)> moved,
                   std::function<void(const engine::Vec2&)> ended) {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The callbacks live on inside the listener, so whatever they capture by reference must last
    // as long as it does.
    touches->onTouchBegan = [began = std::move(began)](engine::Touch& t, engine::EventTouch&) {
        return began(t.getLocation());
    };
    touches->onTouchMoved = [moved = std::move(moved)](engine::Touch& t, engine::EventTouch&) {
        moved(t.getLocation());
    };
    touches->onTouchEnded = [ended = std::move(ended)](engine::Touch& t, engine::EventTouch&) {
        ended(t.getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, owner);
}

// ---- dragging a placed unit --------------------------------------------------------------------

bool UnitDrag::Grab(const engine::Vec2& worldPoint) {
    // An earlier hold ends even if this grab finds nothing. Where boxes overlap, the first unit in
    // PlayerUnits order is taken.
    m_unit = nullptr;
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return false;
    }
    const engine::Vec2 at = map->GetMapPosFromWorldPos(worldPoint);
    for (Actor* unit : PlayerUnits()) {
        if (HoldsPoint(*unit, at)) {
            m_unit = unit;
            // Keeps the unit from jumping to the finger: taken at (210, 320) with its foot at
            // (200, 300), the offset is (10, 20), and a finger at (260, 320) puts the foot at
            // (250, 300).
            m_offset = at - unit->getPosition();
            return true;
        }
    }
    return false;
}

bool UnitDrag::Move(const engine::Vec2& worldPoint) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!m_unit || !map) {
        return false;
    }
    const engine::Vec2 at = map->GetMapPosFromWorldPos(worldPoint) - m_offset;
    if (IsWalkablePoint(at)) {
        m_unit->setVisible(true);
        standAt(*m_unit, at);
    } else {
        // Only the visibility changes here; position and occupied tile stay those of the last
        // walkable point.
        m_unit->setVisible(false);
    }
    return true;
}

bool UnitDrag::Drop(const engine::Vec2& worldPoint, const std::function<void(Actor*)>& takeBack) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!m_unit || !map) {
        return false;
    }
    Actor* unit = m_unit;
    // Cleared before takeBack runs, so the drag holds no pointer to a unit the callback may
    // remove.
    m_unit = nullptr;
    const engine::Vec2 at = map->GetMapPosFromWorldPos(worldPoint) - m_offset;
    if (IsWalkablePoint(at)) {
        unit->setVisible(true);
        standAt(*unit, at);
        // standAt leaves the drawing order alone, so the depth is brought up to date here, once
        // the unit has its new y.
        map->reorderChild(unit, map->DepthZOrder(at.y));
    } else {
        takeBack(unit);
    }
    return true;
}

}  // namespace placement
