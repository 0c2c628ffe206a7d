#pragma once
// The stake points dialog: the design point to stake (typed, picked, previous, next or nearest to
// the instrument), a horizontal offset from it by direction and distance and the elevation to
// stake, the stake list and current-point switches; Stake starts the stake bar on the resulting
// point, which is a free position when the offset or elevation moved it. Modeless, owned by the
// stake manager. Directions in degrees, lengths in the project unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

class StkManager;

class CStkPntDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2141;
    static constexpr UINT kWideTemplate = 2793;
    enum Control : UINT {
        kPointId = 2813,
        kAxisLabel0 = 2727,
        kAxisLabel1 = 2728,
        kAxisLabel2 = 2710,
        kAxisValue0 = 2661,
        kAxisValue1 = 2662,
        kElevation = 3560,
        kDescription = 2812,
        kDirection = 1887,
        kDistance = 1238,
        kDirectionLabel = 1888,
        kDistanceLabel = 1239,
        kIdLabel = 2814,
        kPrevious = 1727,
        kNext = 1739,
        kNearest = 1151,
        kUseList = 3499,
        kStakeList = 1217,
        kCurrentPoint = 3500,
        kNoLayout = 1401,
        kRoles = 2779,
        kHidden = 3039,
    };
    // Owner kinds of a point: 2 and 3 are points of a background drawing or another collection.
    static constexpr int kOwnerBackground = 2, kOwnerOther = 3;

    explicit CStkPntDlg(StkManager& manager);
    ~CStkPntDlg() override;

    // Called by the manager after showing the dialog: the design point, or none to keep it.
    void SetPoint(const Pnt* point);
    void UpdateDisplay();
    int HasOffset() const;

    int ShowModeless(int show) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL DestroyWindow() override;
    void OnOK() override;
    void OnCancel() override;

    // The handlers.
    void OnIdChanged();
    void OnIdKillFocus();
    void OnPrevious();
    void OnNext();
    void OnNearest();
    void OnUseList();
    void OnCurrentPoint();
    void OnDirectionKillFocus();
    void OnDistanceKillFocus();
    void OnElevationKillFocus();
    void OnStakeList();

    Pnt DesignPnt, StakePnt;
    double OffsetDirection = 0.0;
    double OffsetDistance = 0.0;
    double HeightOffset = 0.0;
    int UseStakeList = 0;
    int UseCurrentPoint = 0;
    int NoLayoutDlg = 0;

private:
    void OnLayout(const CRect& body) override;
    void place(UINT id, int x, int y, int w, int h);
    // The id, description, coordinate and offset rows from the body's left to right, row high,
    // their labels label wide (screen pixels); answers the top of what follows them.
    int placeFields(const CRect& body, int label, int row, int right);
    // The point buttons in two rows under the fields, from top down; answers the top of what
    // follows them.
    int placeButtonRows(const CRect& body, int top);
    // The point buttons in a column beside the fields.
    void placeButtonColumn(const CRect& column);
    bool isBackground() const;
    // The design point from the project point the id names; emptied when there is none.
    void recallDesign();
    void step(bool forward);
    void findNearest();
    // The instrument's position: GNSS first, then the total station; 0 without one.
    int instrumentPosition(Pnt* out) const;
    void show(UINT id, bool on);
    void enable(UINT id, bool on);
    void setCheck(CBtn& button, int on);
    void fillControls();
    // The id field takes the focus with its proposed id selected, so that typing replaces it; again
    // once the screen that opened the dialog (a menu) has given the focus back.
    void selectId();
    void selectIdAfterOpening();
    static constexpr UINT kSelectIdMessage = WM_USER + 1;
    // The offset field's text as the user left it, shown before as shown: left as shown it keeps
    // *value (which its rounded text would lose); else the reader's value, empty as empty says,
    // or a refusal with the reader's message that keeps *value. False when refused.
    enum class Entry { Angle, Length };
    bool readOffset(Entry kind, const CString& text, const CString& shown, double empty, double* value);
    // The fields shown again, the refused one (if any) taking the focus with its text selected.
    void showAfterEntry(bool read, CEditEx& field);

    StkManager& manager_;
    CString m_strId, m_strAxis[3], m_strValue[2], m_strElevation, m_strDescription, m_strDirection,
        m_strDistance;
    CEditEx m_edtId, m_edtElevation, m_edtDirection, m_edtDistance;
    CBtn m_btnPrevious, m_btnNext, m_btnNearest, m_btnUseList, m_btnStakeList, m_btnCurrentPoint;
    bool buttonsReady_ = false;
    bool filling_ = false;
};
