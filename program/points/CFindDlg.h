#pragma once
// Selects points by criteria: a list of names and name ranges or a radius around a point, a
// window of coordinates and the code. It serves the point grid (matching rows become selected)
// and the stake list (matching points get stake orders). One dialog lives as long as the
// program, so that the criteria stay filled in from one search to the next.
#include "program/projectmodel/StakingListQV.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CGridCtrl;
class CgPoint;

class CFindDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2785;
    static constexpr UINT kLandscapeTemplate = 2781;
    // Tabs.
    static constexpr UINT kTabButtons[3] = {2802, 2803, 2804};
    // Names.
    static constexpr UINT kNameRangeRadio = 1424;
    static constexpr UINT kRadiusRadio = 1202;
    static constexpr UINT kAllPointsRadio = 1441;
    static constexpr UINT kNameRange = 2808;
    static constexpr UINT kCentre = 3236;
    static constexpr UINT kRadius = 3237;
    // Coordinates: from and to of each row, in the project's coordinate order.
    static constexpr UINT kFrom[3] = {752, 746, 745};
    static constexpr UINT kTo[3] = {772, 1235, 2810};
    static constexpr UINT kCoordLabels[3] = {2661, 2662, 884};
    // Code.
    static constexpr UINT kCode = 2811;
    static constexpr UINT kMatchCase = 1402;
    static constexpr UINT kWholeCode = 1417;

    enum Mode { kGrid = 1, kStakeList = 2 };
    enum NameCriterion { kByNameRange, kByRadius, kAllPoints };
    // A coordinate window: north, east and elevation, each with a minimum and a maximum; an
    // undefined bound does not filter.
    struct Window {
        std::array<double, 3> low;
        std::array<double, 3> high;
    };

    explicit CFindDlg(CWnd* parent = nullptr);
    ~CFindDlg() override;

    // The program's one find dialog.
    static CFindDlg& Shared();

    void SetTarget(int mode, CGridCtrl* grid, long firstStakeOrder);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // 1 when the point meets every active criterion; a criterion that cannot be tested sets the
    // error text and fails.
    int Matches(const CgPoint& point, CString* error);
    static int IsWithinRadius(const CgPoint* centre, const CgPoint* point, double radius, CString* error);
    // The search of the current target; the number of matches, -1 after an error (told).
    int Search();

    void ChooseNameCriterion(NameCriterion criterion);
    void ShowTab(int tab);
    int GetTab() const { return tab_; }
    long GetNextStakeOrder() const { return nextStakeOrder_; }
    int IsAddAllPoints() const { return addAllPoints_; }
    int IsCriteriaInUse() const { return criteriaInUse_; }
    void ClearCriteria();
    // The code criterion last entered; matchCase and wholeCode are its two options.
    CString GetCodeText() const { return codeText; }

    // The criteria as typed.
    CString nameRange;
    CString centreName;
    CString radiusText;
    std::array<CString, 3> fromText;
    std::array<CString, 3> toText;
    CString codeText;
    int matchCase = 0;
    int wholeCode = 0;
    NameCriterion nameCriterion = kByNameRange;
    Window window;

private:
    void OnLayout(const CRect& body) override;
    // The coordinate window and the radius as typed; false when a text is refused (with the
    // reader's message, its field focused to try again).
    bool readWindow();
    // The radius criterion resolved once for a whole search: whether it applies, its centre (null
    // when not found) and its radius.
    struct RadiusCriterion {
        bool active = false;
        const CgPoint* centre = nullptr;
        double radius = 0;
    };
    RadiusCriterion radiusCriterion();
    int matches(const CgPoint& point, const RadiusCriterion& radius, CString* error);
    int matchesCode(const CString& code) const;
    int searchGrid();
    int searchStakeList();
    void enableNameFields();
    void placePages();

    std::array<CBtn, 3> tabs_;
    std::array<CEditEx, 10> fields_;
    int tab_ = 0;
    int targetMode_ = kGrid;
    CGridCtrl* grid_ = nullptr;
    long nextStakeOrder_ = 0;
    int criteriaInUse_ = 0;
    int addAllPoints_ = 0;
    int pagesPlaced_ = 0;
};

// The stake list's point choice through the program's find dialog.
class CFindStakeServices : public CStakeListServices {
public:
    int ChoosePoints(int mode, int nextOrder, int& flag) override;
};
