// The hit-point bar over a unit, tower, gate or base: invisible until the value changes, shown
// while it keeps changing, faded out HIDE_TIME seconds after the last change (at once at 0).
// The bar node is the background; the fill, a bar that keeps its left end, is its child. The
// fill's picture tells the side: the player's own, or everyone else's.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class ProgressTimer;
}

class BloodBar : public engine::Sprite {
public:
    enum class BarType { Actor = 0, Tower = 1, Home = 2, Boss = 3 };
    static constexpr float HIDE_TIME = 5;
    static constexpr float kFadeTime = 0.1f;

    struct Skin {
        const char* background;
        const char* ownFill;
        const char* otherFill;
    };
    static Skin SkinOf(BarType type);

    static engine::Ptr<BloodBar> create(BarType type, td::GroupType group);
    BloodBar(BarType type, td::GroupType group);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void Update(float dt);

    /// Shows a new value, 0..100.
    void SetPercentage(double percent);

    BarType GetBarType() const { return m_type; }
    double GetPercentage() const { return m_iCurPer; }
    bool IsBarVisible() const { return m_isVisible; }
    float GetTimeInterval() const { return m_timeInterval; }
    engine::ProgressTimer* GetFill() const { return m_pHpBar.get(); }
    const std::string& GetFillFile() const { return m_fillFile; }

private:
    void _Fade(engine::Node* node, bool in);

    BarType m_type;
    engine::Ptr<engine::ProgressTimer> m_pHpBar;
    std::string m_fillFile;
    double m_iCurPer = 100;
    bool m_isVisible = false;
    float m_timeInterval = HIDE_TIME;
};

/// Sets the bar of an owner (current / maximum x 100); nothing when `bar` is no BloodBar.
void SetBloodBar(engine::Node* bar, double current, double maximum);
