/*
 * Computes the results of combat and growth from plain numbers and from the neighbours held in one
 * shared FormulaLinks. An attack runs in two steps: CreateActorParams freezes the attacker's
 * values, then HurtEnemy rolls against the target, takes the damage from AttackFormula and applies
 * it. Buffs are looked up by actor tag and told when they took effect, so computing damage has
 * side effects. The growth curves and unlock rules depend on their arguments alone.
 */
#include "app/utils/FunctionUtils.h"

#include "app/utils/MathUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// The buffs of `type` on the actor with `tag`; none when the buff system does not exist yet.
std::vector<BuffEffect*> buffsOf(int tag, BuffType type) {
    BuffLookup* buffs = GetFormulaLinks().buffs;
    if (!buffs) {
        return {};
    }
    // Both the map and the returned list are copies, so an OnWork that changes the registry can't
    // upset a caller's loop. The buffs themselves are borrowed pointers.
    BuffsByType all = buffs->GetBuffByTag(tag);
    auto found = all.find(type);
    return found == all.end() ? std::vector<BuffEffect*>() : found->second;
}

bool isUnit(ActorType type) {
    return type == ActorType::Hero || type == ActorType::Monster || type == ActorType::Soldier;
}

void showWord(const std::string& kind, Damageable& actor) {
    if (const auto& show = GetFormulaLinks().showBattleWord) {
        show(kind, actor);
    }
}

// The floor falls on the whole sum, so fractions of base and growth add up first: base 100, rate
// 7.5, level 4 gives 122.5, hence 122. Level 1 gives the base rounded down.
double grow(int level, double base, double rate) {
    return std::floor(base + (level - 1) * rate);
}

}  // namespace

FormulaLinks& GetFormulaLinks() {
    // Built at the first call, so an owner can register at any time, even during static
    // initialisation.
    static FormulaLinks links;
    return links;
}

ActorParams CreateActorParams(const Damageable& actor) {
    ActorParams params;
    params.atk = actor.GetAttackValue();
    params.hit = actor.GetHitRate();
    params.crit = actor.GetCritRate();
    params.type = actor.GetType();
    params.career = actor.GetCareerType();
    params.group = actor.GetGroupType();
    params.id = actor.GetDataId();
    params.tag = actor.getTag();
    const BuffType busters[3] = {BuffType::SaberBuster, BuffType::ArcherBuster,
                                 BuffType::CasterBuster};
    for (int i = 0; i < 3; ++i) {
        for (BuffEffect* buff : buffsOf(params.tag, busters[i])) {
            double value = buff->GetValue();
            // Buffs of one kind multiply instead of adding: two of +20 give 1.44.
            params.buster[i] *= 1 + value / 100;
            if (value < 0) {
                buff->OnWork();  // a damage reduction has done its work
            }
        }
    }
    return params;
}

double AttackFormula(const ActorParams& params, Damageable& target, double ratio, double fixed) {
    double defense = target.GetDefense();
    // Defence has diminishing returns: 50 lets 75% through, 150 lets half through. Attack 100
    // against defence 50 at ratio 200 gives 150.
    double base = params.atk * (1 - defense / (150 + defense)) * (ratio / 100);

    // The target's hurt factors against attackers of each career; a buff works only against
    // the career it names.
    const BuffType hurtTypes[3] = {BuffType::SaberHurtVary, BuffType::ArcherHurtVary,
                                   BuffType::CasterHurtVary};
    const CareerType careers[3] = {CareerType::Saber, CareerType::Archer, CareerType::Caster};
    double hurt[3] = {1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        for (BuffEffect* buff : buffsOf(target.getTag(), hurtTypes[i])) {
            hurt[i] *= 1 + buff->GetValue() / 100;
            if (params.career == careers[i]) {
                buff->OnWork();
            }
        }
    }

    double factor = 1;
    // Unlike the career factors, these count for attackers of every type, buildings included.
    for (BuffEffect* buff : buffsOf(target.getTag(), BuffType::HurtVary_P)) {
        factor *= 1 + buff->GetValue() / 100;
        buff->OnWork();
    }

    // With a building on either side, career, hurt and buster factors are left out. The same holds
    // for a target outside the three careers, whose column stays -1.
    if (isUnit(params.type) && isUnit(target.GetType())) {
        int column = -1;
        switch (target.GetCareerType()) {
            case CareerType::Saber:
                column = 0;
                break;
            case CareerType::Archer:
                column = 1;
                break;
            case CareerType::Caster:
                column = 2;
                break;
            default:
                break;
        }
        if (column >= 0) {
            // The career triangle: Saber beats Archer, Archer beats Caster, Caster beats Saber.
            static const double triangle[3][3] = {
                {1, 1.5, 0.5},  // Saber attacker
                {0.5, 1, 1.5},  // Archer attacker
                {1.5, 0.5, 1},  // Caster attacker
            };
            int row = -1;
            switch (params.career) {
                case CareerType::Saber:
                    row = 0;
                    break;
                case CareerType::Archer:
                    row = 1;
                    break;
                case CareerType::Caster:
                    row = 2;
                    break;
                default:
                    break;
            }
            // Any other attacker career takes the Caster hurt factor and no triangle bonus.
            double h = row >= 0 ? hurt[row] : hurt[2];
            // The row is the attacker's career, the column the target's. A Saber hitting an Archer
            // with hurt factor 0.9 and buster 1.2 gets 1.5 * 0.9 * 1.2 = 1.62.
            double bonus = row >= 0 ? triangle[row][column] : 1;
            factor *= bonus * h * params.buster[column];
        }
    }
    // The fixed part is added last, so neither defence nor any factor changes it.
    return base * factor + fixed;
}

