// What the player learns of a raid on the own gold or energy: while it is under way a small
// notice names the raider and the most that can be lost; when it has ended the report tells what
// was taken, what the defending heroes saved and each defender's kills. The local wealth follows
// the raid: the most that can be lost is set aside at the start and the saved part comes back
// at the end. Every way of closing lets the next queued notice show.
#pragma once

#include "app/InformationManager.h"
#include "app/layers/BaseDlg.h"

#include <utility>
#include <vector>

class BeRobedReportDlg : public BaseDlg {
public:
    static constexpr const char* kNoticeBox = "UI/scale9/yijitankuang2.png";
    static constexpr const char* kReportBg = "UI/scale9/jianbiandi.png";
    static constexpr const char* kLineBox = "UI/scale9/bantouming3.png";
    static constexpr const char* kCaptionFont = "Fonts/BlackWhite18.fnt";
    static constexpr const char* kCardFrame = "UI/hero/touxiangkuang2.png";
    static constexpr const char* kCardBorder = "UI/hero/touxiangkuang1.png";
    static constexpr const char* kSkull = "UI/icon/kulou_icon.png";
    static constexpr int kCards = 3;

    struct Report {
        int heroId = 0;
        int num = 0;
    };

    static engine::Ptr<BeRobedReportDlg> create(const BeRobedMsg& notice);
    explicit BeRobedReportDlg(const BeRobedMsg& notice);

    void onEnter() override;
    void onExit() override;

    /// The notice of a raid under way.
    void ShowInfo();
    /// The report of an ended raid.
    void ShowReport();
    engine::Ptr<engine::Node> CreateItem(const Report& report);
    /// Closes and tells the notice queue (once, whichever way the dialog goes).
    void Finish();

    /// The x positions of the report's cards as shares of the width, for 1 to 3 cards.
    static std::vector<float> CardPositions(std::size_t count);
    /// The defenders' kills of a report text; unreadable entries and unknown heroes are
    /// skipped.
    static std::vector<Report> ReadReports(const std::string& text);

    int GetMaxCount() const { return m_maxCount; }
    int GetCount() const { return m_count; }
    int GetProCount() const { return m_proCount; }
    const std::vector<Report>& GetReports() const { return m_reports; }
    bool IsReport() const { return m_bReport; }
    engine::Node* GetBox() const { return m_box.get(); }

private:
    void AddEvents();

    std::string m_name;
    int m_itemId = 0;
    int m_baseLevel = 0;
    int m_maxCount = 0;
    int m_count = 0;
    int m_proCount = 0;
    std::vector<Report> m_reports;
    bool m_bReport = false;
    bool m_bDone = false;
    engine::Ptr<engine::Node> m_box;
};

/// Shows be-robbed notices through the report dialog from now on.
void InstallBeRobedPresenter();
