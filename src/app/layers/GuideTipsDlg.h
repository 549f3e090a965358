// The guide's tip card: one card of a tip step (soldier cards, a title with text and pictures,
// or a layout of its own) over the dimmed screen, with one confirm button. The card pauses the
// running scene while it is shown; the confirm reports the step, gives the pause back and
// closes the card 0.1 s later. The confirm has its own touch handler, so it works while the
// guide has switched the common buttons off, and it reports once.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/GuideCommon.h"

namespace engine::ui {
class Button;
}

class GuideTipsDlg : public BaseDlg {
public:
    static constexpr const char* kTitleFont = "Fonts/BlackWhite26.fnt";

    static engine::Ptr<GuideTipsDlg> create(const config::GuideStep& step,
                                            GuideManager::StepTicket ticket);
    GuideTipsDlg(const config::GuideStep& step, GuideManager::StepTicket ticket);

    void onEnter() override;
    void onExit() override;

    /// Reports the step, releases the pause and closes 0.1 s later.
    void BtnClicked();

    engine::ui::Button* GetConfirmButton() const { return m_confirm; }
    /// The card background (style 1: the title strip), the layout of style 4, or null.
    engine::Node* GetCard() const { return m_card; }
    engine::Node* GetPanel() const { return m_panel; }

private:
    void AddEvents() {}
    void InitEmptyPanel();
    void InitNext();
    void SetTitle(const std::string& titleKey);
    void AddSkeletons(engine::Node* onto);
    void InitUISoldier();
    void InitUIOther();
    void InitUIWithLayout();
    /// A card with only the title and the confirm: for a style without a card of its own.
    void InitConfirmOnly();
    void WireConfirm(engine::ui::Button* button);
    engine::ui::Button* AddConfirm(engine::Node* parent, engine::Vec2 position);

    config::GuideStep m_guideInfo;
    GuideManager::StepTicket m_ticket;
    engine::Node* m_panel = nullptr;
    engine::Node* m_card = nullptr;
    engine::ui::Button* m_confirm = nullptr;
    guide::ScenePause m_pause;
};
