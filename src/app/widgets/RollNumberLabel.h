// A number label that rolls to a new value over a number of frames instead of jumping to it:
// the gold and diamond counters of the top bar, the power-up banner, ranks and totals.
#pragma once

#include "app/utils/constants/UiResources.h"
#include "engine/text/Label.h"

#include <functional>
#include <optional>
#include <string>

struct RollNumberParams {
    double num = 0;
    engine::Color3B color = td::WHITE;
    float size = 20;
    std::optional<std::string> bmpFont;  ///< a bitmap font instead of the TrueType one
    std::function<void()> cb;            ///< runs at the end of every roll
};

class RollNumberLabel : public engine::Label {
public:
    /// A step is 1/30 of the difference; differences below this roll by 1 per frame.
    static constexpr double kRollFrames = 30;

    static engine::Ptr<RollNumberLabel> create(const RollNumberParams& param);

    /// Rolls to `num`; nothing when it is the target already.
    void SetNumber(double num);

    double GetNumber() const { return m_iNum; }
    double GetShownNumber() const { return m_iCurNum; }
    bool IsRolling() const { return m_bIsRolling; }

    void update(float dt) override;

private:
    void showValue();

    double m_iNum = 0;
    double m_iCurNum = 0;
    double m_iGap = 0;
    bool m_bIsRolling = false;
    std::function<void()> m_endCb;
};
