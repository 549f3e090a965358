/*
 * Gathers what a battle map needs, loads it in steps and then opens the battle. The constructor
 * collects the resource names of heroes, soldiers, barracks, monsters, skills and effects and
 * counts them in m_iTotal. Once the tip screen calls back, update() works through the lists, and
 * each item raises m_iReported whether it loaded or not. When the two counts meet, the tip closes
 * and _OpenBattle sets up the map in GameDataManager, checks it and replaces this scene. A refusal
 * known before loading keeps the steps from starting and is shown on entry.
 */
#include "app/scenes/LoadingScene.h"
#include "app/data/FormationString.h"

#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/config/SoundConfig.h"
#include "app/config/common_res.h"
#include "app/config/guide_tables.h"
#include "app/data/PlayerRecords.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/InterludeLayer.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/ContentCheck.h"
#include "app/scenes/MonsterPlan.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/text/Label.h"
#include "native/CGameTileMap.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// This map's plan is read as a formation instead of waves, and its id also decides the scene and
// the way the map is set up.
constexpr int kTrialMapId = 7010;
constexpr std::string_view kLoadingText = "Loading......";
// The label grows from the first 7 characters, "Loading", to all 13, with six dots. Both limits
// must change along with the text.
constexpr int kFirstLabelChars = 7;
constexpr int kLastLabelChars = 13;

/// The file name behind the last "/" of a path.
/// A skeleton's sheet: its image, beside it in the skeleton folder.
std::string skeletonSheet(const std::string& skeleton) {
    return engine::SkeletonCache::kFolder + skeleton + ".png";
}

std::string fileNameOf(const std::string& path) {
    std::optional<std::size_t> at = td::findLast(path, "/");
    return at ? path.substr(*at) : path;
}

bool isTrainingMap(int mapId) {
    return mapId == 8010 || mapId == td::TRAIN_ID;
}

/// Whether the barracks kind stays locked on the map being loaded (its own row, not the state
/// the previous scene left in the battle).
bool campForbidden(const MissionInfo& row, int campId) {
    // The map's own lock list comes first, so it also holds on training maps. In Pipeline mode the
    // list is ignored and the checks below decide.
    if (row.play_mode != td::PlayMode::Pipeline) {
        for (const std::optional<int>& id : row.lock_camp) {
            if (id && *id == campId) {
                return true;
            }
        }
    }
    // Training maps skip the player's unlock progress, so a barracks not yet earned is still
    // preloaded there.
    if (isTrainingMap(row.id)) {
        return false;
    }
    return !ActorInfoManager::GetInstance()->IsCampUnlock(campId);
}

}  // namespace

engine::Ptr<LoadingScene> LoadingScene::create(int mapId, std::optional<int> missionId) {
    return engine::make<LoadingScene>(mapId, missionId);
}

// The order matters: Init sets the row and the starting lists, PrepareLoading appends to them and
// may set a refusal, and InitUI reads that refusal to decide whether the tip may start.
LoadingScene::LoadingScene(int mapId, std::optional<int> missionId) {
    Init(mapId, missionId);
    PrepareLoading();
    InitUI();
}

void LoadingScene::Init(int mapId, std::optional<int> missionId) {
    m_iMapId = mapId;
    // Without a mission id the map id stands in for it. The value later finds the city record and
    // is passed on to SetGameMap.
    m_iMissionId = missionId.value_or(mapId);
    if (const MissionInfo* row = MissionInfoManager::GetInstance()->GetMissionInfo(mapId)) {
        m_mapInfo = *row;
    } else {
        // The scene is still built for an unknown map. Its row stays empty, so PrepareLoading adds
        // nothing for the map, and the message appears in onEnter.
        m_refusal = td::FormatText(g_LM().getBy("sc00013"), {std::to_string(mapId)});
    }
    const config::CommonRes& common = config::common_res;
    m_vSkeletons.assign(common.skeletons.begin(), common.skeletons.end());
    m_vSounds.assign(common.sound.begin(), common.sound.end());
    m_vFrames.assign(common.frames.begin(), common.frames.end());
    m_vParticles.clear();
    m_vImages.clear();
    m_eStep = Step::None;
    m_bLoading = false;
    m_iReported = m_iTotal = 0;
    // This counts from 1: the entry read is m_iNextSkeleton - 1, and a value above the list size
    // means that the list is finished.
    m_iNextSkeleton = 1;
}

// ---- the preload lists ------------------------------------------------------------------------

