#pragma once
// The traverse and intersection bar: a new point from known project points without measuring, by
// direction and distance from a point, by an angle turned from a backsight and a distance, or as
// the intersection of two directions, a direction and a distance, or two distances. Points are
// typed, recalled or picked on the map; the known points, the input directions and distances and
// the result are drawn in the sketch "traversetoolbar" as the user types. The result is stored as
// a project point with its SP record and a calculation-history entry; after a store the points are
// kept so that the next leg can be computed from the stored point at once.
//
// Units: directions and angles in decimal degrees, distances ground distances in the project's
// length unit; undefined values are -99999999.0.
#include "platform/framework/CComboBox.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <array>

class CTravIntersect : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2032;
    static constexpr int kUIMode = 9;
    enum Control : UINT {
        kMethodList = 2759,
        kReport = 2815,
        kPoint1Label = 2757,
        kPoint2Label = 2758,
        kPoint1Field = 2753,
        kPoint2Field = 2754,
        kValue1Label = 2755,
        kValue2Label = 2756,
        kValue1Field = 2751,
        kValue2Field = 2752,
        kStore = 2837,
        kClose = 2691,
    };
    enum Method : int {
        kTraverse = 1,
        kDirectionDistance = 5,
        kDistances = 6,
        kDirections = 8,
        kAngleTraverse = 9,
    };

    CTravIntersect();
    ~CTravIntersect() override;

    // Each time the main frame shows the bar.
    void Activate();
    // Clears the map's prompt and the main frame's tool state.
    static void ClearPromptAndRestore();

    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    void OnMethodChange();
    void OnPoint1SetFocus();
    void OnPoint2SetFocus();
    void OnValueSetFocus();
    void OnPoint1KillFocus();
    void OnPoint2KillFocus();
    void OnValue1KillFocus();
    void OnValue2KillFocus();
    void OnStore();
    void OnShowReport();
    void OnClose();

    void ResetInputs(int keep);
    void ValidateAndCompute();
    // The report of the result: the store form (for the calculation history) or the display form.
    CString BuildReport(int storeForm);
    void Refresh(int ending = 0);

    int GetMethod() const { return m_method; }
    const Pnt& GetResult() const { return m_result; }
    const Pnt& GetSolution(int which) const { return which == 2 ? m_solution2 : m_solution1; }
    const Pnt& GetPoint(int which) const { return which == 2 ? m_point2 : m_point1; }
    int HasResult() const { return m_resultValid; }
    int HasTwoSolutions() const { return m_twoSolutions; }
    double GetDirection1() const { return m_direction1; }
    double GetDistance2() const { return m_distance2; }
    const CString& GetReportText() const { return m_reportText; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyScaling() override { m_bLayoutPending = 1; }

private:
    void setUp();
    void layOut();
    void readTexts();
    void recallPoint(int which);
    int compute();
    void drawInputGeometry(const Pnt& point, double direction, double distance);
    void writeLabels();
    void writeValues();
    void writeTexts();
    void updateButtons();
    void focusAfter(UINT field);
    double readValue(UINT field, const CString& text, bool distance, bool asDirection);
    double azimuthOfAngle() const;
    CString coordinateLines(const Pnt& point, UINT format);

    int m_method = kTraverse;
    Pnt m_point1, m_point2, m_result, m_solution1, m_solution2;
    double m_direction1 = UNDEFINED_VALUE;
    double m_direction2 = UNDEFINED_VALUE;
    double m_distance1 = UNDEFINED_VALUE;
    double m_distance2 = UNDEFINED_VALUE;
    int m_point1Set = 0, m_point2Set = 0;
    int m_resultValid = 0;
    int m_twoSolutions = 0;
    int m_activePointField = 1;
    CString m_reportText;
    int m_bActive = 0;
    int m_bLayoutPending = 0;
    int m_storing = 0;
    int m_storeEnabled = 0;
    int m_setUp = 0;
    // The texts of the two point fields, the two value fields and the four labels.
    CString m_point1Text, m_point2Text, m_value1Text, m_value2Text;
    CString m_point1Label, m_point2Label, m_value1Label, m_value2Label;
    CComboBox m_methods;
    std::array<CEditEx, 4> m_fields;
    std::array<CBtn, 3> m_buttons;
};
