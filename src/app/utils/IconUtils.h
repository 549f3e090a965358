// Turning ids and values into what the player sees in lists, rewards and detail dialogs: icon
// sprites of items, gems, weapons and skills with their star row and quality frame, portrait,
// VIP, career and rating badges, property texts, and the small display animations that go with
// them (a bar filling over several levels, the stamp on a claimed reward, the page arrows).
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/core/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class ProgressTimer;
class Sprite;
namespace ui {
class RichText;
}
}  // namespace engine

namespace td {

/// The portrait image; an unknown id takes portrait 1.
std::string GetPortrait(int portraitId);
/// The VIP badge of a level held within 0 to 10 (no level: 0).
std::string GetVIPIcon(std::optional<int> level);
/// The item's image, or nothing when no item has the id.
std::optional<std::string> GetItemIcon(int itemId);
/// The name of any award id (item, gem or weapon) from its record, or nothing when no table has
/// the id.
std::optional<std::string> GetAwardName(int awardId);

/// The icon of an award: an item or gem (with stars and frame when `withStars`), else the weapon
/// of that id with one lit star.
engine::Ptr<engine::Sprite> CreateItemIcon(int awardId, bool withStars, float starHeight = 5);
/// The weapon's icon, with `stars` lit of its quality when given; NOT_FOUND_ICON for an unknown
/// weapon.
engine::Ptr<engine::Sprite> CreateWeaponIcon(int weaponId, std::optional<int> stars = {},
                                             float starHeight = 5);
/// The skill's icon, with `stars` lit of `quality` and the border of that quality when given;
/// null for an unknown skill.
engine::Ptr<engine::Sprite> CreateSkillIcon(int skillId, std::optional<int> stars = {},
                                            int quality = 0, float starHeight = 5);
/// A sprite of `file` with a centred row of `quality` stars (`lit` of them lit) at `starHeight`,
/// and, unless `noFrame`, the background and border of the quality (held within 1 to 5).
engine::Ptr<engine::Sprite> IconWithStar(const std::string& file, int lit,
                                         std::optional<int> quality = {}, float starHeight = 5,
                                         bool noFrame = false);
/// The career badge; null outside the table.
engine::Ptr<engine::Sprite> CreateCareerIcon(CareerType career);
/// The rating badge; null outside the table.
engine::Ptr<engine::Sprite> CreateRatingIcon(Rating rating);
/// Gives `into` the picture, size and children (star row, frames) of the icon `from`: for the
/// icon widgets that are sprites themselves.
void AdoptIcon(engine::Sprite& into, engine::Sprite& from);
/// Loads the image through the texture cache and gives it to the sprite.
void setTexture(engine::Sprite* sprite, const std::string& file);

/// "name: grade" of a unit property (kind 1 attack, 2 HP, 3 defence, other attack speed).
engine::Ptr<engine::ui::RichText> GetPropertyStr(int kind, double value);
/// The name label and the value label of a weapon property; with `change` the value label is
/// the value, an up or down arrow and the change in brackets.
std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> GetWeaponPropLabel(
    Property key, double value, std::optional<double> change = {});
/// The value as shown: a percentage for Crit, Dodge, SuckHp and Reflect.
std::string GetPropValue(Property key, double value);

/// Fills the bar to `target` percent, every full 100 one filled bar: at each full bar the fill
/// effect plays, the bar restarts at 0 and `onFull` runs; `onEnd` runs last.
void ProgressTo(engine::ProgressTimer* bar, float target, std::function<void()> onEnd = {},
                std::function<void()> onFull = {}, float speed = 200);
/// The experience bar of the hero and soldier pages over `holder`'s middle: the bar picture
/// filling from the left, empty at first.
engine::Ptr<engine::ProgressTimer> CreateExpBar(engine::Node& holder);
/// The bar (none: nothing) eases from where it stands to `target` percent, a second for the
/// whole bar.
void SlideExpBar(engine::ProgressTimer* bar, float target);
/// A level-up on an experience bar: whatever it ran stops, then it fills to `target` as
/// ProgressTo does (`target` = the levels gained x 100 plus the new level's share).
void RollLevelUp(engine::ProgressTimer& bar, float target, std::function<void()> onEnd,
                 std::function<void()> onLevel);
/// "exp/need" under an experience bar.
std::string ExpText(int exp, double need);
/// Stamps "received" over the button's place, hides the button, then calls `action`.
void AfterReceive(engine::Node* button, std::function<void()> action = {});

struct PageArrowParams {
    engine::Sprite* leftArrow = nullptr;
    engine::Sprite* rightArrow = nullptr;  ///< shown mirrored on the x axis
    int curPage = 1;
    int totalPage = 1;
    std::string activeSpr = "UI/common/jiantou2_icon.png";
    std::string inactiveSpr = "UI/common/jiantou1_icon.png";
    bool playAni = false;
};
/// Inactive arrows at the first and the last page, pulsing active ones elsewhere.
void UpdatePageArrow(const PageArrowParams& params);

/// A sprite of `file` in shades of grey (a locked tab, a mode closed today, a hero not owned):
/// the grey copy is made once and kept in the texture cache beside the picture.
engine::Ptr<engine::Sprite> CreateGreySprite(const std::string& file);

}  // namespace td