void LoadingScene::PrepareLoading() {
    m_vEffectIds.clear();
    m_vSkillIds.clear();
    if (m_mapInfo) {
        const MissionInfo& row = *m_mapInfo;
        // A trial floor's plan is a formation, read by the trial scene.
        ParsedMonsterPlan plan =
            m_iMapId == kTrialMapId ? ParsedMonsterPlan{} : ParseMonsterPlan(row.monster_plan);
        // The first refusal is kept. The lists are still gathered after a plan error, but
        // StartLoading will not load them.
        if (plan.error && !m_refusal) {
            m_refusal = DescribePlanError(m_iMapId, *plan.error);
        }
        if (const MissionCaidan* props = MissionInfoManager::GetInstance()->GetMissionCaidan(m_iMapId)) {
            for (const std::optional<int>& id : props->effectId) {
                if (id) {
                    m_vEffectIds.push_back(*id);
                }
            }
        }
        if (row.terrain == td::toInt(td::TerrainType::Town) ||
            row.terrain == td::toInt(td::TerrainType::SeaSide)) {
            m_vEffectIds.push_back(2055);
        }
        // A row without a type is treated as TuiTa, the same default ChooseBattleScene uses.
        const td::MapType type = row.type.value_or(td::MapType::TuiTa);
        ActorInfoManager* actors = ActorInfoManager::GetInstance();
        // Maps of these three types preload no heroes at all, so hero skills and recoloured hero
        // skins are left out as well.
        if (type != td::MapType::ZiYuan && type != td::MapType::Rob &&
            type != td::MapType::Collect) {
            const bool recoloured = type == td::MapType::PVP || type == td::MapType::PVPGuild;
            const auto& library = UserDataManager::GetInstance()->GetSkillLib();
            for (const auto& [slot, hero] : StrongInfoManager::GetInstance()->GetBattleHeros()) {
                if (!hero) {
                    continue;
                }
                std::vector<int> librarySkills;
                auto addLibrary = [&](int64_t uid) {
                    // A uid of 0 is skipped, and a uid the library does not hold adds nothing.
                    if (uid == 0) {
                        return;
                    }
                    if (auto found = library.find(uid); found != library.end()) {
                        librarySkills.push_back(found->second.skill_id);
                    }
                };
                for (int64_t uid : hero->passiveSkill) {
                    addLibrary(uid);
                }
                for (int64_t uid : hero->activeSkill) {
                    addLibrary(uid);
                }
                _AddHero(hero->heroInfo, librarySkills, recoloured);
            }
        }
        const bool soldierSkins = type == td::MapType::PVP || type == td::MapType::Rob ||
                                  type == td::MapType::PVPGuild;
        // The training battle fields the guide's soldiers, not the player's.
        std::vector<int> soldierIds;
        if (m_iMapId == td::TRAIN_ID) {
            for (int wave : {1, 2}) {
                for (const config::GuideUnit& unit : config::guide_soldiers(wave)) {
                    // Both waves can name the same unit. Adding an id only once keeps its
                    // skeleton, sheet and sounds from being queued again.
                    if (std::find(soldierIds.begin(), soldierIds.end(), unit.id) ==
                        soldierIds.end()) {
                        soldierIds.push_back(unit.id);
                    }
                }
            }
        } else {
            soldierIds = actors->GetUnlockedRoleIds();
        }
        for (int id : soldierIds) {
            std::optional<SoldierInfo> soldier = actors->GetSoldierInfo(id);
            if (!soldier) {
                continue;
            }
            _AddUnit(*soldier);
            // The recoloured skin is loaded in addition to the normal one. Rob maps count here
            // although they load no heroes.
            if (soldierSkins) {
                const std::string skin = "renwu/bianse/" + fileNameOf(soldier->image);
                m_vSkeletons.push_back(skin);
                m_vImages.push_back(skeletonSheet(skin));
            }
        }
        for (int campId = 1; campId <= 6; ++campId) {
            if (campForbidden(row, campId)) {
                continue;
            }
            if (std::optional<CampInfo> camp = actors->GetCampInfo(campId)) {
                for (const std::string& file : camp->image) {
                    m_vSkeletons.push_back(file);
                }
            }
        }
        for (int id : DecodeMonsterPlan()) {
            if (std::optional<MonsterInfo> monster = actors->GetMonsterInfo(id)) {
                _AddUnit(*monster);
            }
        }
        // Skills must come before effects: _AddSkills appends to m_vEffectIds, which _AddEffects
        // then reads. Both need the units added above, because those fill m_vSkillIds.
        _AddSkills();
        _AddEffects();
    }
    std::vector<int> distinct;
    std::set<int> seen;
    for (int id : m_vSounds) {
        // insert().second is true only for an id not seen before, so the first place of each sound
        // is kept: 5, 3, 5 becomes 5, 3.
        if (seen.insert(id).second) {
            distinct.push_back(id);
        }
    }
    m_vSounds = std::move(distinct);
    // This must equal the number of UpdateProgress calls the load steps make, or the battle never
    // opens. Two sounds, one particle, three skeletons, three images and one sheet give 10. The
    // other lists may hold duplicates, because each entry is counted here and reported later. The
    // background music is not part of the count.
    m_iTotal = int(m_vSounds.size() + m_vParticles.size() + m_vSkeletons.size() +
                   m_vImages.size() + m_vFrames.size());
}

