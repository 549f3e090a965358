// The placement and tutorial-HUD tests' world: the HUD tests' lane (which also holds the
// training map and map 1000, and heroes of whole hundreds 1100 to 1400 at 5 force each), the
// player owning heroes 1100 to 1300 and soldiers 101 and 102, and a friend duel against an
// empty rival whose placement layer the tests drive, with the arena's guide out of the way.
#pragma once

#include "HudFixture.h"

#include "app/info/RequestSender.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/scenes/BattleModeScenes.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace hudtest {

class RecordingSender : public RequestSender {
public:
    void Send(td::RequestID msgType, const engine::Value&, bool) override { sent.push_back(msgType); }
    bool Holds(td::RequestID id) const {
        return std::find(sent.begin(), sent.end(), id) != sent.end();
    }
    std::vector<td::RequestID> sent;
};

class PlacementTest : public HudTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A friend duel with the saved formation; `force`, when given, is the force left before
    /// the saved formation is placed. Returns the placement layer after its first 0.2 s.
    PaibingUILayer* enterDuel(std::vector<FormationItem> heroes = {},
                              std::vector<FormationItem> soldiers = {},
                              std::optional<double> force = std::nullopt);
    /// Chooses list entry `index` with a click on its slot.
    void choose(PaibingUILayer& layer, int index);
    /// The screen point of a map point.
    engine::Vec2 screenOf(const engine::Vec2& mapPoint) const;
    /// The middle of the first tile (from the lower left of the map's west half, clear of the
    /// screen's corners) that is or is not walkable, after `skip` such tiles.
    engine::Vec2 tilePoint(bool walkable, int skip = 0) const;

    BattlePVPScene* scene = nullptr;
    RecordingSender sender;
};

}  // namespace hudtest