bool HurtEnemy(const ActorParams* params, Damageable* target, double ratio, double fixed,
               bool mustHit) {
    if (!params) {
        return false;
    }
    ActorLookup* actors = GetFormulaLinks().actors;
    // May be null when the attacker has left the map: the hit still lands from the snapshot, but
    // nobody is told of a kill.
    Damageable* attacker = actors ? actors->FindActorByTag(params->tag) : nullptr;
    if (!target || target->IsDead()) {
        return false;
    }
    double chance = std::clamp(params->hit - target->GetDodgeRate(params->career), 0.0, 100.0);
    // A roll of 0 can't exceed any chance, so mustHit lands even at chance 0. Otherwise hit 90
    // against dodge 15 leaves 75, and rolls up to 75 hit.
    int roll = (mustHit || chance >= 100) ? 0 : RandomInt(1, 100);
    if (roll > chance) {
        showWord("miss", *target);
        return false;
    }
    double loss = AttackFormula(*params, *target, ratio, fixed);
    if (RandomInt(1, 100) <= params->crit) {
        loss *= 2;  // the fixed part is doubled too
        showWord("crit", *target);
    }
    // Read before the change, so that reporting the kill asks nothing of a target that has just
    // died.
    int targetTag = target->getTag();
    HpChange change = target->ChangeHp(-loss, false, attacker);
    if (change.IsNewDeath() && attacker) {
        attacker->OnKillEnemy(targetTag);
    }
    return true;
}

int GunActorAzimuth(const Damageable& shooter, const Damageable* target) {
    if (!target || target->GetType() == ActorType::Home) {
        return 3;
    }
    // The bone position is relative to the target, so adding the target's map position makes it
    // comparable with the shooter's.
    engine::Vec2 aim = target->getPosition() + target->FindBonePos("bone_beiji");
    engine::Vec2 from = shooter.getPosition();
    from.y += shooter.GetContentSize().height / 3;
    // Counter-clockwise from the right with y up, in [-90, 270); d: 0 up, 90 level, 180 down.
    double angle = -GetAzimuth(from, aim);
    double d = std::abs(angle - 90);
    // Each sector spans 36 degrees and includes its upper edge: 36 gives 1, 90 gives 3, 180 gives
    // 5. Exactly 0 would round to 0, hence its own case. Left and right mirror each other, since d
    // drops the sign.
    int sector = d == 0 ? 1 : static_cast<int>(std::ceil(d / 36));
    sector = std::clamp(sector, 1, 5);
    double dx = aim.x - from.x;
    double dy = aim.y - from.y;
    // Compares squared distances, so 10000 means within 100 map points.
    if (sector == 1 && dx * dx + dy * dy <= 10000 && target->GetContentSize().height <= 150) {
        sector = 2;  // a short target close by is not shot straight up
    }
    return sector;
}

engine::Vec2 GetValidPos(TileMapView& map, const std::vector<engine::Value>& roadTypes,
                         const engine::Vec2& point) {
    engine::Vec2 tile = map.GetTilePosFromPixelPos(point);
    // Road types that are 0 or already open to everybody are left as they are, so that they
    // stay open after the search.
    std::vector<int> opened;
    BattleStateLookup* battle = GetFormulaLinks().battle;
    for (const engine::Value& entry : roadTypes) {
        std::optional<double> number = entry.isNumber() ? std::optional<double>(entry.asNumber())
                                                        : ParseNumber(entry.asString());
        // The bound also keeps the cast to int below in range.
        if (!number || std::abs(*number) > 1e9) {
            continue;  // not a road type
        }
        int roadType = static_cast<int>(*number);
        if (roadType == 0 || (battle && battle->IsAllPassBlock(roadType))) {
            continue;
        }
        map.AddPassableRoadType(roadType);
        opened.push_back(roadType);
    }
    engine::Vec2 found = map.FindValidPos(tile);
    // Moves from the tile's corner to its centre before the conversion: tile (3, 4) becomes (3.5,
    // 4.5).
    found.x += 0.5f;
    found.y += 0.5f;
    // Must run on every path once a type was opened, or the map would keep it passable for later
    // searches.
    for (int roadType : opened) {
        map.RemovePassableRoadType(roadType);
    }
    return map.GetPixelPosFromTilePos(found);
}