// Queues a unit's sheet and skeleton. Its skill ids are only noted here; _AddSkills turns them
// into effects and sounds once all units are in.
void LoadingScene::_AddUnit(const UnitInfo& unit) {
    m_vImages.push_back(skeletonSheet(unit.image));
    m_vSkeletons.push_back(unit.image);
    if (unit.normal_sound) {
        m_vSounds.push_back(*unit.normal_sound);
    }
    // Absent entries and the value 0 are both passed over, so neither leads to a skill lookup.
    for (const std::optional<int>& skill : unit.skill) {
        if (skill && *skill != 0) {
            m_vSkillIds.push_back(*skill);
        }
    }
}

void LoadingScene::_AddHero(const HeroInfo& hero, const std::vector<int>& librarySkills,
                            bool recoloured) {
    m_vImages.push_back(skeletonSheet(hero.image));
    m_vSkeletons.push_back(hero.image);
    if (recoloured) {
        const std::string skin = "yingxiong/bianse/" + fileNameOf(hero.image);
        m_vSkeletons.push_back(skin);
        m_vImages.push_back(skeletonSheet(skin));
    }
    if (hero.normal_sound) {
        m_vSounds.push_back(*hero.normal_sound);
    }
    for (const std::optional<int>& skill : hero.skill) {
        if (skill && *skill != 0) {
            m_vSkillIds.push_back(*skill);
        }
    }
    // Skills from the library join the hero's own, so their effects and sounds are preloaded the
    // same way.
    m_vSkillIds.insert(m_vSkillIds.end(), librarySkills.begin(), librarySkills.end());
}

void LoadingScene::_AddSkills() {
    SkillInfoManager* skills = SkillInfoManager::GetInstance();
    for (int id : m_vSkillIds) {
        std::optional<SkillInfo> skill = skills->GetInfo(id);
        // An id without a skill row adds nothing and does not count as a failed load.
        if (!skill) {
            continue;
        }
        for (const std::optional<int>& effect :
             {skill->atk_effect, skill->track_effect, skill->hurt_effect}) {
            if (effect && *effect != 0) {
                m_vEffectIds.push_back(*effect);
            }
        }
        for (const std::optional<int>& sound : skill->sounds) {
            if (sound) {
                m_vSounds.push_back(*sound);
            }
        }
    }
}

void LoadingScene::_AddEffects() {
    for (int id : m_vEffectIds) {
        EffectManager::EffectRes res = EffectManager::GetEffectRes(id);
        for (const EffectManager::EffectRes::Resource& resource : res.resources) {
            // This check also protects the front() call below, which is undefined on an empty
            // string.
            if (resource.file.empty()) {
                continue;
            }
            switch (resource.type) {
                case td::EffectType::Skeleton:
                    m_vSkeletons.push_back(resource.file);
                    m_vImages.push_back(skeletonSheet(resource.file));
                    break;
                case td::EffectType::Particle:
                    // The bare name is stored because LoadParticles appends ".plist" itself; frame
                    // sheets get the ending here, since LoadFrames uses the name as it is.
                    m_vParticles.push_back(resource.file);
                    break;
                case td::EffectType::Frames:
                    m_vFrames.push_back(resource.file + ".plist");
                    break;
                case td::EffectType::Image:
                    if (resource.file.front() != '#') {  // a frame name comes with its sheet
                        m_vImages.push_back(resource.file + ".png");
                    }
                    break;
                default:
                    break;
            }
        }
        m_vSounds.insert(m_vSounds.end(), res.sounds.begin(), res.sounds.end());
    }
}

