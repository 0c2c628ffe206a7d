#pragma once
// The inverse tool bar (UI mode 19): the direction, distances, height difference, grade and
// coordinate differences between points typed or tapped in the map, straight or along a circular
// arc, chained (each leg from the end of the last) or radial (every leg from the first point);
// with the area and perimeter when the legs close on their first point. Each leg is reported in a
// ground and a grid block, its report appended to the COGO history when it is new or changed; the
// last leg's summary shows on the bar, and its direction or distance goes back to the input field
// that started the bar.
//
// Units: directions and angles in decimal degrees (the project's direction convention for
// directions), lengths in the project's length unit.
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/Object.h"

#include <array>
#include <vector>

class CgPoint;
class Pnt;

// One entry of the leg list: kind 0 the start point, 1 a line, 2/3 an arc about its centre
// clockwise/counter-clockwise, 4 an arc through a point on it.
struct InverseLeg {
    int kind = 0;
    CgPoint* point = nullptr;
    CgPoint* third = nullptr;
};

class CInverseToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2163;
    static constexpr int kUIMode = 19;
    enum Control : UINT {
        kSummary = 2799,
        kReport = 2815,
        kFromLabel = 2008,
        kFromField = 2902,
        kThirdLabel = 1880,
        kThirdField = 1594,
        kToLabel = 1882,
        kToField = 2903,
        kChain = 1246,
        kKind = 1044,
        kClose = 2691,
    };
    enum Target { kFrom, kTo, kThird };

    CInverseToolbar();
    ~CInverseToolbar() override;

    void Start(CgPoint* start);
    void InputCallback(int code, void* object, long value, unsigned int kind) override;
    void toXml(FStream&) const override {}

    // The last straight leg's ground direction and horizontal distance.
    CString GetDirectionText() const { return m_directionText; }
    CString GetDistanceText() const { return m_distanceText; }
    double GetDirection() const { return m_direction; }
    double GetDistance() const { return m_distance; }

    // Typing: a field's text as it stands when it loses the focus.
    void SetFieldText(Target field, const CString& text);
    void OnFieldSetFocus(Target field);
    void OnFieldKillFocus(Target field);
    void SetChainMode(int chained);
    void SetKind(int kind);
    void ResolveFields();
    void Recalculate();
    void OnReport();
    void Close();

    const std::vector<InverseLeg>& GetLegs() const { return m_legs; }
    const CString& GetSummary() const { return m_summary; }
    const CString& GetLastReport() const { return m_lastReport; }
    CString GetFieldText(Target field) const { return m_texts[field]; }
    int GetPickTarget() const { return m_pickTarget; }
    int GetKind() const { return m_kind; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    struct Block;
    CString inverseLine(const Pnt& from, const Pnt& to, const CString& fromName, const CString& toName,
                        int* closes);
    CString inverseArc(const Pnt& from, const Pnt& to, const Pnt& third, const CString& fromName,
                       const CString& toName, const CString& thirdName, int kind, int* closes);
    CString areaLines();
    void appendToHistory(size_t leg, const CString& report);
    void drawSketch(int eraseOnly);
    void setUp();
    void readTexts();
    void writeTexts();
    void endPicking();
    void focusField(Target field);
    void showSummary();
    void layOut();
    void removeLegsAfterStart();

    std::array<CEditEx, 3> m_fields;
    CComboEx m_chainCombo, m_kindCombo;
    CStaticEx m_summaryText;
    std::array<CBtn, 2> m_buttons;
    std::array<CString, 3> m_texts;
    std::array<CgPoint*, 3> m_points{};
    int m_chained = 1;
    int m_kind = 1;
    int m_pickTarget = kFrom;
    std::vector<InverseLeg> m_legs;
    // Each leg's report as last appended to the history.
    std::vector<CString> m_appended;
    double m_direction = 0.0, m_distance = 0.0;
    CString m_directionText, m_distanceText;
    double m_previousDirection = 180.0;
    double m_runningLength = 0.0;
    CString m_legSummary;
    CString m_summary;
    CString m_lastReport;
    int m_setUp = 0;
    int m_writing = 0;
};
