/*
 * Fills the battle map with units by touches alone, then presses start. PlaceByTouches selects a
 * list slot, spends the next point from placeSpots on a drag or a tap, and learns from the layer's
 * unit count whether something landed. Heroes go first, then the soldiers of each camp tab, all
 * drawing on the same points. The effect of a touch is read back right after it is dispatched,
 * with no frame in between.
 */
#include "PlacementTouches.h"

#include "TouchInjector.h"

#include "app/GameDataManager.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "native/CGameTileMap.h"

#include <vector>

namespace runner {

namespace {

/// Fingers of the placement's own drag, apart from the injector's.
constexpr int kDragFinger = 900;

bool tapSlot(PaibingUILayer& layer, TouchInjector& touches, int index) {
    engine::ui::ImageView* slot = layer.GetSlot(index);
    if (!slot) {
        return false;
    }
    touches.Tap(TouchInjector::CentreOf(*slot));
    // The tap counts only when the layer reports this slot as selected, because the map touches
    // that follow name no unit themselves.
    return layer.GetSelectedIndex() == index;
}

/// Walkable points in columns on the own (west) side, from the lower to the upper part.
std::vector<engine::Vec2> placeSpots() {
    std::vector<engine::Vec2> spots;
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return spots;
    }
    const engine::Size size = map->GetPiexlSize();
    // Four columns of five rows give 20 points, so one run makes at most 20 attempts. On a 2000 by
    // 1000 map the first wanted point is (400, 300), which FindValidPos then turns into a tile;
    // two wanted points may end on the same one.
    for (float column : {0.2f, 0.15f, 0.25f, 0.1f}) {
        for (float row : {0.3f, 0.5f, 0.7f, 0.4f, 0.6f}) {
            const engine::Vec2 wanted{size.width * column, size.height * row};
            const engine::Vec2 tile = map->FindValidPos(map->GetTilePosFromPixelPos(wanted));
            spots.push_back(map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f}));
        }
    }
    return spots;
}

/// A drag that starts on the list panel below the list, between its two buttons, and is let go
/// over the map point.
bool dragFromPanel(PaibingUILayer& layer, const engine::Vec2& mapPoint) {
    engine::Node* panel = layer.GetListPanel();
    engine::Vec2 to;
    if (!panel || !TouchInjector::MapToScreen(mapPoint, to)) {
        return false;
    }
    const engine::Vec2 from =
        panel->convertToWorldSpace({panel->getContentSize().width / 2, 62});
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(kDragFinger, from);
    for (int i = 1; i <= 4; ++i) {
        input->dispatchTouchMoved(kDragFinger, from + (to - from) * (float(i) / 4.f));
    }
    input->dispatchTouchEnded(kDragFinger, to);
    // True means only that the touches were sent, not that a unit landed.
    return true;
}

}  // namespace

bool TapPlacementNode(PaibingUILayer& layer, TouchInjector& touches, const std::string& name) {
    engine::Node* node = td::FindNode(layer.GetUIRoot(), name);
    if (!node || !td::IsVisible(node)) {
        return false;
    }
    touches.Tap(TouchInjector::CentreOf(*node));
    return true;
}

int PlaceByTouches(PaibingUILayer& layer, TouchInjector& touches,
                   const std::function<void(const std::string&)>& report) {
    const std::vector<engine::Vec2> spots = placeSpots();
    std::size_t next = 0;
    bool dragged = false;  // one drag from the panel (tried again while none lands), the rest taps
    auto placeOne = [&](int id, bool drag) {
        if (next >= spots.size()) {
            return false;
        }
        const int before = layer.GetTotalCount();
        // The point is used up before the outcome is known, so a refused one is not tried again.
        const engine::Vec2 at = spots[next++];
        if (drag) {
            dragFromPanel(layer, at);
        } else {
            touches.TapMap(at);
        }
        if (layer.GetTotalCount() == before) {
            return false;
        }
        report((layer.GetKind() == td::ActorType::Hero ? "hero " : "soldier ") +
               std::to_string(id) + (drag ? " dragged onto the map" : " placed"));
        return true;
    };
    // One call can spend two points: if the drag to point 0 places nothing, the unit is tapped
    // onto point 1, and the next placement drags to point 2.
    auto place = [&](int id) {
        // A drag let go where a saved unit stands grabs nothing and places nothing: the next
        // placement drags again.
        if (!dragged && placeOne(id, true)) {
            dragged = true;
            return true;
        }
        return placeOne(id, false);
    };
    if (TapPlacementNode(layer, touches, "hero_tab")) {
        for (int i = 0; i < int(layer.GetListIds().size()); ++i) {
            // The ids are fetched again on each pass, so the index always fits the current list.
            const int id = layer.GetListIds()[std::size_t(i)];
            if (layer.IsAvailable(id) && tapSlot(layer, touches, i)) {
                place(id);
            }
        }
        TapPlacementNode(layer, touches, "soldier_tab");
    }
    for (int camp = 1; camp <= 6; ++camp) {
        if (!TapPlacementNode(layer, touches, "role" + std::to_string(camp))) {
            continue;
        }
        for (int i = 0; i < int(layer.GetListIds().size()); ++i) {
            const int id = layer.GetListIds()[std::size_t(i)];
            if (!layer.IsAvailable(id) || !tapSlot(layer, touches, i)) {
                continue;
            }
            // The slot is tapped once for up to three units; the first failed placement ends the
            // loop.
            for (int k = 0; k < 3 && place(id); ++k) {
            }
        }
    }
    // Includes units that stood on the map before this call, so start is pressed even when nothing
    // new landed. Read before that tap, so the result does not depend on what start does to the
    // layer.
    const int placed = layer.GetTotalCount();
    if (placed > 0) {
        TapPlacementNode(layer, touches, "Button_start");
    }
    return placed;
}

}  // namespace runner
