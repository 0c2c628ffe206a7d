#pragma once
// What the manual and the robotic multiple-set reviews share: the summary above the grid of
// readings, the reviewed target and the list's backsight (the same record for the backsight), the
// set-up those means give, and the steps of their opening and accepting. `Record` is the list's
// target record, with `readings` and a backsight `mean`.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CEdit.h"
#include "platform/kits/CGridCtrl.h"
#include "program/measure/COrientate.h"
#include "program/totalstation/screens/CMultiSetReview.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CLoadStr.h"

#include <initializer_list>

template <class Record> class CMultiSetObsReviewDlg : public CXGDialog {
public:
    static constexpr UINT kSummary = 2809;
    static constexpr UINT kGrid = 1150;

    void DoDataExchange(CDataExchange* dx) override {
        CXGDialog::DoDataExchange(dx);
        DDX_Text(dx, kSummary, m_summaryText);
    }
    void OnLayout(const CRect& body) override { CMultiSetReview::Layout(*this, m_summary, m_grid, body); }

    const CString& GetSummary() const { return m_summaryText; }
    CGridCtrl& GetGrid() { return m_grid; }

protected:
    CMultiSetObsReviewDlg(UINT templateId, CWnd* parent) : CXGDialog(templateId, parent) {
        MapNotify(NM_CLICK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note); });
    }

    virtual void onGridClick(NMHDR* note) = 0;

    void setTargets(Record* target, Record* backsight) {
        m_target = target;
        m_backsight = backsight;
    }
    bool isBacksight() const { return m_target && m_target == m_backsight; }

    // Before the base's OnInitDialog: the title, the cancel caption and the help page.
    void prepareFrame() {
        SetTitle(CString(CLoadStr(kTextTitle)));
        SetCancelButton(m_standardCaptions[2]);
        m_bodyAutoSize = 0;
        SetHelpPage(L"measurement_mode_muti_set.htm");
    }
    // After it: the summary and the grid with its column titles and widths.
    void createControls(std::initializer_list<UINT> titles, std::initializer_list<int> widths) {
        m_summary.SubclassDlgItem(kSummary, this);
        m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
        CMultiSetReview::SetUpGrid(m_grid, titles, widths, m_target ? int(m_target->readings.size()) : 0);
    }
    void layoutNow() {
        CRect body;
        GetClientRect(&body);
        LayoutControls(body);
        OnLayout(body);
    }
    // A foresight is stored from the backsight's mean: without one, says so and returns false.
    bool haveBacksightMean() {
        if (defined(m_backsight->mean.hzCircle)) return true;
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(CString(CLoadStr(kTextNoBacksightMean)));
        return false;
    }

    CEdit m_summary;
    CString m_summaryText;
    CGridCtrl m_grid;
    Record* m_target = nullptr;
    Record* m_backsight = nullptr;
    structOrientate m_record;

private:
    static constexpr UINT kTextTitle = 23242;
    static constexpr UINT kTextNoBacksightMean = 23260;
};