// Returns the monster ids to preload. The trial map takes them from its formation, other maps from
// their waves, and the training map adds the guide's monsters for waves 1 and 2. Ids already in
// the list are not added again.
std::vector<int> LoadingScene::DecodeMonsterPlan() const {
    if (!m_mapInfo) {
        return {};
    }
    std::vector<int> ids;
    if (m_iMapId == kTrialMapId) {
        for (const FormationItem& unit : FormationString::Read(m_mapInfo->monster_plan)) {
            if (std::find(ids.begin(), ids.end(), unit.id) == ids.end()) {
                ids.push_back(unit.id);
            }
        }
        return ids;
    }
    ids = PlanMonsterIds(ParseMonsterPlan(m_mapInfo->monster_plan).waves);
    if (m_iMapId == td::TRAIN_ID) {
        for (int wave : {1, 2}) {
            for (const config::GuideUnit& unit : config::guide_monsters(wave)) {
                if (std::find(ids.begin(), ids.end(), unit.id) == ids.end()) {
                    ids.push_back(unit.id);
                }
            }
        }
    }
    return ids;
}

// ---- the screen ---------------------------------------------------------------------------------

void LoadingScene::InitUI() {
    // This has to come first, since the loading label and the root used below are made by it.
    m_tip = TipScreen::Build(*this);
    m_uiRoot = m_tip.root;
    CreateLoadingLabel();
    const bool won = UserDataManager::GetInstance()->GetCityData(m_iMissionId) != nullptr;
    if (m_refusal) {
        // Leaving before ShowTip means its callback is never set up, so StartLoading is not
        // reached. The box itself waits for onEnter.
        return;  // the message shows on entry; nothing loads
    }
    // The story plays only while the mission has no city record. Loading then waits too, because
    // ShowTip runs from the story's callback.
    if (m_mapInfo && !won && !m_mapInfo->story.empty()) {
        m_bStory = true;
        m_uiRoot->setVisible(false);
        addChild(InterludeLayer::create(m_iMapId, [this] { ShowTip(); }),
                 td::toInt(td::ZORDER::Info));
    } else {
        ShowTip();
    }
}

void LoadingScene::CreateLoadingLabel() {
    // The tip screen made the label beside the tip background.
    m_tip.loadingLabel->setString(std::string(kLoadingText.substr(0, kFirstLabelChars)));
}

void LoadingScene::ShowTip() {
    // Loading begins only when the tip screen calls back, not when the scene is entered.
    m_tip.Show([this] { StartLoading(); });
    if (td::ShowAds) {
        if (engine::Node* panel = m_uiRoot->findChildRecursive("Panel_ad")) {
            const engine::Vec2 corner = panel->convertToWorldSpace({0, 0});
            const engine::Size size = panel->getContentSize();
            // The corner is already in world coordinates, but the panel's size is still unscaled:
            // 300 by 200 at a scale of 0.5 asks for 150 by 100.
            pu().ShowNativeAd(corner.x, corner.y, size.width * m_scale, size.height * m_scale,
                              "loading");
        }
    }
}

std::string LoadingScene::GetLoadingText() const {
    return m_tip.loadingLabel->getString();
}

// ---- entry, frames and steps --------------------------------------------------------------------

void LoadingScene::onEnter() {
    engine::Scene::onEnter();
    scheduleUpdate();
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    GameControl::ClearRes();
    if (m_refusal) {
        _Refuse(*m_refusal);
    }
}

void LoadingScene::onExit() {
    unscheduleUpdate();
    pu().HideNativeAd();
    engine::Scene::onExit();
}

// Takes at most one step per frame, so the screen can redraw between steps. Sounds, particles and
// frame sheets each finish within their frame, while the skeleton step repeats until LoadSkeletons
// itself moves on. The label is animated in every case, also before loading starts and while
// images are still arriving.
void LoadingScene::update(float dt) {
    if (m_bLoading) {
        switch (m_eStep) {
            case Step::Sounds:
                LoadSounds();
                m_eStep = Step::Particles;
                break;
            case Step::Particles:
                LoadParticles();
                m_eStep = Step::Skeletons;
                break;
            case Step::Skeletons:
                LoadSkeletons();
                break;
            case Step::Frames:
                LoadFrames();
                m_eStep = Step::Images;
                break;
            case Step::Images:
                LoadImages();
                // The steps end once the images are requested. The remaining reports come from the
                // texture callbacks, not from this loop.
                m_bLoading = false;
                break;
            case Step::None:
                break;
        }
    }
    m_labelTime += dt;
    if (m_labelTime >= kLabelInterval) {
        m_tip.loadingLabel->setString(std::string(kLoadingText.substr(0, m_labelChars)));
        // The count is used before it advances, so after 13 characters the next text is the 7 of
        // "Loading" again.
        m_labelChars = m_labelChars >= kLastLabelChars ? kFirstLabelChars : m_labelChars + 1;
        m_labelTime = 0;
    }
}

