/*
 * Keeps one collection copy and two indexes into it, one for each page. Handlers reach the open
 * page's target through pageIndex and pageTarget, so the same code serves both pages. Heights
 * exist twice, as text for the fields and as metres in the model, and the valid flags say whether
 * the text may be rewritten.
 */
#pragma once
// Choosing the current backsight and foresight targets, their EDM modes and heights, and the
// height of the other measuring kind, on a working copy of the target collection that OK makes
// the program's.
#include "program/totalstation/CTargetCollection.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <utility>
#include <vector>

class CTargetManager : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3297;
    static constexpr UINT kTemplateLandscape = 3298;
    static constexpr UINT kBacksightPage = 1151;
    static constexpr UINT kForesightPage = 1157;
    static constexpr UINT kHeightDefault = 1158;
    static constexpr UINT kOtherDefault = 2935;
    static constexpr UINT kDefaults = 1153;
    static constexpr UINT kTargetChoice = 3558;
    static constexpr UINT kEdmChoice = 3559;
    static constexpr UINT kOtherKind = 1163;
    static constexpr UINT kHeight = 744;
    static constexpr UINT kOtherHeight = 772;
    static constexpr UINT kConstant = 3305;

    // startOnBacksight 1 opens the backsight page.
    CTargetManager(CWnd* parent, int startOnBacksight);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnLayout(const CRect& body) override;
    virtual int TakeInData();
    virtual void Refresh();

    int GetPage() const { return m_page; }
    const CTargetCollection& GetWorking() const { return m_working; }
    int GetEdmIndex() const { return m_edmIndex; }
    const std::vector<std::pair<CString, int>>& GetTargetChoices() const { return m_targetChoices; }

private:
    // Returns a reference, so an assignment changes the open page's choice.
    int& pageIndex() { return m_page == 1 ? m_foresightIndex : m_backsightIndex; }
    // Looked up afresh on each call, because the page, the index and the collection can change
    // between calls; callers check for null.
    CTarget* pageTarget() { return m_working.GetAt(pageIndex()); }
    void setPageControls();
    bool validate();
    void onPage(int page);
    void onOtherKind();
    void onHeightDefault();
    void onOtherDefault();
    void onDefaults();
    void onTargetChoice();
    void onEdmChoice();
    void onHeightLeft();
    void onOtherHeightLeft();
    void openTargetList();
    CString choiceName(int index) const;
    CString edmName(int index) const;

    CTargetCollection m_working{nullptr};
    int m_page = 1;
    int m_foresightIndex = 0;
    int m_backsightIndex = 0;
    // The index on the choice button, which differs from the page's index when that target is not
    // listed.
    int m_shownIndex = 0;
    int m_edmIndex = 0;
    double m_otherHeight = 0.0;
    int m_otherKindOn = 0;
    int m_otherKindWasOn = 0;
    // 0 while the typed height does not parse.
    int m_heightValid = 1;
    int m_otherHeightValid = 1;
    CString m_textHeight;
    CString m_textOtherHeight;
    CEditEx m_editHeight;
    CEditEx m_editOtherHeight;
    CBtn m_buttons[8];
    // Name and index in m_working, for the listed targets only.
    std::vector<std::pair<CString, int>> m_targetChoices;
    std::vector<std::pair<CString, int>> m_edmChoices;
    // Runs parallel to m_targetChoices.
    std::vector<int> m_targetBitmaps;
};
