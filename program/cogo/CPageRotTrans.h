#pragma once
// The rotate, translate and scale page: moves a set of project points as one body (rotation
// about a pivot, translation by two points and by a typed vector, scaling about a base point),
// stores them again, records the run in the raw file and keeps the old state of the points of the
// last run for one undo. The control-point matching of the calibration fills the same undo list
// before it moves points, so that the undo reverts whichever of the two ran last.
//
// One page lives for the program's run (the application makes it on first use), modeless. The
// points are every project point in a typed range, or the rows selected in column 1 of the point
// table's grid that started the page.
//
// Units: coordinates and lengths in the project's grid unit, angles in decimal degrees, azimuths
// clockwise from north; a positive rotation turns clockwise.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

#include <array>
#include <unordered_set>
#include <vector>

class CGridCtrl;
class CgPoint;
class CgPointsQV;
class CProgressWnd;

class CPageRotTrans : public CXGDialog {
public:
    static constexpr UINT kTemplate = 155;
    static constexpr UINT kTemplateWide = 2142;
    // The mode buttons and the rotation's radio buttons.
    static constexpr UINT kRotateMode = 1151, kTranslateMode = 1157, kScaleMode = 1158;
    static constexpr UINT kByAngle = 1195, kByAzimuths = 1202;
    // The input fields.
    static constexpr UINT kScaleBase = 991, kEndPoint = 1001, kStartPoint = 1003, kPivot = 995;
    static constexpr UINT kAzimuthFrom = 2738, kAzimuthTo = 752, kScale = 836, kRotation = 993;
    static constexpr UINT kShiftElev = 796, kShiftColumn0 = 999, kShiftColumn1 = 997;
    static constexpr UINT kDistance = 1005, kAzimuth = 1004;
    // The coordinate labels of the shifts and each group's first control.
    static constexpr UINT kLabelColumn0 = 2734, kLabelColumn1 = 2735, kLabelColumn2 = 2801;
    static constexpr UINT kRotateFirst = 2730, kTranslateFirst = 2732, kScaleFirst = 2731;
    static constexpr UINT kCmdPointTable = 1573, kCmdProgramMenu = 2589;

    static constexpr UINT kTextTitle = 23410, kTextApply = 23411, kTextUndo = 23412;
    static constexpr UINT kTextRotate = 23415, kTextTranslate = 23416, kTextScale = 23417;
    static constexpr UINT kTextStartOver = 23418, kTextProgressTitle = 23419;
    static constexpr UINT kTextPivot = 23420, kTextAngle = 23421, kTextAzimuthFrom = 23422;
    static constexpr UINT kTextAzimuthTo = 23423, kTextStart = 23424, kTextEnd = 23425;
    static constexpr UINT kTextShift[3] = {23426, 23427, 23428};
    static constexpr UINT kTextAzimuth = 23429, kTextDistance = 23430, kTextBase = 23431;
    static constexpr UINT kTextScaleFactor = 23432, kTextMoved = 23433;
    static constexpr UINT kTextTranslating = 23435, kTextRotating = 23436, kTextScaling = 23437;
    static constexpr UINT kTextWalking = 23438, kTextRange = 23444, kTextSetupCleared = 23445;
    static constexpr UINT kTextUndoQuestion = 23446, kTextUndoing = 23448, kTextUndoNote = 23449;
    static constexpr UINT kTextNothingToUndo = 23450, kTextUndone = 23505, kTextRunNote = 23506;
    // A store that failed stopped the run at that point.
    static constexpr UINT kTextStoreFailed = 41100;

    enum Mode { kModeRotate = 0, kModeTranslate = 1, kModeScale = 2 };

    // What the page's fields hold. A point is the project point its typed id recalled, or a reset
    // record (no project point) when the id named none.
    struct Inputs {
        Pnt fromPnt;
        Pnt toPnt;
        Pnt scaleBase;
        Pnt pivot;
        double distance = 0.0;
        double azimuth = 0.0;
        double deltaEast = 0.0;
        double deltaNorth = 0.0;
        double deltaElev = 0.0;
        double rotation = 0.0;
        double scale = 1.0;
        double azimuthFrom = 0.0;
        double azimuthTo = 0.0;
        int byAzimuths = 0;
    };

