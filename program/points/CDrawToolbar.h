#pragma once
// The drawing tool bar under the map: builds new points and linework step after step from a start
// point, by a line of direction and distance, a circular curve (radius with delta, arc length or
// chord) or a connection of existing points (line, arc by centre either way, arc through a point,
// smooth curve). The step in hand is previewed as dashed geometry in the map's sketch layer;
// storing it makes its points, extends the figure being drawn, records the observation and moves
// the start on. Stored steps are taken back newest first. A laser rangefinder's readings flow in.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Object.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

class FigInfo;
class SegmentPnt;

// One stored step. Figures and vertices are kept by number and looked up again before use, since
// either may be deleted elsewhere while the tool runs.
struct DrawUndoRecord {
    int mode = 0;
    double direction = 0.0;
    CString startId;
    CString endId;
    CString centreId;
    int figure = 0; // 0 when the step made no linework
    int vertex = 0;
};

class CDrawToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2902;
    enum Mode { kLineFigure = 0, kCurveFigure = 1, kLine = 2, kCurve = 3, kConnect = 4 };
    enum CurveDefinition { kDelta = 0, kArcLength = 1, kChord = 2 };
    enum ConnectKind {
        kStraight = 0,
        kArcClockwise = 1,
        kArcCounterClockwise = 2,
        kArcThrough = 3,
        kSmooth = 4
    };
    enum Control : UINT {
        kStartLabel = 2938,
        kStartField = 2939,
        kModeLabel = 2940,
        kModeCombo = 2779,
        kDistanceLabel = 2709,
        kDistanceField = 1238,
        kDirectionLabel = 2708,
        kDirectionField = 1887,
        kTurnLeft = 1153,
        kTurnRight = 2935,
        kTurnAngleCombo = 2802,
        kStartDirectionLabel = 2941,
        kStartDirectionField = 2945,
        kCurveDefinitionCombo = 2803,
        kCurveValueField = 2943,
        kRadiusLabel = 2944,
        kRadiusField = 752,
        kCounterClockwise = 1154,
        kClockwise = 2937,
        kConnectLabel = 2942,
        kConnectCombo = 2804,
        kSecondLabel = 2946,
        kSecondField = 2947,
        kThirdLabel = 2948,
        kThirdField = 2949,
        kStore = 2837,
        kStoreWithDialog = 2936,
        kUndo = 28,
        kClose = 2691,
    };

    CDrawToolbar();
    ~CDrawToolbar() override;

    // Prepares and shows the tool from the start point or to continue the figure (either may be
    // null); 1.
    int Start(const Pnt* start, FigInfo* figure);
    void UpdatePreview(int ending);
    void RefreshFields();
    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    // The steps.
    void StoreStep();
    void StoreStepWithDialog();
    int TakeExistingPoint(CgPoint& record, UINT question);
    // The figure's last vertex before the step (by figure and vertex number), 0 0 for none.
    std::pair<int, int> AddStepToFigure(const CgPoint& start, const CgPoint& end, const CgPoint* centre,
                                        int direction, int smooth);
    void PushUndo(int mode, double direction, const CString& start, const CString& end, const CString& centre,
                  std::pair<int, int> vertex);
    void ClearUndo() { undoList_.clear(); }
    int ConnectPoints();
    void Undo();
    LRESULT OnMeterReading(WPARAM kind);

    // The value handlers the controls run, also for scripted use.
    void OnModeChanged();
    void OnCurveDefinitionChanged();
    void OnConnectKindChanged();
    void OnTurn(int sign);
    void OnValueChanged(UINT field, int leaving);
    void OnPointFieldLeft(UINT field);
    void OnFocusGained(UINT control);

    // The bar's state.
    int mode = kConnect;
    int pickTarget = 0;
    int curveDefinition = kDelta;
    int turnDirection = 0;
    int connectKind = kStraight;
    CString startId, secondId, thirdId;
    double distance = 0.0;
    double direction = 0.0;
    double turnAngle = 90.0;
    double radius = 0.0;
    double curveValue = 90.0;
    double endDirection = 0.0;
    CgPoint endPoint;
    CgPoint centrePoint;
    int previewValid = 0;
    // The figure the next stored step extends, by number; 0 starts a new figure.
    int activeFigure = 0;

    const std::vector<DrawUndoRecord>& GetUndoList() const { return undoList_; }
    CEditEx& Field(UINT id);
    void SetFieldText(UINT id, const CString& text);
    void SelectComboValue(UINT combo, int value);

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    // The rangefinder's readings stop coming to the bar.
    void stopListening();
    bool listening_ = false;
    void mapMessages();
    void initialise();
    void fillCombo(UINT id, const std::vector<std::pair<CString, int>>& entries, int selected);
    int comboValue(UINT id) const;
    void showGroups();
    void setThirdLabel();
    void focusNextPointField();
    // The focus back to the field with its whole text selected.
    void refocus(UINT field);
    void showPrompt(UINT control);
    void clearPrompt();
    void layOutControls();
    int widestLabel(std::initializer_list<UINT> ids);
    void paint();
    int computeStep(CgPoint& start);
    void previewCurve(const CgPoint& start);
    void moveStartTo(const CString& endName);
    void restoreModeFromCombo();
    FigInfo* figure() const;
    void writeObservation(const CgPoint& start, const CgPoint& end);
    int storeNewPoint(CgPoint& record);
    // A typed length, or an angle (a direction when directionForm), into *value; empty is 0. A
    // text that is not one keeps *value and gives false, refused with the reader's message when
    // the field is left.
    bool readLength(const CString& text, int leaving, double* value);
    bool readAngle(const CString& text, int directionForm, int leaving, double* value);
    // The value a typed field holds; null for other controls.
    double* typedValue(UINT field);

    std::array<CEditEx, 8> fields_;
    std::array<CBtn, 8> buttons_;
    std::vector<DrawUndoRecord> undoList_;
    CString turnText_;
    // The focused field's value when it took the focus: a refused text brings it back, whatever
    // its readable beginning previewed while it was typed.
    double valueOnEntry_ = 0.0;
    int initialised_ = 0;
    int inFocusChange_ = 0;
};
