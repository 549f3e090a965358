// The hero switch menu: a column of the battle's other heroes that rises above the hero button
// when the HUD's switch button is tapped. Choosing an entry asks the HUD to send that hero on
// in place of the current one; a tap elsewhere closes the menu once the column has risen. The
// menu swallows every touch while it is open, and on opening gives the current hero the focus
// (which ends the aim of a skill).
#pragma once

#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <vector>

namespace engine::ui {
class Button;
}

class ChangeHeroMenu : public engine::Layer {
public:
    static constexpr const char* kEntryImage = "UI/battle/genghuantouxiangkuang2.png";
    static constexpr const char* kEntryFrame = "UI/battle/genghuantouxiangkuang1.png";
    /// Design units of the rise of entry k: kRiseBase + kRiseStep * k, at kRiseSpeed per second.
    static constexpr float kRiseBase = 15;
    static constexpr float kRiseStep = 80;
    static constexpr float kRiseSpeed = 300;

    static engine::Ptr<ChangeHeroMenu> create();
    ChangeHeroMenu();

    void onEnter() override;
    void onExit() override;
    /// Places the foot of the column at a screen point; the layer itself stays full-screen.
    /// (It hides the node's own setPosition: the menu is always placed through its type.)
    void setPosition(float x, float y);

    struct Entry {
        engine::Ptr<engine::ui::Button> button;
        int index = 0;  ///< the hero's position in the battle's hero list (from 1)
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    engine::Node* GetColumn() const { return m_column.get(); }
    bool IsRiseOver() const { return m_bRiseOver; }

private:
    void _Rise();
    /// The entry under the screen point, among those shown.
    const Entry* _EntryAt(const engine::Vec2& screenPoint) const;
    void _Choose(int index);

    engine::Ptr<engine::Node> m_column;
    std::vector<Entry> m_entries;
    bool m_bRiseOver = false;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_listener;
};