double CalculateTowerHp(int L) {
    // Grows with the square of the level: 300 at level 1, 600 at level 5.
    return 300 + (L - 1) * (L * 15.0);
}

double CalculateTowerAttack(int L) {
    return 10 + (L - 1) * 8.0;
}

double CalBaseExp(int level) {
    BaseInfoLookup* bases = GetFormulaLinks().bases;
    std::optional<double> exp = bases ? bases->GetBaseExp(level) : std::nullopt;
    return exp.value_or(9999999);
}

double CalHeroExp(int L) {
    // Needs a level of at least 1, as a negative base with a fractional exponent gives NaN. Level
    // 3: 2^1.8 is about 3.48, floored to 3, so 250.
    return 100 + std::floor(std::pow(L - 1, 1.8)) * 50;
}

double CalHeroProperty(Property kind, int level, double base, double rate) {
    if (kind == Property::HP || kind == Property::Def || kind == Property::Atk) {
        return grow(level, base, rate);
    }
    return base;
}

double CalHeroHp(int level, double base, double rate) {
    return grow(level, base, rate);
}
double CalHeroDef(int level, double base, double rate) {
    return grow(level, base, rate);
}
double CalHeroAtk(int level, double base, double rate) {
    return grow(level, base, rate);
}

UnlockState IsHeroSkillUnlock(int heroLevel, bool active, int index) {
    static const int passive[] = {5, 10, 20};
    static const int activeLevels[] = {1, 15};
    std::optional<int> unlock;
    if (active && index >= 1 && index <= 2) {
        unlock = activeLevels[index - 1];
    } else if (!active && index >= 1 && index <= 3) {
        unlock = passive[index - 1];
    }
    if (!unlock) {
        // An index outside the table is reported as closed, with no level to show.
        return {false, std::nullopt};
    }
    return {heroLevel >= *unlock, unlock};
}

UnlockState IsHeroGemUnlock(int heroLevel, int index) {
    return {heroLevel >= 10 * index, 10 * index};
}

double CalWeaponExp(int s, int L, int q) {
    // Rounded down to a multiple of 50. Quality 1 zeroes the root, so the result is 50 at any star
    // and level; quality below 1 gives NaN. Star 1, level 1, quality 2: about 282.96, so 250.
    double t = 50 + std::sqrt(q - 1.0) * (std::pow(50.0 * s, 1.25) + 100.0 * L);
    return std::floor(t / 50) * 50;
}

double CalWeaponProperty(int level, double base, double rate) {
    return grow(level, base, rate);
}

double CalWeaponProvideExp(int s, int L, double current, int q) {
    double total = current;
    // Each earlier star i counts its levels 1 to 5 * i - 1, and the current star those below L,
    // all at the present quality. Star 2, level 3, quality 1: 4 + 2 steps of 50 make 300, so with
    // no current experience the result is 440.
    for (int i = 1; i < s; ++i) {
        for (int j = 1; j <= 5 * i - 1; ++j) {
            total += CalWeaponExp(i, j, q);
        }
    }
    for (int j = 1; j <= L - 1; ++j) {
        total += CalWeaponExp(s, j, q);
    }
    return total * 0.8 + 200;
}

double CalSoldierExp(int /*star*/, int L, int q) {
    // Dividing by 2.0 keeps the half for odd qualities: level 3 at quality 3 gives 60 + 2 * 60 *
    // 1.5 = 240.
    return 60 + (L - 1) * 60 * (q / 2.0);
}

double GetMaxRob(int itemId, int level) {
    return itemId == ItemID_Gold ? 100.0 * level : 45.0 * level;
}

bool CheckStamina(int missionId, const CostLabel& label) {
    FormulaLinks& links = GetFormulaLinks();
    // An unknown mission costs 0 and passes; a missing player model counts as 0 stamina, so any
    // positive cost fails.
    double cost = links.missions ? links.missions->GetMissionVit(missionId).value_or(0) : 0;
    double stamina = links.player ? links.player->GetStamina() : 0;
    bool enough = stamina >= cost;
    if (label) {
        label("x" + NumberToText(cost), enough ? WHITE : RED);
    }
    return enough;
}

AwardInfo GetItemInfo(int id) {
    FormulaLinks& links = GetFormulaLinks();
    // The id range alone picks the table. A miss there ends in the empty variant, without a try in
    // the others.
    if (id < 20000) {
        if (links.strong) {
            if (auto info = links.strong->GetWeaponInfo(id)) {
                return info;
            }
        }
    } else if (id > 80000) {
        if (links.strong) {
            if (auto info = links.strong->GetGemInfo(id)) {
                return info;
            }
        }
    } else if (links.items) {
        if (auto info = links.items->GetItemInfo(id)) {
            return info;
        }
    }
    return std::monostate{};
}

}  // namespace td
