// The result of an evolution or star-up (weapon, hero skill, soldier, hero): the icon zooms in
// over the success effect, the quality's star slots fill one by one, the new star plays its
// animation, then the caller's event is sent and the popup closes by itself. Its opaque mask
// swallows every touch until then.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Sprite;
}

struct CommonEvoData {
    /// Equipment, Skill, Unit or Hero: the player record that evolved.
    std::variant<WeaponData, SkillData, SoldierData, HeroData> data;
    std::optional<std::string> eventName;  ///< sent without payload at the end
};

class CommonEvoDlg : public BaseDlg {
public:
    static constexpr float kZoomTime = 0.35f;
    static constexpr float kStarGap = 0.2f;    ///< seconds between two slots
    static constexpr float kAbsorbDelay = 0.7f;
    static constexpr float kEndDelay = 2.5f;   ///< from the new star's animation to the close
    static constexpr float kSlotSpacing = 32;
    static constexpr const char* kEmptyStar = "UI/common/xingxing2_icon.png";
    static constexpr const char* kFullStar = "UI/common/xingxing1_icon.png";

    static engine::Ptr<CommonEvoDlg> create(CommonEvoData data);
    explicit CommonEvoDlg(CommonEvoData data);

    void InitUI(const CommonEvoData& data);
    /// The icon zooms from 3 to 1.2; then the stars are laid out.
    void AnimateIcon();
    void CreateStars();

    void onEnter() override;

    int GetQuality() const { return m_quality; }
    int GetStar() const { return m_star; }
    engine::Node* GetIcon() const { return m_icon.get(); }
    const std::vector<engine::Ptr<engine::Sprite>>& GetSlots() const { return m_slots; }

private:
    void fillSlot(std::size_t index);
    void playNewStar(std::size_t index);
    void finish();

    CommonEvoData m_data;
    int m_quality = 0;
    int m_star = 0;
    engine::Node* m_content = nullptr;
    engine::Node* m_stars = nullptr;
    engine::Ptr<engine::Node> m_icon;
    std::vector<engine::Ptr<engine::Sprite>> m_slots;
};
