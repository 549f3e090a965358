// The effect tables: every visual object of a battle is made from one entry, found by its id.
// EffectConfig holds the ids up to 2000 (skill effects 1..1000, state and buff effects
// 1001..2000), EffectConfig2 the ids above (scene effects). They ship as the data files
// Config/EffectConfig.json and Config/EffectConfig2.json (format: res/Config/EffectConfig.md),
// read on the first lookup; GetEffectConfig hands out private copies, so nothing ever changes
// the tables.
#pragma once

#include "app/utils/constants/ScriptEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace td {
/// Depth kind of an effect (entry key "zType"). A negative value is the z-order under its unit
/// at which a kept buff effect is attached again when a hexed unit turns back.
enum class ZType : int { Top = 0, Bottom = 1, Y = 2 };
/// Where a particle effect keeps its particles (entry key "posType").
enum class ParticlePositionType : int { Grouped = 0, Relative = 1 };
}  // namespace td

/// One companion effect of an entry, created with it and moved with it.
struct MemberInfo {
    int id = 0;
    int count = 1;  ///< copies
    double x = 0;   ///< offset from the owner; ignored with posRange
    double y = 0;
    /// Each copy gets its own random offset within (w, h); both at least 1.
    std::optional<std::pair<int, int>> posRange;
    int zorder = 0;         ///< relative to the owner
    bool noPos = false;     ///< stays where it was placed
    bool noRotate = false;  ///< keeps its own rotation
    /// Seconds between the owner's exit and the member's removal; none: removed with the owner.
    std::optional<double> delayRemove;
};

/// One attribute of an entry's chain. The common keys are parsed; `keys` keeps the whole entry
/// as written, for the keys of its type.
struct AttributeInfo {
    int type = 0;         ///< an AttributeType value; one without a class builds nothing
    double timeNext = 0;  ///< 0: the next starts at once; > 0: after that time; -1: when over
    int tag = 0;
    engine::Value keys;

    const engine::Value& Get(std::string_view key) const;
    std::optional<double> Number(std::string_view key) const;
    std::optional<std::string> Text(std::string_view key) const;
    /// True only when the key holds the flag true.
    bool IsTrue(std::string_view key) const;
    /// A pair written [x, y] (or {"x": .., "y": ..}).
    std::optional<engine::Vec2> Point(std::string_view key) const;
    /// The point of the keys x and y, when both are given.
    std::optional<engine::Vec2> Pos() const;
};

/// Scale applied once at creation: a number scales both axes, a pair each axis.
struct EffectScale {
    float x = 1;
    float y = 1;
    bool uniform = true;
};

struct EffectInfo {
    int id = 0;
    td::EffectType type = td::EffectType::Skeleton;
    std::optional<std::string> name;  ///< a designer's label
    std::string file;                 ///< resource path without extension
    bool overRemove = false;          ///< flags itself for removal once its chain is over
    EffectScale scale;
    td::ZType zType = td::ZType::Top;
    std::optional<std::string> bone;       ///< where it goes on a unit
    std::optional<engine::Color3B> color;  ///< tint of the unit that carries it
    std::optional<double> actorScale;      ///< scale factor of the unit that carries it
    std::optional<engine::Vec2> anchor;    ///< of an image
    td::ParticlePositionType posType = td::ParticlePositionType::Relative;
    std::vector<MemberInfo> members;
    std::vector<AttributeInfo> attrs;
};

/// A private copy of the entry `id` (ids above 2000 from EffectConfig2, all others from
/// EffectConfig), or none when the id has no entry.
std::optional<EffectInfo> GetEffectConfig(int id);

namespace EffectConfig {

/// Ids above this one live in the second table.
inline constexpr int kLastOfFirstTable = 2000;
inline constexpr const char* kFile = "Config/EffectConfig.json";
inline constexpr const char* kFile2 = "Config/EffectConfig2.json";

using Table = std::map<int, EffectInfo>;

/// The entries of one table's text. A bad entry is skipped with one message in `errors` that
/// names the source, the entry and the field; a text that is no JSON list gives no entries and
/// one message with its line and column.
Table Read(std::string_view text, std::string_view source, bool secondTable,
           std::vector<std::string>& errors);

/// Refuses the entries that the readers could not walk: members that lead back to an entry
/// that contains them, and chains of NewEffect ids that the preloading walk would follow for
/// ever (an entry may name itself or the entry that named it). Each refused entry is taken out
/// of its table with one message.
void Validate(Table& first, Table& second, std::vector<std::string>& errors);

/// Reads and validates the shipped files now (the first lookup does it otherwise), each problem
/// logged as an error. False when a file is missing or unreadable.
bool Load();
/// Replaces the tables with the entries of two texts (tests and tools); returns the messages.
/// Without `validate` the walks are not checked (for testing the readers' own guards).
std::vector<std::string> Use(std::string_view first, std::string_view second,
                             bool validate = true);
/// Forgets the tables; the next lookup reads the shipped files again.
void Reset();

}  // namespace EffectConfig