void LoadingScene::StartLoading() {
    // A refused map never starts, and a second call during the steps cannot set them back to the
    // sounds.
    if (m_refusal || m_bLoading) {
        return;
    }
    m_bLoading = true;
    m_eStep = Step::Sounds;
}

void LoadingScene::LoadSounds() {
    // A value of 0 means no music to preload. The call reports no progress, in line with the
    // total.
    if (m_mapInfo && m_mapInfo->bgm != 0) {
        G_SoundUtil().PreloadMusic(m_mapInfo->bgm);
    }
    for (int id : m_vSounds) {
        // A sound without a file is noted as failed but still counted, since a skipped report
        // would leave the total out of reach.
        if (!GetSoundFile(id)) {
            _Failed("sound " + std::to_string(id));
        }
        G_SoundUtil().PreloadSound(id);
        UpdateProgress();
    }
}

void LoadingScene::LoadParticles() {
    for (const std::string& file : m_vParticles) {
        if (!native::ParticleManager::GetInstance()->AddPlistData(file + ".plist")) {
            _Failed("particle " + file);
        }
        UpdateProgress();
    }
}

// Loads up to kSkeletonsPerFrame entries per call and remembers its place in m_iNextSkeleton. The
// change to the next step is made on finding the list used up. With 4 per frame, 8 entries take
// two full calls and a third that only switches, while 6 entries switch within the second. An
// empty list switches at once.
void LoadingScene::LoadSkeletons() {
    for (int loaded = 0; loaded < kSkeletonsPerFrame; ++loaded) {
        if (m_iNextSkeleton > m_vSkeletons.size()) {
            m_eStep = Step::Frames;
            m_iNextSkeleton = 1;
            return;
        }
        const std::string& file = m_vSkeletons[m_iNextSkeleton - 1];
        ++m_iNextSkeleton;
        if (!native::SkeletonManager::GetInstance()->PreloadData(file)) {
            _Failed("skeleton " + file);
        }
        UpdateProgress();
    }
}

void LoadingScene::LoadFrames() {
    for (const std::string& sheet : m_vFrames) {
        if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) {
            _Failed("frame sheet " + sheet);
        }
        UpdateProgress();
    }
}

void LoadingScene::LoadImages() {
    // The callbacks can arrive after this scene is gone. A weak pointer lets them notice that,
    // without keeping the scene alive until the last image.
    engine::WeakPtr<engine::Node> weak = getPtr();
    for (const std::string& file : m_vImages) {
        engine::TextureCache::getInstance().addImageAsync(
            file, [weak, file](const std::shared_ptr<engine::Texture>& texture) {
                auto self = std::static_pointer_cast<LoadingScene>(weak.lock());
                if (!self) {
                    return;
                }
                // A placeholder texture is treated as a failure just like a null one, and both
                // still count as reported below.
                if (!texture || texture->isPlaceholder()) {
                    self->_Failed("image " + file);
                }
                self->UpdateProgress();
            });
    }
    // Nothing left to report (no images): the count is complete already.
    if (m_iReported >= m_iTotal) {
        // With nothing to load at all, UpdateProgress is never called, so this is the only way on
        // to the battle.
        LoadingDone();
    }
}

// Records the miss and lets loading go on. The caller still reports progress, so a missing
// resource does not stop the battle from opening.
void LoadingScene::_Failed(std::string what) {
    engine::log::warn("loading: {} could not be preloaded", what);
    m_vFailed.push_back(std::move(what));
}

void LoadingScene::UpdateProgress() {
    ++m_iReported;
    // Equality is met once as the count climbs by one, so reports beyond the total would not
    // trigger it again.
    if (m_iReported == m_iTotal) {
        LoadingDone();
    }
}

// ---- the battle ---------------------------------------------------------------------------------

