#pragma once
// Laying a point out with a tape: two project points at which the tape is held and the point to
// lay out. The dialog shows the distance between the tape points and from each of them to the
// point, and draws the triangle in the map's sketch "tapestaking". Modeless; the measurement
// controller keeps the one instance, whose points stay chosen between showings. OK hands over to
// the main frame's worker bar with the triangle left drawn; Cancel removes it.
//
// Units: distances horizontal, reduced by the project scale factor, in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CgPoint;

class CTapeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplatePortrait = 2981;
    static constexpr UINT kTemplateLandscape = 2982;
    enum Control : UINT {
        kTapePoint1Field = 2993,
        kTapePoint2Field = 752,
        kLayoutPointField = 772,
        kTapeDistance = 975,
        kDistance1 = 2994,
        kDistance2 = 2995,
    };
    static constexpr const char* kSketch = "tapestaking";

    explicit CTapeDlg(CWnd* parent = nullptr);
    ~CTapeDlg() override;

    // Shown modeless and brought up to date; the result of showing.
    int Show();
    // The distance texts and the drawing from the three points.
    void UpdateDisplay();
    // The triangle drawn again, or with clearOnly 1 only removed.
    void Draw(int clearOnly);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CgPoint* GetTapePoint1() const { return m_points[0]; }
    CgPoint* GetTapePoint2() const { return m_points[1]; }
    CgPoint* GetLayoutPoint() const { return m_points[2]; }

private:
    // The field's id resolved to a project point, with the point-not-found box when asked.
    void recall(size_t which, int showMessage);

    std::array<CgPoint*, 3> m_points{};
    std::array<CString, 3> m_ids;
    CString m_tapeText, m_distance1Text, m_distance2Text;
    std::array<CEditEx, 3> m_fields;
    // Filling the fields must not read them back as typed.
    int m_filling = 0;
};
