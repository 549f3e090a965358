// The offer of a reward for watching a video advert: a small panel with a picture, a line and
// two buttons. When the phone reports the advert watched, the reward is claimed as the award
// row of the hidden advert activity that matches the place the offer comes from.
#pragma once

#include "app/layers/BaseDlg.h"

class VideoAdDlg : public BaseDlg {
public:
    /// Where the offer comes from; also the award row claimed.
    enum class Type { Main = 1, Win = 2, Lose = 3, Gift = 4 };
    static constexpr float kEase = 0.3f;
    static constexpr const char* kPlacement = "main";

    static engine::Ptr<VideoAdDlg> create(Type pageType = Type::Main);
    explicit VideoAdDlg(Type pageType = Type::Main);

    /// The panel eases in; only then do outside taps and CLOSE_GIFT_PACK count.
    void onEnter() override;
    /// The panel eases out, then the dialog closes.
    void close() override;

    /// The watch button: the advert, then the claim once it was watched.
    void OnWatch();
    Type GetPageType() const { return m_pageType; }
    engine::Node* GetPanel() const { return m_panel.get(); }
    bool IsListening() const { return m_listening; }

private:
    void InitUI();

    Type m_pageType;
    engine::Ptr<engine::Node> m_panel;
    bool m_listening = false;
    bool m_easingOut = false;
};
