#pragma once
// The dialog every storing tool passes a point through: id, code with completion against the
// feature-code library, note, coordinates, target or antenna height, store mode, line command
// and attributes. OK checks the id and the code and stores the point, unless the caller stores
// it or the observation is to be averaged into an existing point.
#include "program/points/CCodeDropList.h"
#include "program/points/CStorePointServices.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

class CgPoint;
class G2DataStatistics;

class CDlgEditPnts : public CXGDialog {
public:
    static constexpr UINT kTemplate = 109;
    // The layout of the landscape screen: the fields on the left, the store mode and the line and
    // extra buttons on the right.
    static constexpr UINT kTemplateLandscape = 2634;
    enum Control : UINT {
        kId = 1282,
        kDescription = 1286,
        kCodeList = 1348,
        kCoord0 = 2923,
        kCoord1 = 2924,
        kCoord2 = 2925,
        kLabel0 = 873,
        kLabel1 = 876,
        kLabel2 = 877,
        kHeight = 2926,
        kHeightLabel = 1101,
        kStoreMode = 3461,
        kStoreModeLabel = 3460,
        kCodeButton = 1158,
        kNote = 2899,
        kGis = 2897,
        kStraight = 2878,
        kSmooth = 2894,
        kArc = 2895,
        kAdvanced = 2898,
        kInfo = 2896,
        kAverage = 3235,
    };
    enum Flag : int {
        kMeasured = 0x1,
        kCalculated = 0x2,
        kUserEntered = 0x4,
        kStaked = 0x8,
        kKeepIdAndCode = 0x10,
        kNoExtras = 0x20,
        kCoordsReadOnly = 0x40,
        kViewOnly = 0x80,
        kHeightDisabled = 0x100,
        kNoLibraryAdd = 0x200,
        kSideshotOnly = 0x400,
        kNoObservationModes = 0x800,
        kFindNear = 0x1000,
        kCallerStores = 0x2000,
        kIdAndCodeOnly = 0x4000,
        kIdAndCodeReadOnly = 0x8000,
        kOfferAveraging = 0x10000,
        // The point has no elevation until one is typed: an undefined one stays empty, not 0.
        kNoElevation = 0x20000,
    };
    enum StoreMode { kModePoint = 0, kModeGnss = 1, kModeTraverse = 2, kModeSideshot = 3, kModeAverage = 4 };
    enum LineCommand { kLineNone = 0, kLineStraight = 2332, kLineSmooth = 2333, kLineArc = 2334 };
    static constexpr UINT kListTimer = 1;
    static constexpr UINT kListDelayMs = 250;

    explicit CDlgEditPnts(CWnd* parent = nullptr);
    ~CDlgEditPnts() override;

    // 2 without a point; 1 when the same-position question was answered yes; else the footer
    // button that closed the dialog. After 1 the caller's point holds the edited point.
    virtual int EditPoint(Pnt* point, int flags, Shot* shot, G2DataStatistics* gnssStats, CString title);
    // Enters points one after another; the number stored as new points.
    int EnterPoints();
    int GetStoreMode() const { return storeMode; }
    int IsAveragedWithExisting() const { return averageWithExisting; }
    // Source 2 total station, 1 GNSS, 0 entered.
    int GetPointAndSource(Pnt* out, int* source) const;
    void SetAveragingButton(int allowed) { averagingAllowed = allowed; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;
    void OnOK() override;

    int CheckPointId();
    const Pnt& GetPoint() const { return point; }
    CListBox& GetCodeList() { return codeList_; }
    int IsCodeListOpen() const { return listOpen_; }

    // Read by the callers after the run.
    CgPoint* storedPoint = nullptr;
    int sideshot = 1;
    int antennaHeightChanged = 0;
    int storedCount = 0;
    int overwrite = 0;
    StoreAttributes attributes;

private:
    void OnLayout(const CRect& body) override;
    void setupControls();
    void fillStoreModes();
    void updateControlStates();
    void refreshFields(int reformatHeight);
    void readControls();
    void writeControls();
    void onCoordKillFocus(int column);
    void onIdKillFocus();
    void onHeightChange(int lostFocus);
    void previewHeight();
    void applyHeight();
    void fillCodeList();
    void showCodeList(int open);
    void onDescriptionChange();
    void onDescriptionKillFocus();
    void onListChoice();
    void onTimer(UINT_PTR id);
    void onCodeButton();
    void onNote();
    void onGis();
    void onLineCommand(int command);
    void updateLineButtons();
    void onAdvanced();
    void onAverage();
    void onInfo();
    void onStoreModeChange();
    int checkDescription();
    // The number of the figure the stored point joined, 0 for none.
    int addToFigure();
    int prompt(UINT text, const CString& detail = CString());
    void message(const CString& text);
    bool averageMode() const { return storeMode == kModeAverage; }
    bool has(int flag) const { return (flags_ & flag) != 0; }
    bool heightEdited() const;

    CEditEx idField_, descriptionField_, coordFields_[3], heightField_;
    CCodeDropList codeList_;
    CComboEx storeModeBox_;
    CBtn buttons_[9];

    CString coordText[3], coordLabel[3];
    CString idText, heightText, heightLabel, description;
    int gisButtonShown = 1, infoButtonShown = 1, advancedButtonShown = 1;
    int initialised = 0;
    int isNew = 1;
    Pnt point;
    Shot* shot_ = nullptr;
    // The shot as edited: the caller's shot takes it only when OK stores the point.
    Shot editedShot_;
    G2DataStatistics* gnssStats_ = nullptr;
    double editedAntennaHeight_ = 0.0; // metres
    // The edited heights when the height field took the focus: a refused text brings them back,
    // whatever its readable beginning previewed while it was typed.
    double targetHeightOnEntry_ = 0.0;
    double antennaHeightOnEntry_ = 0.0; // metres
    double antennaDelta_ = 0.0;         // metres, true height before minus after
    int heightShow = 5;
    // Where the open code list ends: two pixels above the footer (client pixels).
    int codeListBottom_ = 0;
    int flags_ = 0;
    CString title_;
    int storeMode = 0;
    int averagingAllowed = 1;
    int averageWithExisting = 0;
    int autoComplete = 1;
    UINT_PTR listTimer = 0;
    int listOpen_ = 0;
    int updating_ = 0;
};
