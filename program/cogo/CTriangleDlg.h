#pragma once
// The triangle solver: the user picks which three elements of a plane triangle are known, types
// them (a side field can take a distance from the inverse tool) and solves; the sides, angles and
// area, and both triangles of the ambiguous case, come in a text report. A sketch shows a
// triangle with the known elements in red. One instance lives for the program's run, modeless;
// closing only hides it, so the case and the values are kept.
//
// Units: sides in the project's length unit, angles in radians inside, shown and typed in the
// project's angle unit.
#include "platform/framework/CComboBox.h"
#include "program/cogo/TriangleSolver.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class CTriangleDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2699;
    static constexpr UINT kField1 = 2751;
    static constexpr UINT kField2 = 2752;
    static constexpr UINT kField3 = 746;
    static constexpr UINT kCaseList = 2785;
    static constexpr UINT kLabel1 = 2755;
    static constexpr UINT kLabel2 = 2756;
    static constexpr UINT kLabel3 = 2786;
    static constexpr UINT kCmdProgramMenu = 2589;

    static constexpr UINT kTextTitle = 26183;
    static constexpr UINT kTextSolve = 26184;
    static constexpr UINT kTextFirstCase = 26186;
    static constexpr UINT kTextSketchLabels = 26191; // A, B, C, a, b, c
    static constexpr UINT kTextFailed = 26240;
    static constexpr UINT kTextFirstSolution = 26212;
    static constexpr UINT kTextSecondSolution = 26226;
    static constexpr UINT kTextReport[7] = {26213, 26215, 26217, 26219, 26221, 26223, 26225};

    explicit CTriangleDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaintDialog(CDC* dc) override;

    // Solves the current case: 0 when a known element is missing or the triangle is invalid, else
    // the number of solutions.
    int Solve();
    // The report of the last solve.
    CString BuildReport() const;

    int GetCase() const { return m_nCase; }
    const triangle::Elements& GetFirst() const { return m_first; }
    const triangle::Elements& GetSecond() const { return m_second; }
    int GetSolutions() const { return m_solutions; }

    // The sketch in screen pixels: vertices A (bottom left), B (apex) and C (bottom right) and the
    // base angle in degrees.
    struct Sketch {
        POINT a, b, c;
        float baseAngle;
    };
    static Sketch SketchVertices(int landscape);
    // The chords of an arc around centre: a point every 5 degrees from start (degrees,
    // counter-clockwise from +x, y down the screen) and the end point itself; none when the sweep
    // is not positive.
    static std::vector<POINT> ArcPoints(POINT centre, int radius, double start, double sweep);
    static POINT PolarPoint(POINT centre, int radius, double degrees);

private:
    void updateFields();
    void onSelChangeCase();
    void onKillFocus(int field);
    CString formatElement(triangle::Element e, double value) const;
    void appendSolution(CString& text, const triangle::Elements& t) const;

    CEditEx m_field3;
    CEditEx m_field2;
    CEditEx m_field1;
    CComboBox m_caseList;
    CString m_fieldText[3];
    CString m_labelText[3];
    // What each field last showed: a field left as shown keeps its exact value.
    CString m_shownText[3];
    int m_nCase = 0;
    triangle::Elements m_first;
    triangle::Elements m_second;
    int m_solutions = 0;
};
