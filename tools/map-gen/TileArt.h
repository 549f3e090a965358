// The chapter tileset: where each kind of tile sits in the sheet, and the painting of the sheet
// (grass, dirt lanes, water with its shore, rock, forest floor and canopy, bridges, and the
// markers of the hidden road layer).
#pragma once

#include "engine/render/Image.h"

namespace mapgen {

/// Local tile ids in the sheet. Terrain that joins its neighbours comes in 16 shapes, one per
/// neighbour mask: +1 the north neighbour is of the same kind, +2 east, +4 south, +8 west.
namespace tile {
constexpr int kSize = 64;     ///< pixels
constexpr int kColumns = 8;
constexpr int kGrass = 0;     ///< 4 variants: tufts, tufts, flowers, clover
constexpr int kDirt = 4;      ///< + mask
constexpr int kWater = 20;    ///< + mask
constexpr int kRock = 36;     ///< + mask
constexpr int kForest = 52;   ///< 2 variants of forest floor
/// Bridge decks: + 1 a rail on the north (or west) side, + 2 on the south (or east) side;
/// + 4 for a deck walked north-south.
constexpr int kBridge = 54;
constexpr int kCanopy = 62;   ///< + mask; the tree crowns of the shade layer
constexpr int kWall = 78;     ///< road layer: road type 1
constexpr int kGate = 79;     ///< road layer: road type 5, a bridge closed until opened
constexpr int kCount = 80;
}  // namespace tile

constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

/// The whole sheet, kColumns tiles wide.
engine::Image paintTileset();

}  // namespace mapgen
