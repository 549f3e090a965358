// The way into every battle: created with a map id (and the mission id where it differs), it
// lists what the battle will need, shows the mission's story until the mission has been won,
// shows the tip screen, resets the scene-level managers and caches, preloads one kind of
// resource per frame (sounds, particles, skeletons at most 11 per frame, frame sheets, then
// images asynchronously), has the battle state set the map up and replaces itself by the battle
// scene of the map's type. A battle it cannot open (a malformed wave plan, a map it cannot set
// up or play, a mode without a scene here) is refused with a message, and the player goes back
// to the home scene.
#pragma once

#include "app/info/MissionInfoManager.h"
#include "app/scenes/GameSceneBase.h"
#include "app/scenes/TipScreen.h"

#include <optional>
#include <string>
#include <vector>

class LoadingScene : public GameSceneBase {
public:
    enum class Step { None, Sounds, Particles, Skeletons, Frames, Images };
    /// Skeleton files preloaded in one frame at most.
    static constexpr int kSkeletonsPerFrame = 11;
    static constexpr float kLabelInterval = 0.3f;

    static engine::Ptr<LoadingScene> create(int mapId, std::optional<int> missionId = std::nullopt);
    LoadingScene(int mapId, std::optional<int> missionId);

    /// Resets the managers of level SwichScene and up and frees the caches; the base entry (the
    /// interface sounds) does not run.
    void onEnter() override;
    void onExit() override;
    /// The current loading step while loading is under way, and the loading label every frame.
    void update(float dt) override;

    void Init(int mapId, std::optional<int> missionId);
    void InitUI();
    void CreateLoadingLabel();
    /// The tip screen; loading starts at its end.
    void ShowTip();
    /// Fills the preload lists and the total.
    void PrepareLoading();
    /// The distinct monster ids of the map's wave plan (and of the training battle).
    std::vector<int> DecodeMonsterPlan() const;
    void StartLoading();
    void LoadSounds();
    void LoadParticles();
    void LoadSkeletons();
    void LoadFrames();
    void LoadImages();
    /// One item has reported; the last one opens the battle.
    void UpdateProgress();
    /// Fades the tip out and opens the battle.
    void LoadingDone();

    /// The scene class that plays `mapId` of `type` (the trial map whatever its type).
    static std::string ChooseBattleScene(int mapId, std::optional<td::MapType> type);

    // What the scene holds (tests and tools look at these).
    int GetMapId() const { return m_iMapId; }
    int GetMissionId() const { return m_iMissionId; }
    const std::vector<int>& GetSounds() const { return m_vSounds; }
    const std::vector<std::string>& GetParticles() const { return m_vParticles; }
    const std::vector<std::string>& GetSkeletons() const { return m_vSkeletons; }
    const std::vector<std::string>& GetFrames() const { return m_vFrames; }
    const std::vector<std::string>& GetImages() const { return m_vImages; }
    Step GetStep() const { return m_eStep; }
    bool IsLoading() const { return m_bLoading; }
    int GetTotal() const { return m_iTotal; }
    int GetReported() const { return m_iReported; }
    /// What could not be preloaded, by name ("skeleton renwu/x", "image UI/y.png").
    const std::vector<std::string>& GetFailed() const { return m_vFailed; }
    /// Why the battle was refused; nothing while it is not.
    const std::optional<std::string>& GetRefusal() const { return m_refusal; }
    bool IsDone() const { return m_bDone; }
    bool IsStoryShown() const { return m_bStory; }
    const TipScreen& GetTipScreen() const { return m_tip; }
    std::string GetLoadingText() const;

private:
    void _AddHero(const HeroInfo& hero, const std::vector<int>& librarySkills, bool recoloured);
    void _AddUnit(const UnitInfo& unit);
    void _AddSkills();
    /// The files and sounds of the gathered effects, their members and what they create.
    void _AddEffects();
    void _Failed(std::string what);
    /// Shows why the battle cannot be played; its button leads back to the home scene.
    void _Refuse(std::string reason);
    void _OpenBattle();

    int m_iMapId = 0;
    int m_iMissionId = 0;
    std::optional<MissionInfo> m_mapInfo;
    std::vector<int> m_vSounds;
    std::vector<std::string> m_vParticles;
    std::vector<std::string> m_vSkeletons;
    std::vector<std::string> m_vFrames;
    std::vector<std::string> m_vImages;
    std::vector<int> m_vEffectIds;
    std::vector<int> m_vSkillIds;
    Step m_eStep = Step::None;
    bool m_bLoading = false;
    std::size_t m_iNextSkeleton = 1;
    int m_iReported = 0;
    int m_iTotal = 0;
    bool m_bDone = false;
    bool m_bStory = false;
    std::vector<std::string> m_vFailed;
    std::optional<std::string> m_refusal;
    bool m_bRefusalShown = false;

    TipScreen m_tip;
    float m_labelTime = 0;
    int m_labelChars = 7;
};
