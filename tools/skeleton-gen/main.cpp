// skeleton-gen: writes simple stand-in skeletons (tinted boxes with every animation the game
// plays) for the names in a list and for every skeleton the game's tables name, so battles and
// menus play and show something before art exists, and a new table row never lacks its figure.
// Usage: skeleton-gen <list> <resource folder>; the tables are read from the resource folder and
// the skeletons written to its "spine/" folder. The format is described in
// src/engine/skeleton/README.md.

#include "app/utils/CSVLoader.h"
#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

/// Three decimals are plenty, and keep the files small (floats print with all their digits).
double q(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

struct Rgb {
    int r, g, b;
};

/// A colour of its own for each name, so different figures look different.
Rgb colourFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Hue from the hash, fully saturated, bright.
    float hue = (h % 360) / 60.f;
    float x = 1.f - std::abs(std::fmod(hue, 2.f) - 1.f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    auto channel = [](float v) { return static_cast<int>(60 + v * 180); };
    return {channel(r), channel(g), channel(b)};
}

std::string hex(Rgb c, int alpha = 255, float shade = 1.f) {
    char buf[9];
    auto s = [&](int v) { return std::min(255, static_cast<int>(v * shade)); };
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", s(c.r), s(c.g), s(c.b), alpha);
    return buf;
}

class Figure {
public:
    void bone(const std::string& name, const std::string& parent, float x, float y,
              float rotation = 0.f) {
        json b = {{"name", name}};
        if (!parent.empty()) {
            b["parent"] = parent;
        }
        if (q(x) != 0)
            b["x"] = q(x);
        if (q(y) != 0)
            b["y"] = q(y);
        if (rotation != 0.f)
            b["rotation"] = q(rotation);
        m_root["bones"].push_back(b);
    }
    /// A box on `bone` (centre cx, cy in bone space) shown in a slot of the same name.
    /// `region` names a shape of the sheet (kShapeRegions); without one the box is plain.
    void box(const std::string& name, const std::string& bone, float cx, float cy, float w, float h,
             const std::string& colour, bool additive = false, float rotation = 0.f,
             const char* region = nullptr) {
        json a = {{"name", name},  {"x", q(cx)},     {"y", q(cy)},
                  {"width", q(w)}, {"height", q(h)}, {"color", colour}};
        if (rotation != 0.f)
            a["rotation"] = rotation;
        if (region)
            a["region"] = region;
        m_root["attachments"].push_back(a);
        json s = {{"name", name}, {"bone", bone}, {"attachment", name}};
        if (additive)
            s["blend"] = "additive";
        m_root["slots"].push_back(s);
    }
    json& animation(const std::string& name, float duration) {
        json& a = m_root["animations"][name];
        a["duration"] = q(duration);
        return a;
    }
    const json& root() const { return m_root; }

private:
    json m_root = {
        {"bones", json::array()}, {"attachments", json::array()}, {"slots", json::array()}};
};

void rotate(json& anim, const std::string& bone, std::vector<std::pair<float, float>> keys) {
    for (auto [t, v] : keys)
        anim["bones"][bone]["rotate"].push_back({q(t), q(v)});
}
void translate(json& anim, const std::string& bone, std::vector<std::array<float, 3>> keys) {
    for (auto k : keys)
        anim["bones"][bone]["translate"].push_back({q(k[0]), q(k[1]), q(k[2])});
}
void scale(json& anim, const std::string& bone, std::vector<std::array<float, 3>> keys) {
    for (auto k : keys)
        anim["bones"][bone]["scale"].push_back({q(k[0]), q(k[1]), q(k[2])});
}
void colour(json& anim, const std::string& slot, std::vector<std::pair<float, std::string>> keys) {
    for (auto& [t, c] : keys)
        anim["slots"][slot]["color"].push_back({q(t), c});
}
void event(json& anim, float t, const std::string& name) {
    anim["events"].push_back({q(t), name});
}

// ---- unit: a figure facing right, feet at the origin ------------------------------------------
//
// A soldier stands kUnitHeight high in its own space, which the battle halves at the unit's
// table scale 1: one 64 px tile on the field. A silhouette per kind tells a sword from a bow, a
// staff, a gun, a beast and a machine, and the body takes the colour of its side (the player's
// blue, the enemy's red) with an accent of its own. The "hit", "shoot" and effect bones sit on
// the weapon, the hit mark ("bone_beiji") on the body.

constexpr float kUnitHeight = 128.f;

enum class Kind { Sword, Bow, Staff, Gun, Beast, Machine };
enum class Side { Self, Enemy };

struct Look {
    Kind kind = Kind::Sword;
    Side side = Side::Enemy;
    float size = 1.f;  ///< 1 a soldier; heroes and bosses stand taller
};

std::optional<Kind> kindNamed(const std::string& word) {
    static const std::map<std::string, Kind> kKinds{
        {"sword", Kind::Sword}, {"bow", Kind::Bow},     {"staff", Kind::Staff},
        {"gun", Kind::Gun},     {"beast", Kind::Beast}, {"machine", Kind::Machine}};
    auto it = kKinds.find(word);
    return it == kKinds.end() ? std::nullopt : std::optional<Kind>(it->second);
}

/// The kind a table's career gives: 1 fighters carry swords, 2 bows, 3 and 4 staves.
Kind kindOfCareer(const std::string& career) {
    if (career == "2") {
        return Kind::Bow;
    }
    return career == "3" || career == "4" ? Kind::Staff : Kind::Sword;
}

/// The side's body colour, shifted a little by the name so that units of a side differ.
Rgb sideColour(Side side, const std::string& name) {
    const Rgb accent = colourFor(name);
    const Rgb base = side == Side::Self ? Rgb{52, 110, 220} : Rgb{206, 56, 48};
    auto mixed = [](int a, int b) { return (a * 3 + b) / 4; };
    return {mixed(base.r, accent.r), mixed(base.g, accent.g), mixed(base.b, accent.b)};
}

/// The shapes of the sheet every skeleton carries: white, so an attachment's colour tints them.
/// Regions [x, y, w, h] of a 64 x 64 image.
const std::map<std::string, std::array<int, 4>> kShapeRegions{{"round", {0, 0, 32, 32}},
                                                              {"disc", {32, 0, 32, 32}},
                                                              {"tip", {0, 32, 32, 32}},
                                                              {"arc", {32, 32, 32, 32}}};

void unitIdle(Figure& f, const std::string& name, float duration, float k) {
    json& a = f.animation(name, duration);
    translate(a, "torso", {{0, 0, 0}, {duration / 2, 0, 2 * k}, {duration, 0, 0}});
    rotate(a, "arm_l", {{0, 0}, {duration / 2, 4}, {duration, 0}});
    rotate(a, "arm_r", {{0, 0}, {duration / 2, -4}, {duration, 0}});
}

void unitWalk(Figure& f, const std::string& name, float k) {
    json& a = f.animation(name, 0.6f);
    rotate(a, "leg_l", {{0, 25}, {0.3f, -25}, {0.6f, 25}});
    rotate(a, "leg_r", {{0, -25}, {0.3f, 25}, {0.6f, -25}});
    rotate(a, "arm_l", {{0, -20}, {0.3f, 20}, {0.6f, -20}});
    rotate(a, "arm_r", {{0, 20}, {0.3f, -20}, {0.6f, 20}});
    translate(a, "hips",
              {{0, 0, 0}, {0.15f, 0, 4 * k}, {0.3f, 0, 0}, {0.45f, 0, 4 * k}, {0.6f, 0, 0}});
}

/// Raise the weapon arm, strike at `hitAt` ("hit"), recover. A shooter's attacks loose a shot
/// there instead ("shoot"), so its projectile flies rather than the blow landing at once.
void unitStrike(Figure& f, const std::string& name, float duration, float hitAt, float reach,
                const char* eventName = "hit") {
    json& a = f.animation(name, duration);
    rotate(a, "arm_r", {{0, 0}, {hitAt * 0.7f, 90 + reach}, {hitAt, 40}, {duration, 0}});
    rotate(a, "torso", {{0, 0}, {hitAt * 0.7f, 8}, {hitAt, -10}, {duration, 0}});
    event(a, hitAt, eventName);
}

/// Gun animations: aim row 1 (steeply up) to 5 (steeply down) sets the arm's angle.
void unitGun(Figure& f, int row, float k) {
    float aim = 90.f + 30.f - (row - 1) * 15.f;  // offset from the hanging arm
    std::string digit = std::to_string(row);
    json& before = f.animation("BFfire_0" + digit, 0.3f);
    rotate(before, "arm_r", {{0, 0}, {0.3f, aim}});
    json& fire = f.animation("fire_0" + digit, 0.5f);
    rotate(fire, "arm_r", {{0, aim}, {0.2f, aim + 6}, {0.5f, aim}});
    translate(fire, "torso", {{0, 0, 0}, {0.2f, -3 * k, 0}, {0.5f, 0, 0}});
    event(fire, 0.2f, "shoot");  // only gunners fire: their bullets do the hitting
    json& after = f.animation("AFfire_0" + digit, 0.3f);
    rotate(after, "arm_r", {{0, aim}, {0.3f, 0}});
}

void unitFall(Figure& f, const std::string& name, float duration, bool moving, float k) {
    json& a = f.animation(name, duration);
    float end = moving ? duration : 0.f;
    rotate(a, "hips", {{0, moving ? 0.f : 90.f}, {end, 90}});
    translate(a, "hips", {{0, 0, moving ? 0.f : -36.f * k}, {end, 0, -36 * k}});
    for (const json& slot : f.root()["slots"]) {
        colour(a, slot["name"].get<std::string>(),
               {{0, moving ? "ffffffff" : "b0b0b0c0"}, {end, "b0b0b0c0"}});
    }
}

/// The bones every unit has, whatever its kind: the animations move these.
void unitBones(Figure& f, const Look& look) {
    const float k = kUnitHeight / 128.f * look.size;
    f.bone("root", "", 0, 0);
    if (look.kind == Kind::Beast) {
        // On all fours: the body lies along x, the "arms" are the forelegs.
        f.bone("hips", "root", -8 * k, 50 * k);
        f.bone("torso", "hips", 0, 0);
        f.bone("head", "torso", 46 * k, 26 * k);
        f.bone("arm_l", "torso", 26 * k, -4 * k, -90);
        f.bone("arm_r", "torso", 34 * k, -4 * k, -90);
        f.bone("weapon", "head", 22 * k, -8 * k, 0);  // the jaws
        f.bone("leg_l", "hips", -26 * k, -4 * k, -90);
        f.bone("leg_r", "hips", -18 * k, -4 * k, -90);
    } else if (look.kind == Kind::Machine) {
        f.bone("hips", "root", 0, 24 * k);
        f.bone("torso", "hips", 0, 0);
        f.bone("head", "torso", -4 * k, 66 * k);  // the turret
        f.bone("arm_l", "torso", -30 * k, 20 * k, -90);
        f.bone("arm_r", "head", 6 * k, 2 * k, -90);
        f.bone("weapon", "arm_r", 0, 0, 0);  // the cannon, pointing ahead
        f.bone("leg_l", "hips", -20 * k, -6 * k, -90);
        f.bone("leg_r", "hips", 20 * k, -6 * k, -90);
    } else {
        f.bone("hips", "root", 0, 46 * k);
        f.bone("torso", "hips", 0, 2 * k);
        f.bone("head", "torso", 0, 42 * k);
        f.bone("arm_l", "torso", -13 * k, 36 * k, -90);
        f.bone("arm_r", "torso", 13 * k, 36 * k, -90);
        f.bone("weapon", "arm_r", 28 * k, 0, 45);  // held forward and up
        f.bone("leg_l", "hips", -8 * k, 0, -90);
        f.bone("leg_r", "hips", 8 * k, 0, -90);
    }
}

/// Where a blow or a shot leaves the weapon, in the weapon bone's space.
float weaponReach(const Look& look) {
    switch (look.kind) {
        case Kind::Sword:
            return 50;
        case Kind::Bow:
            return 14;
        case Kind::Staff:
            return 62;
        case Kind::Gun:
            return 38;
        case Kind::Beast:
            return 6;
        case Kind::Machine:
            return 52;
    }
    return 40;
}

void unitParts(Figure& f, const Look& look, const std::string& name) {
    const float k = kUnitHeight / 128.f * look.size;
    const Rgb body = sideColour(look.side, name);
    const Rgb accent = colourFor(name);
    const std::string skin = "f0c8a0ff", steel = "c4ccd8ff", helmet = "8c96a8ff", wood = "8a5a30ff",
                      gold = "f0c040ff";
    // Heroes wear a cape; bosses a cape and a crown.
    const bool hero = look.size > 1.05f, boss = look.size > 1.2f;
    auto box = [&](const std::string& n, const std::string& bone, float x, float y, float w,
                   float h, const std::string& colour, const char* region = "round",
                   float rotation = 0.f, bool additive = false) {
        f.box(n, bone, x * k, y * k, w * k, h * k, colour, additive, rotation, region);
    };
    switch (look.kind) {
        case Kind::Beast:
            box("leg_l", "leg_l", 22, 0, 46, 13, hex(body, 255, 0.55f));
            box("leg_r", "leg_r", 22, 0, 46, 13, hex(body, 255, 0.65f));
            box("arm_l", "arm_l", 22, 0, 46, 13, hex(body, 255, 0.6f));
            box("tail", "hips", -46, 16, 36, 12, hex(body, 255, 0.7f), "tip", 60);
            box("torso", "torso", 0, 8, 96, 46, hex(body));
            box("mane", "torso", 30, 14, 36, 44, hex(accent, 255, 0.7f));
            box("arm_r", "arm_r", 22, 0, 46, 13, hex(body, 255, 0.75f));
            box("head", "head", 6, 0, 44, 38, hex(body, 255, 1.15f), "disc");
            box("ear", "head", -4, 22, 14, 18, hex(body, 255, 0.8f), "tip");
            box("weapon", "weapon", 2, -2, 20, 14, "fff4e0ff", "tip", -90);  // fangs
            box("eye", "head", 14, 6, 7, 7, "ffe040ff", "disc");
            break;
        case Kind::Machine:
            box("leg_l", "leg_l", 0, 0, 22, 22, "3a3a40ff", "disc");
            box("leg_r", "leg_r", 0, 0, 22, 22, "3a3a40ff", "disc");
            box("tread", "hips", 0, -6, 76, 14, "4a4a52ff");
            box("torso", "torso", 0, 30, 84, 62, hex(body));
            box("plate", "torso", 0, 34, 60, 18, hex(accent, 255, 0.8f));
            box("arm_l", "arm_l", 8, 0, 16, 10, hex(body, 255, 0.6f));  // an exhaust
            box("head", "head", 0, 10, 48, 36, hex(body, 255, 1.2f), "disc");
            box("arm_r", "arm_r", 4, 0, 10, 12, hex(body, 255, 0.7f));
            box("weapon", "weapon", 0, 26, 10, 52, "5a5a62ff");
            box("muzzle", "weapon", 0, 52, 14, 8, "2a2a2eff");
            break;
        default: {
            box("arm_l", "arm_l", 14, 0, 30, 11, hex(body, 255, 0.6f));
            if (look.kind == Kind::Sword) {
                box("shield", "arm_l", 24, 0, 30, 34, hex(accent, 255, 0.75f), "disc");
                box("shield_boss", "arm_l", 24, 0, 10, 10, steel, "disc");
            }
            if (hero) {
                box("cape", "torso", -8, 14, 34, 58, hex(accent, 255, 0.55f), "round", -8);
            }
            box("leg_l", "leg_l", 23, 0, 46, 13, hex(body, 255, 0.45f));
            box("leg_r", "leg_r", 23, 0, 46, 13, hex(body, 255, 0.55f));
            box("torso", "torso", 0, 21, 36, 44, hex(body));
            box("belt", "torso", 0, 6, 38, 7, hex(accent, 255, 0.6f));
            if (look.kind == Kind::Bow) {
                box("quiver", "torso", -18, 28, 9, 30, wood, "round", -20);
            }
            box("head", "head", 0, 12, 28, 28, skin, "disc");
            box("eye", "head", 7, 14, 5, 5, "202020ff", "disc");
            // Headgear by kind: a helmet, a hood or a pointed hat.
            if (look.kind == Kind::Staff) {
                box("hat", "head", 0, 34, 30, 26, hex(accent, 255, 0.8f), "tip");
            } else if (look.kind == Kind::Bow) {
                box("hood", "head", -4, 20, 30, 18, hex(accent, 255, 0.7f));
            } else if (!boss) {
                box("helmet", "head", 0, 22, 32, 14, helmet);
            }
            if (boss) {
                box("crown", "head", 0, 30, 30, 14, gold, "round");
                box("crown_tip", "head", 0, 40, 14, 12, gold, "tip");
            }
            box("arm_r", "arm_r", 14, 0, 30, 11, hex(body, 255, 0.8f));
            box("hand", "arm_r", 28, 0, 10, 10, skin, "disc");
            if (look.kind == Kind::Sword) {
                box("weapon", "weapon", 0, 26, 8, 46, steel);
                box("guard", "weapon", 0, 3, 18, 5, "b08a30ff");
                box("blade_tip", "weapon", 0, 52, 8, 10, steel, "tip");
            } else if (look.kind == Kind::Bow) {
                box("weapon", "weapon", 0, 10, 14, 58, wood, "arc", -90);
                box("string", "weapon", -5, 10, 1.5f, 56, "f0f0f0ff");
            } else if (look.kind == Kind::Staff) {
                box("weapon", "weapon", 0, 22, 5, 74, wood);
                box("orb", "weapon", 0, 60, 16, 16, hex(accent, 255, 1.4f), "disc", 0, true);
            } else {  // a gun
                box("weapon", "weapon", 0, 18, 9, 44, "4a4a52ff");
                box("stock", "weapon", 3, 0, 12, 14, wood);
            }
            break;
        }
    }
}

/// `skillAnimations`: the animation names the skill table plays besides these; a unit has each
/// (a rush or a run moves, any other strikes) so that whatever skill it is given animates.
json unitFigure(const Look& look, const std::string& name, bool shooter,
                const std::set<std::string>& skillAnimations) {
    const float k = kUnitHeight / 128.f * look.size;
    Figure f;
    unitBones(f, look);
    const float reach = weaponReach(look) * k;
    const bool standing = look.kind != Kind::Beast && look.kind != Kind::Machine;
    f.bone("bone_beiji", "torso", 0, (standing ? 22 : 10) * k);
    f.bone("bone_shoot", "weapon", 0, reach);
    f.bone("bone_buff", "head", 0, 40 * k);
    f.bone("bone_eft", "weapon", 0, reach);
    f.bone("bone_eft1", "weapon", 0, reach * 0.6f);
    f.bone("bone_shou01", "arm_l", 28 * k, 0);
    f.bone("bone_shou02", "arm_r", 28 * k, 0);
    unitParts(f, look, name);

    unitIdle(f, "stand", 1.f, k);
    unitIdle(f, "stand_01", 1.f, k);
    unitWalk(f, "move", k);
    unitWalk(f, "run", k);
    const char* attackEvent = shooter ? "shoot" : "hit";
    unitStrike(f, "attack", 0.8f, 0.45f, 60, attackEvent);
    unitStrike(f, "attack_01", 0.8f, 0.45f, 70, attackEvent);
    unitStrike(f, "skill_01", 1.f, 0.6f, 90);
    unitStrike(f, "skill_11", 1.f, 0.6f, 90);
    unitStrike(f, "skill_12", 0.8f, 0.4f, 80);
    unitStrike(f, "skill_13", 1.f, 0.6f, 90);
    for (int row = 1; row <= 5; ++row) {
        unitGun(f, row, k);
    }
    unitFall(f, "dead", 0.8f, true, k);
    unitFall(f, "dead01", 1.f, false, k);
    json& win = f.animation("win", 1.f);
    rotate(win, "arm_l", {{0, 0}, {0.3f, -150}, {0.7f, -150}, {1, 0}});
    rotate(win, "arm_r", {{0, 0}, {0.3f, 150}, {0.7f, 150}, {1, 0}});
    translate(win, "root", {{0, 0, 0}, {0.4f, 0, 16 * k}, {0.7f, 0, 0}});
    json& land = f.animation("zhuolu_01", 0.5f);
    translate(land, "hips", {{0, 0, 0}, {0.15f, 0, -10 * k}, {0.5f, 0, 0}});
    // Machines take off and fly; carriers and bosses have idles and a change of form of their
    // own.
    for (const char* idle : {"animation", "animation01", "animation02", "feixing_01"}) {
        unitIdle(f, idle, 1.f, k);
    }
    json& takeOff = f.animation("qifei_01", 0.6f);
    translate(takeOff, "root", {{0, 0, 0}, {0.6f, 0, 14 * k}});
    json& change = f.animation("bianxing_02", 0.8f);
    scale(change, "root", {{0, 1, 1}, {0.4f, 1.2f, 0.8f}, {0.8f, 1, 1}});
    for (const std::string& skill : skillAnimations) {
        if (f.root()["animations"].contains(skill)) {
            continue;
        }
        if (skill == "rush" || skill == "run" || skill == "move") {
            unitWalk(f, skill, k);
        } else {
            unitStrike(f, skill, 0.8f, 0.45f, 75);
        }
    }
    return f.root();
}

// ---- building: a block with a tower and a flag ----------------------------------------------

json buildingFigure(const std::string& name, const std::vector<std::string>& idle) {
    Rgb c = colourFor(name);
    Figure f;
    f.bone("root", "", 0, 0);
    f.bone("base", "root", 0, 0);
    f.bone("tower", "base", 0, 34);
    f.bone("flag", "tower", 0, 44);
    f.bone("bone_beiji", "base", 0, 30);
    f.bone("bone_shoot", "tower", 0, 40);
    f.bone("bone_eft", "root", 0, 50);
    for (int i = 1; i <= 7; ++i) {  // where hits land on an enemy base
        f.bone("beiji_0" + std::to_string(i), "base", -36.f + 12.f * (i - 1), 10.f + 6.f * (i % 3));
    }
    f.box("base", "base", 0, 17, 90, 34, hex(c, 255, 0.7f));
    f.box("tower", "tower", 0, 20, 34, 40, hex(c));
    f.box("pole", "flag", 0, 12, 2, 24, "404040ff");
    f.box("cloth", "flag", 8, 19, 14, 10, hex(c, 255, 1.3f));
    for (const std::string& n : idle) {
        json& a = f.animation(n, 1.2f);
        scale(a, "flag", {{0, 1, 1}, {0.6f, 0.8f, 1}, {1.2f, 1, 1}});
        scale(a, "tower", {{0, 1, 1}, {0.6f, 1, 1.03f}, {1.2f, 1, 1}});
    }
    json& attack = f.animation("attack", 0.8f);
    translate(attack, "tower", {{0, 0, 0}, {0.4f, -3, 0}, {0.8f, 0, 0}});
    event(attack, 0.4f, "shoot");
    event(attack, 0.4f, "hit");
    for (const char* fall : {"dead", "fangyuta_02"}) {
        json& dead = f.animation(fall, 0.8f);
        scale(dead, "base", {{0, 1, 1}, {0.8f, 1, 0.35f}});
        for (const char* slot : {"base", "tower", "pole", "cloth"}) {
            colour(dead, slot, {{0, "ffffffff"}, {0.8f, "808080c0"}});
        }
    }
    return f.root();
}

// ---- effect: a faint ring of sparks round a clear middle -------------------------------------
// A stand-in effect plays over what it marks (a button pressed, a bar filled, a card shown), so
// it leaves the middle clear and stays faint: what lies under it can still be read.

json effectFigure(const std::string& name, const std::vector<std::string>& names) {
    Rgb c = colourFor(name);
    Figure f;
    f.bone("root", "", 0, 0);
    f.bone("core", "root", 0, 0);
    for (int i = 0; i < 4; ++i) {
        f.bone("petal" + std::to_string(i), "root", 0, 0, i * 90.f + 45.f);
    }
    f.bone("bone_eft", "root", 0, 0);
    for (int i = 1; i <= 8; ++i) {  // where hits land on a shield
        const float angle = 0.785398f * static_cast<float>(i - 1);
        f.bone("beijing_0" + std::to_string(i), "root", 30.f * std::cos(angle),
               30.f * std::sin(angle));
    }
    for (int i = 0; i < 4; ++i) {
        const float angle = 1.570796f * static_cast<float>(i);
        f.box("spark" + std::to_string(i), "core", 34.f * std::cos(angle), 34.f * std::sin(angle),
              7, 7, hex(c, 110, 1.2f), true, 45, "disc");
    }
    for (int i = 0; i < 4; ++i) {
        std::string p = "petal" + std::to_string(i);
        f.box(p, p, 36, 0, 12, 3, hex(c, 90), true);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        float d = 0.8f + 0.1f * static_cast<float>(i % 3);
        json& a = f.animation(names[i], d);
        scale(a, "core", {{0, 0.8f, 0.8f}, {d / 2, 1.15f, 1.15f}, {d, 0.8f, 0.8f}});
        rotate(a, "root", {{0, 0}, {d, -90}});
        for (int k = 0; k < 4; ++k) {
            std::string p = "petal" + std::to_string(k);
            scale(a, p, {{0, 0.8f, 1}, {d / 2, 1.2f, 1}, {d, 0.8f, 1}});
            colour(a, p, {{0, "ffffffff"}, {d / 2, "ffffff60"}, {d, "ffffffff"}});
        }
    }
    return f.root();
}

// ---- prop: a map decoration of a recognisable shape, its foot at the origin -------------------

/// The shapes a prop can take, each drawn from a few boxes with a gentle loop of its own in
/// every animation it names; nothing for an unknown shape.
std::optional<json> propFigure(const std::string& shape, const std::string& path,
                               const std::vector<std::string>& names) {
    Figure f;
    f.bone("root", "", 0, 0);
    f.bone("body", "root", 0, 0);
    f.bone("top", "body", 0, 0);
    // The loop of each shape: what moves, and how.
    std::function<void(json&, float)> loop;
    if (shape == "tree") {
        f.bone("crown", "top", 0, 34);
        f.box("trunk", "body", 0, 17, 10, 34, "7a5230ff");
        f.box("crown_back", "crown", 0, 18, 58, 40, "2f6b2aff");
        f.box("crown", "crown", -4, 24, 44, 34, "3f8a34ff");
        f.box("crown_top", "crown", 2, 44, 28, 22, "55a443ff");
        loop = [](json& a, float d) { rotate(a, "crown", {{0, 0}, {d / 2, 3}, {d, 0}}); };
    } else if (shape == "bush") {
        f.box("leaves_back", "top", -8, 12, 40, 24, "2f6b2aff");
        f.box("leaves", "top", 8, 10, 34, 20, "4a9a3bff");
        f.box("berries", "top", 10, 16, 5, 5, "c8403aff");
        loop = [](json& a, float d) {
            scale(a, "top", {{0, 1, 1}, {d / 2, 1.04f, 0.96f}, {d, 1, 1}});
        };
    } else if (shape == "stones") {
        f.box("stone_big", "body", -6, 12, 34, 24, "8a8a86ff", false, 8);
        f.box("stone_small", "body", 18, 7, 18, 14, "a3a39eff", false, -12);
        f.box("stone_flat", "body", -22, 4, 20, 8, "777773ff");
        loop = [](json&, float) {};
    } else if (shape == "banner") {
        f.bone("cloth", "top", 2, 70);
        f.box("pole", "body", 0, 40, 4, 80, "5a4028ff");
        f.box("cloth", "cloth", 16, -12, 30, 22, "c03a32ff");
        f.box("badge", "cloth", 16, -12, 10, 10, "e8c04aff", false, 45);
        loop = [](json& a, float d) {
            scale(a, "cloth", {{0, 1, 1}, {d / 2, 0.82f, 1.05f}, {d, 1, 1}});
        };
    } else if (shape == "fire") {
        f.bone("flame", "top", 0, 10);
        f.box("log_a", "body", 0, 5, 34, 7, "6b4424ff", false, 18);
        f.box("log_b", "body", 0, 5, 34, 7, "5a381dff", false, -18);
        f.box("flame", "flame", 0, 8, 18, 18, "f08a24ee", true, 45);
        f.box("flame_core", "flame", 0, 6, 9, 9, "ffe066ff", true, 45);
        loop = [](json& a, float d) {
            scale(a, "flame",
                  {{0, 1, 1}, {d / 3, 0.8f, 1.25f}, {2 * d / 3, 1.15f, 0.9f}, {d, 1, 1}});
            colour(a, "flame", {{0, "ffffffff"}, {d / 2, "ffffffb0"}, {d, "ffffffff"}});
        };
    } else if (shape == "glow") {
        f.bone("halo", "top", 0, 10);
        f.box("halo", "halo", 0, 0, 36, 36, "4aa8e870", false, 45);
        f.box("halo_core", "halo", 0, 0, 14, 14, "3f9fff60", true);
        loop = [](json& a, float d) {
            scale(a, "halo", {{0, 0.8f, 0.8f}, {d / 2, 1.2f, 1.2f}, {d, 0.8f, 0.8f}});
            rotate(a, "halo", {{0, 0}, {d, 90}});
        };
    } else if (shape == "tab") {
        // A soft light behind a menu tab, as wide as the tab and faint, so its caption stays
        // readable over it.
        f.box("light", "top", 0, 0, 150, 56, "6fc8ff40");
        loop = [](json& a, float d) {
            colour(a, "light", {{0, "ffffffff"}, {d / 2, "ffffff90"}, {d, "ffffffff"}});
        };
    } else if (shape == "wreck") {
        f.box("bed", "body", 0, 14, 56, 14, "6e4a2cff", false, -9);
        f.box("plank", "body", 20, 26, 30, 6, "8a6038ff", false, 28);
        f.box("wheel", "body", -18, 9, 18, 18, "3d3d3dff", false, 45);
        f.box("wheel_hub", "body", -18, 9, 6, 6, "9a9a9aff");
        loop = [](json&, float) {};
    } else if (shape == "hut") {
        f.box("walls", "body", 0, 18, 56, 36, "b08454ff");
        f.box("door", "body", 8, 11, 12, 22, "5a3a20ff");
        f.box("roof", "top", 0, 46, 48, 48, "8c3b2aff", false, 45);
        f.box("chimney_smoke", "top", 18, 78, 10, 10, "d0d0d080", true);
        loop = [](json& a, float d) {
            translate(a, "top", {{0, 0, 0}, {d / 2, 0, 1}, {d, 0, 0}});
        };
    } else if (shape == "finger") {
        // A pointing hand whose fingertip is the origin: the guide's pointer on a target.
        f.box("finger_edge", "top", 12, 30, 20, 56, "5a3a20ff", false, -20);
        f.box("finger", "top", 12, 30, 14, 50, "f2c9a0ff", false, -20);
        f.box("hand_edge", "top", 32, 66, 46, 42, "5a3a20ff", false, -20);
        f.box("hand", "top", 32, 66, 40, 36, "f2c9a0ff", false, -20);
        f.box("cuff", "top", 42, 92, 44, 14, "3c8ee0ff", false, -20);
        loop = [](json& a, float d) {
            translate(a, "top", {{0, 0, 0}, {d / 2, 8, 12}, {d, 0, 0}});
        };
    } else if (shape == "fill") {
        // The fill of a progress bar: 85 x 20 from the origin to the right and up, in the
        // colour its name gives (huang gold, fen pink, zi purple, lv green, bai white), with a
        // lighter streak that runs along it.
        static const std::pair<const char*, const char*> kFills[] = {
            {"huang", "e8b830ff"}, {"fen", "e87fb0ff"}, {"zi", "9b59d0ff"},
            {"lv", "4cae3cff"},    {"bai", "e0e0e0ff"}};
        std::string colour = hex(colourFor(path));
        for (const auto& [word, rgba] : kFills) {
            if (path.find(word) != std::string::npos) {
                colour = rgba;
                break;
            }
        }
        f.bone("streak", "body", 10, 10);
        f.box("fill", "body", 42.5f, 10, 85, 20, colour);
        f.box("streak", "streak", 0, 3, 14, 6, "ffffff50", true);
        loop = [](json& a, float d) {
            translate(a, "streak", {{0, 0, 0}, {d, 64, 0}});
        };
    } else if (shape == "lighthouse") {
        f.bone("lamp", "top", 0, 96);
        f.box("tower", "body", 0, 44, 26, 88, "e8e2d4ff");
        f.box("stripe", "body", 0, 44, 26, 14, "c03a32ff");
        f.box("lamp", "lamp", 0, 0, 16, 16, "ffe066ff", true);
        loop = [](json& a, float d) {
            colour(a, "lamp", {{0, "ffffffff"}, {d / 2, "ffffff40"}, {d, "ffffffff"}});
        };
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float d = 2.f + 0.2f * static_cast<float>(i % 3);
        loop(f.animation(names[i], d), d);
    }
    return f.root();
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    return bool(out);
}

using Row = std::map<std::string, std::string>;
using Table = CSVLoader::TextTable;

/// Nothing when the file cannot be read.
std::optional<Table> readTable(const std::filesystem::path& file) {
    return CSVLoader::readTextTable(file.string());
}

/// The normal attacks (type 0) of Config/skill.csv, each with whether it shoots (has a track
/// effect, the projectile that carries its blow).
std::map<std::string, bool> normalAttacks(const std::filesystem::path& resources) {
    std::map<std::string, bool> attacks;
    for (Row& row : readTable(resources / "Config/skill.csv").value_or(Table{}).rows) {
        if (row["type"] == "0") {
            attacks[row["id"]] = !row["track_effect"].empty() && row["track_effect"] != "0";
        }
    }
    return attacks;
}

/// Every animation name of the skill table's `skill_name` cells: names joined by "#",
/// the steps of a sequence by ";".
std::set<std::string> skillAnimationNames(const std::filesystem::path& resources) {
    std::set<std::string> names;
    for (Row& row : readTable(resources / "Config/skill.csv").value_or(Table{}).rows) {
        std::istringstream cell(row["skill_name"]);
        for (std::string part; std::getline(cell, part, '#');) {
            std::istringstream pieces(part);
            for (std::string name; std::getline(pieces, name, ';');) {
                if (!name.empty() && name != "0") {
                    names.insert(name);
                }
            }
        }
    }
    return names;
}

/// Whether a unit with this skill list (ids joined by "#") shoots: its normal attack, the first
/// normal attack of the list, does.
bool shoots(const std::string& skills, const std::map<std::string, bool>& attacks) {
    std::istringstream list(skills);
    for (std::string id; std::getline(list, id, '#');) {
        if (auto found = attacks.find(id); found != attacks.end()) {
            return found->second;
        }
    }
    return false;
}

/// The white shapes of kShapeRegions, with smooth edges.
engine::Image shapeSheet() {
    engine::Image sheet(64, 64);
    auto paint = [&](const std::array<int, 4>& r, const std::function<bool(float, float)>& in) {
        constexpr int kSamples = 4;
        for (int y = 0; y < r[3]; ++y) {
            for (int x = 0; x < r[2]; ++x) {
                int hits = 0;
                for (int s = 0; s < kSamples * kSamples; ++s) {
                    const float u = (x + (s % kSamples + 0.5f) / kSamples) / r[2];
                    const float v = (y + (s / kSamples + 0.5f) / kSamples) / r[3];
                    hits += in(u, v) ? 1 : 0;
                }
                if (hits > 0) {
                    sheet.setPixel(r[0] + x, r[1] + y,
                                   {255, 255, 255, uint8_t(255 * hits / (kSamples * kSamples))});
                }
            }
        }
    };
    paint(kShapeRegions.at("round"), [](float u, float v) {
        const float dx = std::max(0.f, std::abs(u - 0.5f) - 0.22f);
        const float dy = std::max(0.f, std::abs(v - 0.5f) - 0.22f);
        return u > 0.02f && u < 0.98f && v > 0.02f && v < 0.98f && dx * dx + dy * dy < 0.078f;
    });
    paint(kShapeRegions.at("disc"), [](float u, float v) {
        return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.235f;
    });
    paint(kShapeRegions.at("tip"), [](float u, float v) {  // pointing up (v runs down)
        return v > 0.03f && std::abs(u - 0.5f) < 0.48f * v;
    });
    paint(kShapeRegions.at("arc"), [](float u, float v) {  // a bow bent to the right
        const float d = std::sqrt((u - 0.05f) * (u - 0.05f) + (v - 0.5f) * (v - 0.5f));
        return u > 0.05f && d > 0.36f && d < 0.5f;
    });
    return sheet;
}

/// Options of a list line: side=self|enemy, size=FACTOR, kind=KIND, into=FOLDER.
struct Options {
    std::optional<Side> side;
    std::optional<float> size;
    std::optional<Kind> kind;
    std::string into;  ///< writes the skeletons of a table below this folder instead
};

/// Splits `key=value` words off `words` into options; an error text for a bad one.
std::optional<std::string> takeOptions(std::vector<std::string>& words, Options& options) {
    std::vector<std::string> rest;
    for (const std::string& w : words) {
        const std::size_t eq = w.find('=');
        if (eq == std::string::npos) {
            rest.push_back(w);
            continue;
        }
        const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "side" && (value == "self" || value == "enemy")) {
            options.side = value == "self" ? Side::Self : Side::Enemy;
        } else if (key == "size" && std::atof(value.c_str()) > 0.2f) {
            options.size = float(std::atof(value.c_str()));
        } else if (key == "kind" && kindNamed(value)) {
            options.kind = kindNamed(value);
        } else if (key == "into" && !value.empty()) {
            options.into = value;
        } else {
            return "bad option \"" + w + "\"";
        }
    }
    words = rest;
    return std::nullopt;
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skeleton-gen <list> <resource folder>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "skeleton-gen: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::filesystem::path resources = argv[2];
    const std::filesystem::path out = resources / "spine";
    // Every skeleton carries the same sheet of white shapes under its own name (the loading
    // scene preloads a figure's sheet by the figure's name); the boxes tint them.
    json regions = json::object();
    for (const auto& [name, r] : kShapeRegions) {
        regions[name] = {r[0], r[1], r[2], r[3]};
    }
    const engine::Image sheet = shapeSheet();
    const std::map<std::string, bool> attacks = normalAttacks(resources);
    const std::set<std::string> skillAnimations = skillAnimationNames(resources);
    std::map<std::string, Kind> kinds;  // from the "kind" lines
    std::set<std::string> written;
    auto write = [&](const std::string& figure, const std::string& path,
                     const std::vector<std::string>& extra, bool shooter,
                     const Look& look) -> std::optional<std::string> {
        if (!written.insert(path).second) {
            return std::nullopt;  // the first line naming a skeleton decides its figure
        }
        json skeleton;
        if (figure == "unit" || figure == "shooter") {
            // Units have every battle animation already.
            skeleton = unitFigure(look, path, shooter || figure == "shooter", skillAnimations);
        } else if (figure == "building") {
            std::vector<std::string> idle = {"dabenying_01", "animation", "stand", "caiji_01",
                                             "caiji_02",     "bingying_01", "fangyuta_01"};
            idle.insert(idle.end(), extra.begin(), extra.end());
            skeleton = buildingFigure(path, idle);
        } else if (figure == "effect") {
            std::vector<std::string> names = {"animation",    "animation01",  "animation_01",
                                              "animation_02", "animation_03", "animation_04",
                                              "caiji_01",     "caiji_02"};
            names.insert(names.end(), extra.begin(), extra.end());
            skeleton = effectFigure(path, names);
        } else if (figure == "prop") {
            // prop <path> <shape> [animations]: the shape is the first word after the path.
            if (extra.empty()) {
                return "prop \"" + path + "\" names no shape";
            }
            std::vector<std::string> names = {"animation", "animation01", "animation_01",
                                              "animation_02"};
            names.insert(names.end(), extra.begin() + 1, extra.end());
            std::optional<json> figureJson = propFigure(extra.front(), path, names);
            if (!figureJson) {
                return "unknown prop shape \"" + extra.front() + "\"";
            }
            skeleton = *figureJson;
        } else {
            return "unknown figure \"" + figure + "\"";
        }
        const json atlas = {{"image", fileNameOf(path) + ".png"}, {"regions", regions}};
        if (path.empty() || path.find('.') != std::string::npos ||
            !writeFile(out / (path + ".json"), skeleton.dump()) ||
            !writeFile(out / (path + ".atlas"), atlas.dump()) ||
            !sheet.savePng((out / (path + ".png")).string())) {
            return "cannot write \"" + path + "\"";
        }
        return std::nullopt;
    };
    std::string line;
    for (int lineNo = 1; std::getline(list, line); ++lineNo) {
        std::istringstream words(line);
        std::string figure;
        if (!(words >> figure) || figure[0] == '#') {
            continue;
        }
        std::vector<std::string> rest;
        for (std::string w; words >> w;) {
            rest.push_back(w);
        }
        Options options;
        std::optional<std::string> error = takeOptions(rest, options);
        if (!error && figure == "kind") {
            // kind KIND PATH...: the silhouette of these units, wherever they are named.
            const std::optional<Kind> kind = rest.empty() ? std::nullopt : kindNamed(rest[0]);
            if (!kind) {
                error = "kind wants KIND PATH...";
            }
            for (std::size_t i = 1; !error && i < rest.size(); ++i) {
                kinds[rest[i]] = *kind;
            }
        } else if (!error && figure == "from") {
            // from <figure> <table> <column>...: one skeleton per cell of those columns. A unit
            // of a table with skills shoots when its normal attack does; its kind follows its
            // career, a boss (monster type 1) stands a quarter taller.
            std::optional<Table> table;
            if (rest.size() >= 3) {
                table = readTable(resources / rest[1]);
            }
            const std::vector<std::string> columns(
                rest.begin() + std::min<std::ptrdiff_t>(2, std::ssize(rest)), rest.end());
            for (const std::string& column : columns) {
                if (table && std::find(table->columns.begin(), table->columns.end(), column) ==
                                 table->columns.end()) {
                    table.reset();
                }
            }
            if (!table) {
                error = "cannot read the columns of \"" + (rest.size() > 1 ? rest[1] : "") + "\"";
            }
            for (std::size_t i = 0; !error && i < table->rows.size(); ++i) {
                Row& row = table->rows[i];
                const bool shooter = rest[0] == "unit" && shoots(row["skill"], attacks);
                for (std::size_t c = 0; !error && c < columns.size(); ++c) {
                    const std::string& cell = row[columns[c]];
                    if (cell.empty()) {
                        continue;
                    }
                    const std::string path =
                        options.into.empty() ? cell : options.into + "/" + fileNameOf(cell);
                    Look look;
                    look.side = options.side.value_or(Side::Enemy);
                    auto named = kinds.find(cell);
                    look.kind = options.kind.value_or(
                        named != kinds.end() ? named->second : kindOfCareer(row["career"]));
                    look.size =
                        options.size.value_or(1.f) * (row["monster_type"] == "1" ? 1.25f : 1.f);
                    error = write(rest[0], path, {}, shooter, look);
                }
            }
        } else if (!error) {
            Look look;
            look.side = options.side.value_or(Side::Enemy);
            if (!rest.empty()) {
                auto named = kinds.find(rest[0]);
                look.kind =
                    options.kind.value_or(named != kinds.end() ? named->second : Kind::Sword);
            }
            look.size = options.size.value_or(1.f);
            error = rest.empty()
                        ? std::optional<std::string>("no path")
                        : write(figure, rest[0], {rest.begin() + 1, rest.end()}, false, look);
        }
        if (error) {
            std::cerr << argv[1] << ":" << lineNo << ": " << *error << "\n";
            return 1;
        }
    }
    std::cout << "skeleton-gen: wrote " << written.size() << " skeletons to " << out.string()
              << "\n";
    return 0;
}
