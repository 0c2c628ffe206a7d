/*
 * Turns a method and a value into distances along one figure segment, previews the points at those
 * distances, and on Apply rebuilds the figure around them. Start binds the segment and fills the
 * method list; edits of the method or the value go through readValue or showValue into
 * DrawPreview, which sets the valid flag that OnApply tests. The preview and OnApply both get
 * their points from divisionPoints, so what is stored is what was shown. While the code itself
 * writes to the controls, a flag keeps their change events from being read as typing.
 */
#include "program/cogo/CLinePartitionToolbar.h"

#include "platform/framework/WaitCursor.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/points/CFigures.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using cogotools::Units;

namespace {

enum Text : UINT { kTextParts = 25830, kTextLength = 25831, kTextAngle = 25832 };
constexpr UINT kApplyIcon = 559, kApplyDisabledIcon = 3219, kBackIcon = 593;
constexpr double kTwoPi = 6.28318530717961;
constexpr double kDegreeFraction = 0.002777777777777778;
// A running sum that lands on the end within this share of the length counts as the end.
constexpr double kEndShare = 1e-9;
// Base-screen pixels; Layout scales it before comparing it with the client width.
constexpr int kMaxWidth = 400;

CCogoServices& services() {
    return CCogoServices::Current();
}

// The line command that adds a node of the kind.
int commandFor(int kind) {
    switch (kind) {
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        return CFigures::kCentreArc;
    case SegmentPnt::kPointOnArc:
        return CFigures::kPointArc;
    case SegmentPnt::kSmooth:
        return CFigures::kSmooth;
    default:
        return CFigures::kStraight;
    }
}

// Running sums of the step while below the length.
std::vector<double> runningSums(double step, double length) {
    std::vector<double> out;
    // Repeated addition drifts: ten steps of 0.1 sum to just under 1.0, and without this margin a
    // length of 1.0 would get a division point on top of its end. The margin grows with the length
    // but is at least 1e-9.
    const double end = length - kEndShare * std::max(1.0, length);
    for (double d = step; d < end; d += step)
        out.push_back(d);
    return out;
}

} // namespace

