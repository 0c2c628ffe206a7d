#pragma once
// The backsight measured again against the backsight of the set-up in force: circle reading,
// zenith, horizontal distance and elevation differences, with re-orienting on the new
// observation. The check goes into the raw data file as notes, at most once.
//
// Units: angles in decimal degrees, lengths in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

class Shot;
class TraverseCtrl;

class CDlgCheckBs : public CXGDialog {
public:
    static constexpr UINT kTemplate = 177;
    // The landscape screen's: the columns and the distances wider, the button below them.
    static constexpr UINT kTemplateLandscape = 178;
    static constexpr UINT kReorient = 1783;
    static constexpr UINT kSetupHz = 1853, kCheckHz = 1854, kDiffHz = 1855;
    static constexpr UINT kSetupV = 823, kCheckV = 3263, kDiffV = 825;
    static constexpr UINT kInverse = 1856, kCheckDist = 1857, kDiffDist = 1858, kDiffElev = 3302;

    CDlgCheckBs(TraverseCtrl& controller, const Shot& check);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int IsReoriented() const { return reoriented_; }
    int AreNotesWritten() const { return notesWritten_; }

private:
    void onReorient();
    void writeNotes();
    double elevationDifference() const;

    TraverseCtrl& controller_;
    CBtn reorient_;
    static constexpr int kTexts = 10;
    CString texts_[kTexts];
    const Shot* check_ = nullptr;
    CString summary_;
    int reoriented_ = 0;
    int notesWritten_ = 0;
};
