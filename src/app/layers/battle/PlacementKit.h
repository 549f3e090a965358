// What the two troop placement screens (the list of the arena and duels, the fixed slots of the
// trial floors) share: the camp's soldiers, the map's walkable test, the player's placed units,
// putting a unit on the map, dragging a placed one about, the slots' frames and plates, and the
// screen's one touch listener.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine
namespace native {
class CGameTileMap;
}  // namespace native
class Actor;

namespace placement {

constexpr const char* kSlotFrame = "UI/PVPPaibing/lanse_guang.png";
constexpr const char* kSlotSelected = "UI/PVPPaibing/lanse_guang2.png";
constexpr const char* kLock = "UI/common/suo_icon2.png";
/// The tags of a slot's standing figure and of its lock.
constexpr int kFigureTag = 21;
constexpr int kLockTag = 22;

/// The soldier ids of camp 1..6 in the camp table's order of levels and branches.
std::vector<int> CampSoldiers(int camp);
/// A map point on a walkable tile of the map.
bool IsWalkablePoint(const engine::Vec2& mapPoint);
/// Whether a placed unit's touch box (its content size times its x-scale on both axes, its
/// foot at the middle of the bottom edge) holds the map point.
bool HoldsPoint(const Actor& unit, const engine::Vec2& mapPoint);
/// The player's placed heroes and soldiers.
std::vector<Actor*> PlayerUnits();
/// A new unit stands at the map point, on its tile, drawn in the map by its depth.
void PutOnMap(native::CGameTileMap& map, const std::shared_ptr<Actor>& unit,
              const engine::Vec2& mapPoint);

/// Whether a shown node holds the screen point.
bool ShowsPoint(const engine::Node* node, const engine::Vec2& worldPoint);
/// The chosen slot's frame lights up, the one chosen before goes back to the plain frame;
/// either may be null.
void MarkChosen(engine::ui::ImageView* before, engine::ui::ImageView* chosen);

/// A plate's text: white with a black outline, anchored at its middle.
engine::Ptr<engine::Label> PlateLabel(const std::string& text, float size);
/// The text on the plate `plateName` under `root` (the force, the population), right of its
/// icon; null when the layout has no such plate.
engine::Ptr<engine::Label> AddPlateText(engine::Node* root, const std::string& plateName,
                                        const std::string& text);
/// A slot plate's cost (left, after the force icon) and count (right, in yellow).
struct SlotLabels {
    engine::Ptr<engine::Label> cost;
    engine::Ptr<engine::Label> count;
};
SlotLabels AddSlotLabels(engine::Node& plate, int zOrder);

/// One swallowing touch listener on `owner`, handing the touches' screen points on.
void ListenTouches(engine::Node* owner, std::function<bool(const engine::Vec2&)> began,
                   std::function<void(const engine::Vec2&)> moved,
                   std::function<void(const engine::Vec2&)> ended);

/// A placed unit dragged about the map: it follows the finger over walkable tiles (at the
/// offset it was taken at), hides over the others, and is taken back when let go there.
class UnitDrag {
public:
    /// Takes hold of the player's placed unit under the screen point; false when none is there.
    bool Grab(const engine::Vec2& worldPoint);
    /// The held unit follows the finger; false when none is held.
    bool Move(const engine::Vec2& worldPoint);
    /// Lets the held unit go at the screen point: it stands there on a walkable tile, else it is
    /// handed to `takeBack`. False when none is held.
    bool Drop(const engine::Vec2& worldPoint, const std::function<void(Actor*)>& takeBack);
    Actor* Held() const { return m_unit; }
    /// Lets go without moving (or of `unit` only, when it is the one held).
    void Release() { m_unit = nullptr; }
    void Release(const Actor* unit) {
        if (m_unit == unit) {
            m_unit = nullptr;
        }
    }

private:
    Actor* m_unit = nullptr;
    engine::Vec2 m_offset;
};

}  // namespace placement