CLinePartitionToolbar::CLinePartitionToolbar() : Object(nullptr) {
    MapControl(CBN_SELCHANGE, kMethod, [this] { OnMethodChange(); });
    MapControl(EN_CHANGE, kValue, [this] { OnValueChange(); });
    MapControl(EN_KILLFOCUS, kValue, [this] { OnValueKillFocus(); });
    MapCommand(kApply, [this] { OnApply(); });
    MapCommand(kBack, [this] { OnBack(); });
    MapUpdateCommandUI(kApply, [this](CCmdUI* ui) { ui->Enable(m_valid ? TRUE : FALSE); });
    MapUpdateCommandUI(kBack, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

CLinePartitionToolbar::~CLinePartitionToolbar() = default;

// A method yields no distances when its value cannot divide the segment, and an empty result is
// what disables Apply. A length of 100 in 5 parts gives 20, 40, 60 and 80; in pieces of 30 it
// gives 30, 60 and 90, with a last piece of 10.
std::vector<double> CLinePartitionToolbar::Positions(int method, double value, double length, double radius) {
    std::vector<double> out;
    if (length <= 0.0) return out;
    switch (method) {
    case kParts: {
        if (value < 2.0) return out;
        const int parts = int(value);
        // readValue floors the number of parts, so the step and the loop count agree. Multiplying
        // the step by i avoids the drift of a running sum.
        const double step = length / value;
        for (int i = 1; i < parts; ++i)
            out.push_back(i * step);
        return out;
    }
    case kLength:
        return value > 0.0 && value < length ? runningSums(value, length) : out;
    case kAngle: {
        if (radius <= 0.0) return out;
        const double circumference = radius * kTwoPi;
        // The angle is compared in degrees but stepped as arc length. With radius 100 and length
        // 157.08 the sweep is 90 degrees, and a value of 30 becomes a step of 52.36, giving points
        // at 52.36 and 104.72.
        const double sweep = length / circumference * 360.0;
        return value > 0.0 && value < sweep ? runningSums(value * circumference * kDegreeFraction, length)
                                            : out;
    }
    default:
        return out;
    }
}

int CLinePartitionToolbar::segmentKind() const {
    return CFigures::GetSegmentType(m_node);
}

// Can be called again for another segment: the controls are set up once, while the method list is
// rebuilt each time because the angle entry is offered for arcs only.
void CLinePartitionToolbar::Start(SegmentPnt* node) {
    m_node = node;
    if (!GetInitialized()) {
        m_apply.Initialize(this, kApply, kApplyIcon, CString(), 0, 16, 1);
        m_apply.SetDisabledIcon(kApplyDisabledIcon);
        m_back.Initialize(this, kBack, kBackIcon, CString(), 0, 16, 1);
        m_methodList.SubclassDlgItem(kMethod, this);
        m_valueField.SubclassDlgItem(kValue, this);
        SetInitialized(1);
    }
    const int kind = segmentKind();
    m_writing = 1;
    m_methodList.ResetContent();
    m_methodList.AddItem(CString(CLoadStr(kTextParts)), kParts);
    m_methodList.AddItem(CString(CLoadStr(kTextLength)), kLength);
    if (SegmentPnt::IsArcNode(kind)) m_methodList.AddItem(CString(CLoadStr(kTextAngle)), kAngle);
    m_writing = 0;
    // The last method is kept if the new segment offers it. After an arc divided by angle, a
    // straight segment has no such entry, so no method is selected and the value field is emptied.
    if (m_methodList.SelectExact(m_method) >= 0)
        OnMethodChange();
    else
        m_method = kNoMethod;
    // positions() gives nothing for these kinds, so the bar hands the segment straight back to the
    // line command.
    if (kind == SegmentPnt::kSmooth || kind == SegmentPnt::kPointOnArc) {
        OnBack();
        return;
    }
    showValue();
    SetLayoutNeeded(1);
    Invalidate();
}

// The value restarts at 2 because a number means something else under each method: 2 parts, 2
// length units or 2 degrees.
void CLinePartitionToolbar::OnMethodChange() {
    m_method = m_methodList.GetSelectedData(kNoMethod);
    m_value = kStartValue;
    const UINT modes = m_method == kLength  ? CEditEx::kKeypad | CEditEx::kInverse4
                       : m_method == kAngle ? CEditEx::kKeypad | CEditEx::kInverse2
                                            : CEditEx::kKeypad;
    m_valueField.Init(modes, this);
    showValue();
}

void CLinePartitionToolbar::showValue() {
    // Zero stands for no usable value and is shown as an empty field.
    if (m_value == 0.0 || m_method == kNoMethod)
        m_text.Empty();
    else if (m_method == kParts)
        m_text.Format(L"%.0f", m_value);
    else if (m_method == kLength)
        m_text = Units().FormatUnitLen(m_value, 0, 0, 0, -1);
    else
        m_text = Units().FormatUnitAng(m_value, 0, 0, 0, -1);
    // SetDlgItemText raises EN_CHANGE; without the flag OnValueChange would parse the rounded text
    // back and overwrite the exact value.
    m_writing = 1;
    SetDlgItemText(int(kValue), m_text);
    m_writing = 0;
    DrawPreview(0);
}

// With no method selected the value stays as it was. For parts, 2.7 is read as 2.
void CLinePartitionToolbar::readValue(int showErrors) {
    GetDlgItemText(int(kValue), m_text);
    if (m_method == kParts)
        m_value = std::floor(Units().Parse(m_text));
    else if (m_method == kLength)
        m_value = Units().ParseUnitLen(m_text, 0, 0, showErrors, nullptr, 0, 1);
    else if (m_method == kAngle)
        m_value = Units().ParseUnitAng(m_text, 0, 0, showErrors, nullptr, 0, 1, 0);
    // An unreadable entry becomes zero, for which Positions returns no distances.
    if (!std::isfinite(m_value)) m_value = 0.0;
}

// Runs at each keystroke, so parse errors stay silent and the text is left alone; OnValueKillFocus
// reports errors and reformats.
void CLinePartitionToolbar::OnValueChange() {
    if (m_writing || !GetInitialized()) return;
    readValue(0);
    DrawPreview(0);
}

void CLinePartitionToolbar::OnValueKillFocus() {
    if (m_writing || !GetInitialized()) return;
    readValue(1);
    showValue();
}

std::vector<double> CLinePartitionToolbar::positions() const {
    const int kind = segmentKind();
    if (kind != SegmentPnt::kStraight && kind != SegmentPnt::kArcCentreShort &&
        kind != SegmentPnt::kArcCentreLong)
        return {};
    double radius = 0.0;
    // A radius of zero makes the angle method return nothing.
    if (m_method == kAngle && !CFigures::GetArcRadius(m_node, radius)) radius = 0.0;
    return Positions(m_method, m_value, CFigures::GetSegmentLength(m_node, 1), radius);
}

std::vector<Pnt> CLinePartitionToolbar::divisionPoints() const {
    std::vector<Pnt> points;
    for (double d : positions()) {
        Pnt p;
        p.InitPnt();
        if (CFigures::GetPointAtStation(m_node, d, 0.0, p)) points.push_back(p);
    }
    return points;
}

// Erasing also clears the valid flag, so OnApply does nothing until a preview with at least one
// point has been drawn again.
void CLinePartitionToolbar::DrawPreview(int eraseOnly) {
    m_valid = 0;
    services().ClearPartitionPreview();
    if (!eraseOnly && services().GetUIMode() == kUIMode && m_node) {
        const std::vector<Pnt> points = divisionPoints();
        m_valid = points.empty() ? 0 : 1;
        services().DrawPartitionPreview(m_node, points);
        if (m_apply.GetSafeHwnd()) m_apply.EnableWindow(m_valid ? TRUE : FALSE);
    }
    services().UpdateDisplay();
}

void CLinePartitionToolbar::OnApply() {
    CFigures* figures = services().GetFigures();
    if (!m_valid || !figures || !m_node || !m_node->owner) return;
    const CWaitCursor wait;
    if (m_apply.GetSafeHwnd()) m_apply.EnableWindow(FALSE);
    const CNDCUpdateLock lock;
    SegmentPnt* start = m_node;
    FigInfo* old = start->owner;
    const int kind = segmentKind();
    const bool arc = kind == SegmentPnt::kArcCentreShort || kind == SegmentPnt::kArcCentreLong;
    double radius = 0.0;
    if (arc) CFigures::GetArcRadius(start, radius);
    // Taken while the old segment still exists; the distances decide below which arc pieces are
    // long.
    const std::vector<double> distances = positions();
    std::vector<Pnt> points = divisionPoints();
    // Every new point is stored before the figure changes: a refused store leaves the figure as it was.
    for (Pnt& p : points) {
        p.idTxt = services().GetNextPointId();
        if (services().StoreNewPoint(p) != 1) return;
        services().SetNextPointId(p.idTxt);
    }
    // A centre and two end points fit two arcs, so a piece longer than half the circle must be
    // flagged. With radius 100 the limit is 314.16: a piece from 0 to 320 is long, one from 320 to
    // 400 is not.
    const double halfCircle = angles::kPi * radius;
    auto longPiece = [&](double from, double to) { return arc && to - from > halfCircle ? 1 : 0; };
    FeatureControl* feature = old->feature;
    FigInfo* built = nullptr;
    // Copies the old figure node by node into a new one; AddPoint gets null first and then the
    // figure it returned.
    for (SegmentPnt* v = old->firstNode; v; v = v->next) {
        // The new points go in right after the start node. A straight segment becomes start, P1,
        // P2, end. On an arc this node holds the centre, which is repeated before each piece:
        // start, centre, P1, centre, P2, centre, end.
        if (v == start->next) {
            double from = 0.0;
            for (size_t i = 0; i < points.size(); ++i) {
                if (arc)
                    built = figures->AddPoint(v->pnt, CFigures::kCentreArc, feature, built,
                                              longPiece(from, distances[i]));
                built = figures->AddPoint(points[i], CFigures::kStraight, feature, built, 0);
                from = distances[i];
            }
            if (arc) {
                const double length = CFigures::GetSegmentLength(start, 1);
                built =
                    figures->AddPoint(v->pnt, CFigures::kCentreArc, feature, built, longPiece(from, length));
                // The centre has just been added for the last piece; falling through would add it
                // twice.
                continue;
            }
        }
        built = figures->AddPoint(v->pnt, commandFor(v->nodeType), feature, built,
                                  v->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0);
    }
    // The node belongs to the figure deleted next, so the pointer is dropped first. The deletion
    // comes after the loop, which reads the old nodes.
    m_node = nullptr;
    figures->DeleteFigure(old, 1);
    figures->DrawAll();
    services().ActivateTool(CCogoServices::Tool::LinePartition, 0, nullptr);
}

void CLinePartitionToolbar::OnBack() {
    // Kept in a local so that the line command gets the segment even if closing this bar changes
    // the member.
    SegmentPnt* node = m_node;
    services().ActivateTool(CCogoServices::Tool::LinePartition, 0, nullptr);
    services().ActivateTool(CCogoServices::Tool::LineCommand, 1, node);
}

// Labels, the method above the value, Apply above Back, within 400 pixels.
void CLinePartitionToolbar::Layout(const CRect& client) {
    // At scale 1 and full width 400 the labels are 97 wide, the middle column starts at 101 with
    // width 180, and the buttons start at 282 with width 117.
    const int w = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int h = int(client.Height());
    const int row = Scaled(21);
    const int labelWidth = w / 4 - 3;
    MoveControl(kLabelMethod, 3, 3, labelWidth, row - 3);
    MoveControl(kLabelValue, 3, row + 3, labelWidth, row - 3);
    const int middle = labelWidth + 4;
    const int middleWidth = int(0.45 * w);
    const int right = middle + middleWidth + 1;
    // The height of a combo box includes its drop-down list, hence six rows.
    MoveControl(kMethod, middle, 0, middleWidth, row * 6);
    MoveControl(kValue, middle, row + 1, middleWidth, h - row - 1);
    MoveControl(kApply, right, 0, w - right - 1, row);
    MoveControl(kBack, right, row + 1, w - right - 1, h - row - 1);
}
