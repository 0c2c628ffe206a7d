#pragma once
// The line partition tool bar (UI mode 28): divides one segment of a figure into a number of equal
// parts, into pieces of a length, or (on an arc) into pieces of a central angle. The division
// points are previewed in the map; Apply stores them as new points and rebuilds the figure with
// them as vertices (a new figure number, the source figure's feature). Back returns to the line
// command bar with the same segment.
//
// Units: lengths in the project's length unit (horizontal), angles in decimal degrees.
#include "program/map/CMapBarBase.h"
#include "program/ui/CComboEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <vector>

class SegmentPnt;

class CLinePartitionToolbar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2979;
    static constexpr int kUIMode = 28;
    enum Control : UINT {
        kLabelMethod = 2991,
        kLabelValue = 2992,
        kMethod = 2759,
        kValue = 2990,
        kApply = 1151,
        kBack = 1501
    };
    enum Method { kNoMethod = -1, kParts = 0, kLength = 1, kAngle = 2 };
    static constexpr double kStartValue = 2.0;

    CLinePartitionToolbar();
    ~CLinePartitionToolbar() override;
    void toXml(FStream&) const override {}

    void Start(SegmentPnt* node);
    void DrawPreview(int eraseOnly);
    void OnMethodChange();
    void OnValueChange();
    void OnValueKillFocus();
    void OnApply();
    void OnBack();

    // The distances from the segment's start of the division points, each below the length.
    // radius: of an arc segment, 0 or less without one.
    static std::vector<double> Positions(int method, double value, double length, double radius);

    int GetMethod() const { return m_method; }
    double GetValue() const { return m_value; }
    int IsPreviewValid() const { return m_valid; }
    SegmentPnt* GetSegment() const { return m_node; }

protected:
    void Layout(const CRect& client) override;

private:
    void showValue();
    void readValue(int showErrors);
    std::vector<double> positions() const;
    std::vector<Pnt> divisionPoints() const;
    int segmentKind() const;

    CComboEx m_methodList;
    CEditEx m_valueField;
    CBtn m_apply;
    CBtn m_back;
    SegmentPnt* m_node = nullptr;
    int m_method = kParts;
    double m_value = kStartValue;
    CString m_text;
    int m_valid = 0;
    int m_writing = 0;
};