std::string LoadingScene::ChooseBattleScene(int mapId, std::optional<td::MapType> type) {
    // The trial id is tested before the type, so the trial map gets its scene whatever type its
    // row has.
    if (mapId == kTrialMapId) {
        return "BattleTrialScene";
    }
    switch (type.value_or(td::MapType::TuiTa)) {
        case td::MapType::PVP:
            return "BattlePVPScene";
        case td::MapType::Rob:
            return "BattleRobScene";
        case td::MapType::Collect:
            return "BattleCollectScene";
        case td::MapType::PVPGuild:
            return "BattlePVPGuildScene";
        case td::MapType::Boss:
            return "BattleBossGuildScene";
        case td::MapType::Bomb:
            return "BattleBombScene";
        default:
            break;
    }
    // Types without a case of their own, such as TuiTa and ZiYuan, end here. The training map
    // therefore gets the guide scene only if its type did not match above.
    return mapId == td::TRAIN_ID ? "BattleGuideScene" : "BattleScene";
}

void LoadingScene::LoadingDone() {
    // This can be reached twice. Without images, the last frame sheet completes the count, and
    // LoadImages then finds it complete again one step later. The flag keeps the tip from being
    // closed a second time.
    if (m_bDone) {
        return;
    }
    m_bDone = true;
    m_tip.Close([this] { _OpenBattle(); });
}

void LoadingScene::_OpenBattle() {
    const std::string sceneName =
        ChooseBattleScene(m_iMapId, m_mapInfo ? m_mapInfo->type : std::nullopt);
    // Checked before GameDataManager is touched, so a scene the router does not have leaves the
    // battle data as it was.
    if (!MyApp::HasScene(sceneName)) {
        _Refuse(g_LM().getBy("sc00011"));
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    bool ready = false;
    if (m_iMapId == kTrialMapId) {
        // The trial map is the floor the trial dialog chose.
        if (const std::optional<TrialBattleData>& trial = battle->GetTrialData()) {
            // Without chosen trial data this line is skipped and ready stays false, which leads to
            // the refusal below.
            ready = battle->SetTrialGameMap(trial->mode, trial->level);
        }
    } else {
        ready = battle->SetGameMap(m_iMapId, m_iMissionId);
    }
    // The checks further down dereference the map and its info, so they may only run after a
    // successful set-up.
    if (!ready) {
        _Refuse(td::FormatText(g_LM().getBy("sc00012"), {std::to_string(m_iMapId)}));
        return;
    }
    // The placement battles put no unit at a birth point; every other scene does.
    if (sceneName != "BattlePVPScene" && sceneName != "BattleTrialScene") {
        // An empty result means the map passed; otherwise the value is the text shown to the
        // player.
        if (std::optional<std::string> fault =
                BattleScene::CheckMap(*battle->GetGameMapInfo(), *battle->GetGameMap())) {
            _Refuse(*fault);
            return;
        }
    }
    // Content that would play on silently wrong is refused here, naming file, entry and fault.
    const std::vector<std::string> faults =
        CheckBattleContent(*battle->GetGameMapInfo(), *battle->GetGameMap(), sceneName);
    if (!faults.empty()) {
        // Every fault goes to the log, but the message box has room for one reason and shows the
        // first.
        for (const std::string& fault : faults) {
            engine::log::error("loading: content fault: {}", fault);
        }
        _Refuse(faults.front());
        return;
    }
    // The scene is created only now, after the battle data is set and checked. If creation returns
    // null, the loading scene stays.
    if (engine::Ptr<engine::Scene> scene = MyApp::CreateScene(sceneName)) {
        engine::Director::getInstance()->replaceScene(scene);
    }
}

// Shows one message box at most. A later refusal replaces the stored reason but opens no second
// box and is not logged here.
void LoadingScene::_Refuse(std::string reason) {
    m_refusal = reason;
    if (m_bRefusalShown) {
        return;
    }
    m_bRefusalShown = true;
    engine::log::error("loading: map {} refused: {}", m_iMapId, reason);
    MessageBoxData box;
    // The text is moved away here, so the copy into m_refusal and the log line must come before
    // it.
    box.content = std::move(reason);
    // The only button leads to the main scene by way of ClearScene, so a refused map does not
    // leave the player on the loading screen.
    box.buttons.push_back({g_LM().getBy("sc00001"), [](MessageBoxDlg&) {
                               engine::Director::getInstance()->replaceScene(
                                   ClearScene::create(td::SceneType::Main));
                           }});
    MessageBoxDlg::create(std::move(box))->Show();
}
