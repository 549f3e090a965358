// A label that counts seconds down every frame and shows them as minutes and seconds (with the
// hours in front from one hour on); at zero it calls back and starts again or removes itself.
#pragma once

#include "app/utils/constants/UiResources.h"
#include "engine/text/Label.h"

#include <functional>
#include <optional>
#include <string>

struct CountDownParams {
    double num = 0;             ///< seconds; a looping label starts again from here
    std::optional<double> cur;  ///< seconds to count from first; num when absent
    std::function<void()> cb;   ///< each time the value reaches zero
    int type = 2;               ///< 1 loop, 2 remove at zero
    std::optional<std::string> bmpFont;
    engine::Color3B color = td::WHITE;
    float size = 20;
};

class CountDownLabel : public engine::Label {
public:
    static constexpr int kLoop = 1;
    static constexpr int kRemove = 2;

    /// The label, counting from now; the caller adds it to its parent.
    static engine::Ptr<CountDownLabel> create(const CountDownParams& params);

    /// "mm:ss", or "h:mm:ss" from one hour on; the empty text below 0.
    static std::string GetTimeDownStr(double seconds);

    double GetValue() const { return m_cur; }
    void update(float dt) override;

private:
    double m_num = 0;
    double m_cur = 0;
    std::function<void()> m_cb;
    int m_type = kRemove;
};