    // The old state of one point of the last run: its record (with no project point, which may be
    // gone by the time of the undo) and the attributes the store puts back.
    struct UndoPoint {
        Pnt pnt;
        int role = 0;
        int dtm = 0;
        int surveyType = 0;
        int zone = 0;
    };

    // What a run did: the points the last pass that ran processed, and whether a store failed.
    struct RunResult {
        int chosen = 0;
        int processed = 0;
        int failed = 0;
    };

    explicit CPageRotTrans(CWnd* parent = nullptr);
    ~CPageRotTrans() override;

    // Takes the grid (null for a point range); from the second start of the program's run on,
    // offers to clear the inputs. The caller shows the page.
    void Start(CGridCtrl* grid);
    int CanUndo() const { return m_undoList.empty() ? 0 : 1; }
    // 1 when the points of the last run were put back; 0 with an empty list or when the user
    // declined.
    int Undo();
    void ClearPointList() { m_undoList.clear(); }
    // Keeps a copy of the record's old state (the attributes of its project point, when it has
    // one); nothing for null.
    void AddUndoPoint(const Pnt* pnt);
    const std::vector<UndoPoint>& GetUndoList() const { return m_undoList; }

    // The run on the inputs: the notes, the three passes and the final message.
    RunResult Apply();
    const Inputs& GetInputs() const { return m_in; }
    // Takes the inputs and shows them as the fields do.
    void SetInputs(const Inputs& inputs);
    const CString& GetRange() const { return m_range; }
    void SetRange(const CString& range) { m_range = range; }
    int GetMode() const { return m_mode; }
    int IsSetupTouched() const { return m_setupTouched; }
    CGridCtrl* GetSourceGrid() const { return m_sourceGrid; }
    // The text a field shows.
    CString GetFieldText(UINT control) const;

    // The three point operations; points with no project point (and the pivot or base point
    // itself) are left alone by the rotation and the scaling.
    static void RotatePoint(Pnt& point, const Pnt& pivot, double angle);
    static void TranslatePoint(Pnt& point, double east, double north, double elev);
    static void ScalePoint(Pnt& point, const Pnt& base, double factor);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnLayout(const CRect& body) override;

private:
    enum class Pass { Rotate, Translate, Scale };
    struct Chosen {
        bool rotate = false;
        bool scale = false;
        bool byPoints = false;
        bool byVector = false;
    };

    void setMode(int mode);
    void setByAzimuths(int on);
    void readField(UINT control);
    void readPoint(UINT control, Pnt& point);
    void RefreshFields();
    void putTexts();
    Chosen choose() const;
    void writeNotes();
    void computeVector();
    int runPass(Pass pass, const Chosen& chosen, int* failed);
    void collectRange(const CgPointsQV& group);
    int walkGrid(CgPointsQV& group, Pass pass, bool runs, CProgressWnd& progress, int* failed);
    int walkRange(Pass pass, bool runs, CProgressWnd& progress, int* failed);
    // Transforms and stores one point; false when the store failed.
    bool process(const CgPoint& point, Pass pass, bool runs, bool store);
    // Whether the run has stored the point already.
    bool storedBefore(const CgPoint& point) const { return m_storedPoints.count(&point) != 0; }
    void noteStored(const CgPoint& point, CString id);
    void recordStoredPoints(CgPointsQV& group);
    void reread(Pnt& point) const;
    CString& text(UINT control);
    const CString& text(UINT control) const;

    std::array<CEditEx, 13> m_fields;
    std::array<CBtn, 3> m_modeButtons;
    std::array<CString, 13> m_texts;
    int m_mode = kModeRotate;
    Inputs m_in;
    Pnt m_delta;
    double m_vectorEast = 0.0;
    double m_vectorNorth = 0.0;
    double m_vectorElev = 0.0;
    CGridCtrl* m_sourceGrid = nullptr;
    CString m_range;
    int m_setupTouched = 0;
    int m_started = 0;
    std::vector<UndoPoint> m_undoList;
    // The run's undo copies and the ids it stored, in order; the passes store the same points
    // again, which are told apart by the project's point they are.
    std::vector<UndoPoint> m_runUndo;
    std::vector<CString> m_storedIds;
    std::unordered_set<const CgPoint*> m_storedPoints;
    // The points of the range, read once a run.
    std::vector<CgPoint*> m_rangePoints;
};
