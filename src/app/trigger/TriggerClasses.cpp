/*
 * Maps the className of a trigger entry to a factory for its action class and to the list of
 * fields such an entry may carry. The table loader looks a class up here, checks the entry's own
 * fields against the listed names and kinds, and refuses the entry on a mismatch. The factory in
 * the same row builds the trigger from an entry. The rows live in one constant table, built on the
 * first lookup and shared by later ones.
 */
#include "app/trigger/TriggerClasses.h"

#include "app/trigger/BattleTriggers.h"
#include "app/trigger/GuideTriggers.h"
#include "app/trigger/MonsterTriggers.h"

namespace {

// One instantiation per class gives plain function pointers of one signature, which is what
// TriggerFactory holds. C must derive from TriggerBase and take id, load type, loop, logic and the
// whole entry, in that order.
template <typename C>
std::shared_ptr<TriggerBase> Make(const TriggerInfo& info) {
    // The trigger has to be owned by a shared_ptr: Update locks weak_from_this to keep it alive
    // through its action, and without such an owner that lock gives null.
    return std::make_shared<C>(info.id, info.triggerType, info.loop, info.conditionType, info);
}

using K = FieldKind;

// A new action needs a row naming every field its constructor reads. A field left out makes the
// loader refuse an entry that sets it, and an empty list, as for GameWinTrigger, allows no fields
// of its own. EnterBattleTrigger can list mapId because, outside map-id entries, a plain number
// under that name is passed on to the action.
const std::vector<TriggerClass>& Classes() {
    // The vector is const and not resized once built, so pointers to its rows stay valid until the
    // program exits.
    static const std::vector<TriggerClass> classes = {
        // the battle as a whole
        {"GameWinTrigger", Make<GameWinTrigger>, {}},
        {"GameLoseTrigger", Make<GameLoseTrigger>, {}},
        {"GamePauseTrigger", Make<GamePauseTrigger>, {{"pause", K::Bool}, {"delay", K::Number}}},
        {"GamePauseUITrigger", Make<GamePauseUITrigger>,
         {{"pause", K::Bool}, {"delay", K::Number}}},
        {"ActorTouchEnableTrigger", Make<ActorTouchEnableTrigger>, {{"touchAble", K::Bool}}},
        {"EnableMapTrigger", Make<EnableMapTrigger>, {{"touchAble", K::Bool}}},
        {"ViewPortMoveTrigger", Make<ViewPortMoveTrigger>,
         {{"moveType", K::Number}, {"x", K::Number}, {"y", K::Number}, {"xOffset", K::Number},
          {"yOffset", K::Number}, {"preDelay", K::Number}, {"delay", K::Number},
          {"autoPause", K::Bool}}},
        {"ForbidPathMonsterTrigger", Make<ForbidPathMonsterTrigger>, {{"path", K::NumberList}}},
        {"MapBlockTrigger", Make<MapBlockTrigger>, {{"blockId", K::Number}}},
        {"TroopTrigger", Make<TroopTrigger>, {}},
        {"NewEffectTrigger", Make<NewEffectTrigger>,
         {{"effectIds", K::NumberList}, {"randomDelay", K::NumberPair}}},
        {"EffectPlayAnimTrigger", Make<EffectPlayAnimTrigger>,
         {{"caidanEffectId", K::Number}, {"animName", K::Text}, {"newEffectId", K::Number},
          {"randomDelay", K::NumberPair}}},
        {"MapGunHurtCaidanTrigger", Make<MapGunHurtCaidanTrigger>, {{"caidanEffectId", K::Number}}},
        {"WalkOverTrigger", Make<WalkOverTrigger>,
         {{"effectIds", K::NumberList}, {"triggerIds", K::NumberList}}},
        // guide, interface and main menu
        {"DispatchEventTrigger", Make<DispatchEventTrigger>,
         {{"eventName", K::Text}, {"eventData", K::Any}, {"delay", K::Number}}},
        {"EnterBattleTrigger", Make<EnterBattleTrigger>,
         {{"mapId", K::Number}, {"missionId", K::Number}, {"delay", K::Number}}},
        {"GuideContinueTrigger", Make<GuideContinueTrigger>, {{"delay", K::Number}}},
        {"GuideSaveTrigger", Make<GuideSaveTrigger>, {{"group", K::Number}}},
        {"SaveGuideGroupTrigger", Make<SaveGuideGroupTrigger>, {{"group", K::Number}}},
        {"GuideStepTrigger", Make<GuideStepTrigger>,
         {{"guideType", K::Number}, {"guideId", K::Number}, {"delay", K::Number}}},
        {"GuideTrigger", Make<GuideTrigger>,
         {{"group", K::Number}, {"groupSerial", K::NumberList}, {"delay", K::Number}}},
        {"MainmenuHideMenuTrigger", Make<MainmenuHideMenuTrigger>, {{"menu", K::Number}}},
        {"MainmenuScaleMapTrigger", Make<MainmenuScaleMapTrigger>, {{"point", K::Point}}},
        {"OpenUIModuleTrigger", Make<OpenUIModuleTrigger>,
         {{"moduleId", K::Number}, {"subIndex", K::NumberList}}},
        {"PlayerSoundTrigger", Make<PlayerSoundTrigger>, {{"sound", K::Number}}},
        {"AddAchievementTrigger", Make<AddAchievementTrigger>, {{"achieveId", K::Number}}},
        {"ShowRateTrigger", Make<ShowRateTrigger>, {}},
        // single monsters and bosses
        {"NewActorTrigger", Make<NewActorTrigger>,
         {{"actorType", K::Number}, {"actorId", K::Number}, {"pathId", K::Number},
          {"isReverse", K::Bool}, {"removeSkillIds", K::NumberList}, {"yxwave", K::Bool}}},
        {"StateManagerPauseTrigger", Make<StateManagerPauseTrigger>,
         {{"monstId", K::Number}, {"bPause", K::Bool}}},
        {"ActorPlayAnimTrigger", Make<ActorPlayAnimTrigger>,
         {{"actorId", K::Number}, {"anims", K::AnimList}}},
        {"BossStateTrigger", Make<BossStateTrigger>,
         {{"monsterId", K::Number}, {"state", K::Number}, {"pathId", K::Number},
          {"inverted", K::Bool}}},
        {"NothingnessStateTrigger", Make<NothingnessStateTrigger>,
         {{"monsterId", K::Number}, {"isAdd", K::Bool}, {"dirType", K::Number},
          {"pathId", K::Number}, {"isReverse", K::Bool}, {"addBuffIds", K::NumberList},
          {"removeBuffIds", K::NumberList}, {"addSkillIds", K::NumberList},
          {"removeSkillIds", K::NumberList}, {"removeTriggerId", K::NumberList},
          {"bMoveViewPort", K::Bool}, {"yOffset", K::Number}}},
        {"ResetActorPosTrigger", Make<ResetActorPosTrigger>,
         {{"monsterId", K::Number}, {"pathId", K::Number}, {"bInverted", K::Bool},
          {"bMoveViewPort", K::Bool}, {"yOffset", K::Number}}},
        {"SacrificeTrigger", Make<SacrificeTrigger>,
         {{"fromActorId", K::Number}, {"toActorId", K::Number}, {"delay", K::Number}}},
    };
    return classes;
}

}  // namespace

// Compares the text exactly, case included, so "gameWinTrigger" gives null. The row returned
// belongs to the table; the caller must not free it.
const TriggerClass* FindTriggerClass(std::string_view className) {
    for (const TriggerClass& entry : Classes()) {
        if (className == entry.className) {
            return &entry;
        }
    }
    return nullptr;
}
