/*
 * Works out direction, distance, heights and area between points that are typed or picked, either
 * as a chain or from one fixed start. Leaving a field and picking a point both lead to
 * ResolveFields, which turns complete input into an entry of m_legs, then has Recalculate go
 * through the whole list and drawSketch show it. The first entry is just the start point; a later
 * one runs from the entry before it. The cogoArea_ functions keep state between calls, so legs
 * must be fed to them in order after cogoArea_init.
 */
#include "program/cogo/CInverseToolbar.h"

#include "platform/framework/CPaintDC.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/points/CFigures.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoArea.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

// Texts used through text() are format strings whose placeholders must agree in number, type and
// order with the arguments at the call; the others are loaded as they are.
enum Text : UINT {
    kLineKind = 22454,
    kRadial = 22455,
    kChained = 22456,
    kArcRight = 22457,
    kCloseTip = 22458,
    kFromPrompt = 22459,
    kArcLeft = 22460,
    kArcPointPrompt = 22461,
    kCentreLabel = 22462,
    kOnArcLabel = 22463,
    kEastDiff = 22464,
    kDirection = 22465,
    kHorizontal = 22466,
    kSlope = 22467,
    kHeight = 22468,
    kGrade = 22469,
    kNorthDiff = 22470,
    kVertical = 22471,
    kAngleFromLast = 22473,
    kLineSummary = 22474,
    kRunningLength = 22475,
    kCentrePrompt = 22476,
    kHistoryPrefix = 22477,
    kArcFrom = 22478,
    kZenith = 22479,
    kTurnRight = 22480,
    kTurnLeft = 22481,
    kTurn = 22482,
    kChordDirection = 22484,
    kChord = 22486,
    kRadius = 22488,
    kArcLength = 22490,
    kArcSummary = 22492,
    kCentralAngle = 22493,
    kCentreName = 22495,
    kArcPointName = 22497,
    kArcTo = 22499,
    kArcAngleFromLast = 22501,
    kArcRunningLength = 22503,
    kArea = 22506,
    kPerimeter = 22507,
    kArcFromLabel = 22511,
    kArcToLabel = 22512,
    kFromLabelText = 22513,
    kToLabelText = 22514,
    kTitle = 22515,
    kGroundHeader = 22516,
    kGridHeader = 22517,
    kArcThreePoints = 22518,
    kToPrompt = 22519,
};

// Indexed by Target, so the order must stay from, to, third.
constexpr UINT kFieldIds[3] = {CInverseToolbar::kFromField, CInverseToolbar::kToField,
                               CInverseToolbar::kThirdField};
constexpr UINT kFieldModes = 16 | 256;
constexpr int kPickPoints = 2;
constexpr int kPicked = 2382;
constexpr UINT kReportIcon = 2888, kReportDisabledIcon = 3218, kCloseIcon = 595;
constexpr int kMaxWidth = 400;
constexpr int kEdgeGap = 2;
constexpr int kLastColour = 1, kEarlierColour = 20, kThirdColour = 3;

CCogoServices& services() {
    return CCogoServices::Current();
}

// The format comes from a resource, so the compiler cannot check the arguments against it.
template <class... A> CString text(UINT id, const A&... args) {
    CString out;
    out.Format(CString(CLoadStr(id)).GetString(), args...);
    return out;
}

CString length(double value) {
    return Units().FormatUnitLen(value, 0, 0, 0, -1);
}

// Direction 1 is passed for directions, 0 for plain angles such as zenith and central angles.
CString angle(double value, int direction) {
    return Units().FormatUnitAng(value, direction, 0, 0, -1);
}

// A null point yields a default-constructed Pnt.
Pnt pntOf(const CgPoint* point) {
    Pnt p;
    if (point) point->getPnt(&p);
    return p;
}

// Null for an empty name as well as for one that is not found, so callers need a single test.
CgPoint* recall(const CString& name) {
    CgPoint* found = nullptr;
    return !name.IsEmpty() && Units().RecallPoint(name, &found, 0) ? found : nullptr;
}

} // namespace

CInverseToolbar::CInverseToolbar() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // Constructing the paint object validates the window; without it Windows would keep
        // sending WM_PAINT. Layout waits for this moment: whoever needs a new one sets the layout
        // flag and invalidates.
        CPaintDC dc(this);
        if (m_setUp && GetLayoutNeeded()) layOut();
        return 0;
    });
    MapCommand(kClose, [this] { Close(); });
    MapCommand(kReport, [this] { OnReport(); });
    for (Target t : {kFrom, kTo, kThird}) {
        MapControl(EN_SETFOCUS, kFieldIds[t], [this, t] { OnFieldSetFocus(t); });
        MapControl(EN_KILLFOCUS, kFieldIds[t], [this, t] { OnFieldKillFocus(t); });
    }
    MapControl(CBN_SELCHANGE, kChain, [this] { SetChainMode(m_chainCombo.GetSelectedData(m_chained)); });
    MapControl(CBN_SELCHANGE, kKind, [this] { SetKind(m_kindCombo.GetSelectedData(m_kind)); });
}

CInverseToolbar::~CInverseToolbar() = default;

// Must run once per window, since it subclasses the controls; m_setUp makes a repeated Start skip
// it.
void CInverseToolbar::setUp() {
    m_buttons[0].Initialize(this, kReport, kReportIcon, CString(), 0, 16, 1);
    m_buttons[0].SetDisabledIcon(kReportDisabledIcon);
    m_buttons[0].SetWindowText(L"...");
    m_buttons[1].Initialize(this, kClose, kCloseIcon, CString(CLoadStr(kCloseTip)), 0, 32, 1);
    SetEscapeCmd(int(kClose));
    m_chainCombo.SubclassDlgItem(kChain, this);
    m_kindCombo.SubclassDlgItem(kKind, this);
    m_summaryText.SubclassDlgItem(kSummary, this);
    for (int i = 0; i < 3; ++i)
        m_fields[size_t(i)].SubclassDlgItem(kFieldIds[i], this);
    m_setUp = 1;
}

// Begins a new run: legs, texts and history memory are emptied and the kind returns to line, while
// the chain mode is carried over from the previous run.
void CInverseToolbar::Start(CgPoint* start) {
    if (!m_setUp) setUp();
    m_writing = 1;
    m_chainCombo.ResetContent();
    m_chainCombo.AddItem(CString(CLoadStr(kChained)), 1);
    m_chainCombo.AddItem(CString(CLoadStr(kRadial)), 0);
    m_chainCombo.SelectExact(m_chained);
    m_kindCombo.ResetContent();
    m_kindCombo.AddItem(CString(CLoadStr(kLineKind)), 1);
    m_kindCombo.AddItem(CString(CLoadStr(kArcRight)), 2);
    m_kindCombo.AddItem(CString(CLoadStr(kArcLeft)), 3);
    m_kindCombo.AddItem(CString(CLoadStr(kArcThreePoints)), 4);
    m_kind = 1;
    m_kindCombo.SelectExact(m_kind);
    m_writing = 0;
    for (CEditEx& field : m_fields)
        field.Init(kFieldModes, this);
    m_summaryText.SetBold(true);
    services().ClearSketch();
    m_legs.clear();
    m_appended.clear();
    m_texts = {};
    m_points = {};
    m_directionText.Empty();
    m_distanceText.Empty();
    // The name is what counts here, because ResolveFields looks the point up again by it.
    if (start) {
        m_texts[kFrom] = start->getName();
        m_points[kFrom] = start;
    }
    m_summary = CLoadStr(kTitle);
    m_lastReport.Empty();
    // Has to precede the focus change below, as OnFieldSetFocus and OnFieldKillFocus ignore events
    // until the bar is initialized.
    SetInitialized(1);
    SetLayoutNeeded(1);
    writeTexts();
    // A given start becomes the first entry and the focus moves on to the To field; otherwise the
    // user begins with From.
    if (start)
        ResolveFields();
    else
        focusField(kFrom);
    Invalidate();
}

void CInverseToolbar::readTexts() {
    // Without a window the stored texts stand, so the legs can be resolved with no controls
    // present.
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 3; ++i)
        GetDlgItemText(int(kFieldIds[i]), m_texts[size_t(i)]);
}

void CInverseToolbar::writeTexts() {
    if (!GetSafeHwnd()) return;
    // Setting texts and enabling controls can raise focus events; while the flag is up the field
    // handlers drop them instead of resolving half-written fields.
    m_writing = 1;
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(int(kFieldIds[i]), m_texts[size_t(i)]);
    SetDlgItemText(int(kSummary), m_summary);
    if (CWnd* report = GetDlgItem(int(kReport))) report->EnableWindow(m_lastReport.IsEmpty() ? FALSE : TRUE);
    m_writing = 0;
}

void CInverseToolbar::endPicking() {
    services().SetPrompt(CString());
    services().ClearToolState();
}

// The pick target is set even if the control is missing. Otherwise SetFocus leads to
// OnFieldSetFocus, which sets the prompt and the map's pick state.
void CInverseToolbar::focusField(Target field) {
    m_pickTarget = field;
    if (CWnd* edit = GetDlgItem(int(kFieldIds[field]))) edit->SetFocus();
}

void CInverseToolbar::SetFieldText(Target field, const CString& value) {
    m_texts[field] = value;
    writeTexts();
}

void CInverseToolbar::OnFieldSetFocus(Target field) {
    if (!GetInitialized() || m_writing) return;
    m_pickTarget = field;
    UINT prompt = field == kFrom ? kFromPrompt : kToPrompt;
    if (field == kThird) prompt = m_kind == 4 ? kArcPointPrompt : kCentrePrompt;
    // The third field is hidden for a line, so it gets no prompt then.
    if (field != kThird || m_kind != 1) services().SetPrompt(CString(CLoadStr(prompt)));
    services().SetToolState(kPickPoints, this);
}

// Handles a point picked on the map as if its name had been typed into the target field and the
// field left.
void CInverseToolbar::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPicked || !object) return;
    auto* point = static_cast<CgPoint*>(object);
    const Target target = Target(m_pickTarget);
    m_texts[target] = point->getName();
    if (target != kThird) m_points[target] = point;
    // The names must be in the controls before OnFieldKillFocus, which reads them back from there.
    writeTexts();
    // Picking ends before the fields are resolved, because resolving may focus the next field and
    // start picking anew; the other way round that new pick would be cancelled.
    endPicking();
    OnFieldKillFocus(target);
}

void CInverseToolbar::OnFieldKillFocus(Target field) {
    if (!GetInitialized() || m_writing) return;
    readTexts();
    CgPoint* found = nullptr;
    // A name that finds no point is wiped from the field, and the resolving that follows treats it
    // as not given.
    if (!m_texts[field].IsEmpty() && !Units().RecallPoint(m_texts[field], &found, 1)) {
        m_texts[field].Empty();
        m_points[field] = nullptr;
        writeTexts();
    }
    ResolveFields();
}

void CInverseToolbar::removeLegsAfterStart() {
    if (m_legs.size() > 1) m_legs.resize(1);
}

// Turns the field texts into legs. In a chain A, B with B in From, entering C in To gives A, B, C
// and puts C into From for the next leg. In radial mode the list never grows past the start and
// one leg, and From stays.
void CInverseToolbar::ResolveFields() {
    CgPoint* from = recall(m_texts[kFrom]);
    CgPoint* to = recall(m_texts[kTo]);
    CgPoint* third = recall(m_texts[kThird]);
    m_points = {from, to, third};
    bool changed = false;
    if (!from) {
        m_legs.clear();
    } else {
        // The anchor is the point the next leg must start from: the last end in a chain, the start
        // in radial mode. A different From means a fresh beginning and drops the earlier legs. The
        // comparison is by pointer, so it relies on a name being recalled as the same object.
        const CgPoint* anchor =
            m_legs.empty() ? nullptr : (m_chained ? m_legs.back().point : m_legs.front().point);
        if (from != anchor) {
            m_legs.clear();
            m_legs.push_back({0, from, nullptr});
            changed = true;
        }
        // A line is complete with its end point; the arc kinds also wait for the centre or the
        // point on the arc.
        if (to && (m_kind == 1 || third)) {
            if (!m_chained) removeLegsAfterStart();
            m_legs.push_back({m_kind, to, m_kind == 1 ? nullptr : third});
            // From takes over the end point before To is emptied below.
            if (m_chained) {
                m_texts[kFrom] = m_texts[kTo];
                m_points[kFrom] = to;
            }
            m_texts[kTo].Empty();
            m_texts[kThird].Empty();
            m_points[kTo] = m_points[kThird] = nullptr;
            writeTexts();
            changed = true;
        } else if (!to && third) {
            // An arc's third point came before its end: the old radial leg goes, and the change
            // lets the input move on to To.
            if (!m_chained) removeLegsAfterStart();
            changed = true;
        }
    }
    if (changed && GetSafeHwnd()) {
        if (m_kind == 1) {
            focusField(kTo);
        } else if (recall(m_texts[kThird])) {
            m_pickTarget = kTo;
            services().SetPrompt(CString(CLoadStr(kToPrompt)));
        } else {
            focusField(kThird);
        }
    }
    // Runs even if nothing changed; the history does not suffer, as repeated reports are filtered
    // out there.
    Recalculate();
    drawSketch(0);
}

void CInverseToolbar::SetChainMode(int chained) {
    endPicking();
    m_chained = chained ? 1 : 0;
    // Legs built in one mode do not carry over to the other. With the list empty, ResolveFields
    // begins again from the current From.
    m_legs.clear();
    ResolveFields();
    if (recall(m_texts[kFrom]) && GetSafeHwnd()) focusField(kTo);
}

void CInverseToolbar::SetKind(int kind) {
    endPicking();
    // Out-of-range kinds are pulled to 1 or 4. Existing legs keep the kind stored with them; the
    // new one applies to the next leg.
    m_kind = std::clamp(kind, 1, 4);
    SetLayoutNeeded(1);
    if (GetSafeHwnd()) Invalidate();
    if (recall(m_texts[kFrom]) && GetSafeHwnd()) focusField(m_kind == 1 ? kTo : kThird);
}

// Recomputes all legs from the start, because angle from last, running length and area depend on
// the legs before.
void CInverseToolbar::Recalculate() {
    // The reverse of 180 is north, so the first leg's angle from the last one equals its own
    // direction: 45 degrees gives 45.
    m_previousDirection = 180.0;
    m_runningLength = 0.0;
    m_legSummary.Empty();
    // Entry i belongs to leg i. New entries are empty and so count as not yet written to the
    // history.
    m_appended.resize(m_legs.size());
    for (size_t i = 0; i < m_legs.size(); ++i) {
        const InverseLeg& leg = m_legs[i];
        // The start entry has no leg of its own; it opens the area figure, which has to happen
        // before any leg is added.
        if (i == 0) {
            const Pnt first = pntOf(leg.point);
            cogoArea_init(&first);
            continue;
        }
        const CgPoint* fromPoint = m_legs[i - 1].point;
        const Pnt from = pntOf(fromPoint), to = pntOf(leg.point);
        int closes = 0;
        CString report;
        // An arc without its third point, or a kind outside 1 to 4, is passed over and leaves the
        // running figures as they were.
        if (leg.kind == 1)
            report = inverseLine(from, to, fromPoint->getName(), leg.point->getName(), &closes);
        else if (leg.kind >= 2 && leg.kind <= 4 && leg.third)
            report = inverseArc(from, to, pntOf(leg.third), fromPoint->getName(), leg.point->getName(),
                                leg.third->getName(), leg.kind, &closes);
        else
            continue;
        appendToHistory(i, report);
        // Overwritten by each leg, so the report button shows the last one.
        m_lastReport = report;
    }
    // With no leg computed the summary line keeps its previous text, at first the title.
    if (!m_legSummary.IsEmpty() && m_legSummary != m_summary) m_summary = m_legSummary;
    writeTexts();
}

// The history keeps a leg's report once; a recalculation appends only what is new or changed.
void CInverseToolbar::appendToHistory(size_t leg, const CString& report) {
    // After adding leg 3, legs 1 and 2 produce the same text as before and are skipped here; if a
    // point has moved, the changed report is written again.
    if (m_appended[leg] == report) return;
    m_appended[leg] = report;
    services().AppendCogoHistory(CString(CLoadStr(kHistoryPrefix)) + report);
}

// Builds the report in two blocks, ground values first and then the same values times the grid
// scale. Running length, summary and area are advanced in the first block alone, so that a leg
// counts once.
CString CInverseToolbar::inverseLine(const Pnt& from, const Pnt& to, const CString& fromName,
                                     const CString& toName, int* closes) {
    const double grid = Units().GetScale(0);
    const bool heights = defined(from.elev) && defined(to.elev);
    const double direction = Units().ApplyDirectionConvention(azm(&from, &to));
    const double ground = dist(&from, &to, cogo_scaleFactor());
    CString report;
    for (int block = 1; block <= 2; ++block) {
        // With a grid scale of 0.9996 a ground length of 100 appears as 99.96 in the second block.
        const double factor = block == 1 ? 1.0 : grid;
        const double h = ground * factor;
        // Measured from the direction back along the previous leg to the direction of this one,
        // brought into the normal range by normang.
        const double fromLast = normang(difazm(rvrs_azm(&m_previousDirection), direction));
        report += text(block == 1 ? kGroundHeader : kGridHeader, fromName, toName);
        if (block == 1) {
            m_runningLength += ground;
            m_direction = direction;
            m_distance = h;
            m_directionText = angle(direction, 1);
            m_distanceText = length(h);
            m_legSummary = text(kLineSummary, fromName, toName, m_distanceText, m_directionText);
        }
        const double dz = heights ? to.elev - from.elev : 0.0;
        // Points one above the other have no grade and no zenith angle to report.
        const bool level = h > 0.0;
        report += text(kDirection, angle(direction, 1));
        report += text(kHorizontal, length(h));
        if (heights) {
            // For h 40 and dz 30 the slope length is 50, the zenith angle 53.13 degrees and the
            // grade 75 percent.
            report += text(kSlope, length(std::sqrt(dz * dz + h * h)));
            if (level)
                report += text(kZenith, angle(90.0 - std::atan(dz / h) * angles::kDegreesPerRadian, 0));
            report += text(kHeight, length(dz));
            if (level) report += text(kGrade, dz / h * 100.0);
        }
        report += text(kNorthDiff, length(to.north - from.north));
        report += text(kEastDiff, length(to.east - from.east));
        if (heights) report += text(kVertical, length(dz));
        report += text(kAngleFromLast, angle(fromLast, 0));
        report += text(kRunningLength, length(m_runningLength * factor));
        // A result of 1 means the legs now close a figure, and area and perimeter join the ground
        // block. The block test comes first so that the line is not added a second time.
        if (block == 1 && cogoArea_addLine(&to) == 1) {
            *closes = 1;
            report += areaLines();
        }
    }
    // Set after both blocks, since each still needs the direction of the previous leg.
    m_previousDirection = direction;
    return report;
}

// The counterpart of inverseLine for arcs. The third point is the centre for kinds 2 and 3 and a
// point on the arc for kind 4, where centre and turning direction are worked out from the three
// points.
CString CInverseToolbar::inverseArc(const Pnt& from, const Pnt& to, const Pnt& third, const CString& fromName,
                                    const CString& toName, const CString& thirdName, int kind, int* closes) {
    Pnt centre = third;
    int turn = kind == 2 ? 1 : -1;
    bool haveCentre = true;
    if (kind == 4) {
        haveCentre = tsc3ptc_calc3PntCurve(0, &from, &third, &to, &centre) == 1;
        turn = haveCentre ? crvdir(&from, &centre, &to) : 0;
    }
    const int counterClockwise = turn == -1 ? 1 : 0;
    // Centre and end points fit two arcs; the turning direction settles whether the longer one is
    // meant, and length and area both follow this flag.
    const int longArc = haveCentre && CFigures::IsMajorArc(from, centre, to, counterClockwise) ? 1 : 0;
    const double chordDirection = Units().ApplyDirectionConvention(azm(&from, &to));
    const double chord = dist(&from, &to, cogo_scaleFactor());
    // Three points on a line have no centre: the leg counts as its chord.
    double arcLength = chord;
    // The sign is dropped because the running length adds up magnitudes.
    if (haveCentre)
        arcLength = std::fabs(longArc ? arc_longLen(&from, &centre, &to) : arc_len(&from, &centre, &to));
    const double grid = Units().GetScale(0);
    auto line = [](UINT label, const CString& value) { return CString(CLoadStr(label)) + value + L"\r\n"; };
    CString report;
    for (int block = 1; block <= 2; ++block) {
        const double factor = block == 1 ? 1.0 : grid;
        report += text(block == 1 ? kGroundHeader : kGridHeader, fromName, toName);
        report += line(kArcFrom, fromName);
        report += line(kTurn, CString(CLoadStr(turn == 1 ? kTurnRight : kTurnLeft)));
        report += line(kChordDirection, angle(chordDirection, 1));
        report += line(kChord, length(chord * factor));
        // Without a centre the radius and the central angle keep their labels but stay blank.
        report +=
            line(kRadius, haveCentre ? length(dist(&from, &centre, cogo_scaleFactor()) * factor) : CString());
        report += line(kArcLength, length(arcLength * factor));
        if (block == 1) {
            m_runningLength += arcLength;
            m_legSummary = text(kArcSummary, fromName, toName, length(arcLength));
        }
        report += line(kCentralAngle, haveCentre ? angle(shrtang(&from, &centre, &to), 0) : CString());
        // Stays 0 in the grid block, so the arc enters the area figure once and the closing lines
        // appear once.
        int areaStep = 0;
        if (kind == 4) {
            report += line(kArcPointName, thirdName);
            // Three points on a line join the area figure as a straight side, in keeping with the
            // chord taken as their length.
            if (block == 1) areaStep = haveCentre ? cogoArea_add3ptArc(&third, &to) : cogoArea_addLine(&to);
        } else {
            report += line(kCentreName, thirdName);
            if (block == 1) areaStep = cogoArea_addArc(&centre, &to, longArc);
        }
        report += line(kArcTo, toName);
        report += line(kArcAngleFromLast,
                       angle(normang(difazm(rvrs_azm(&m_previousDirection), chordDirection)), 0));
        report += line(kArcRunningLength, length(m_runningLength * factor));
        if (block == 1 && areaStep == 1) {
            *closes = 1;
            report += areaLines();
        }
    }
    // The next leg's angle is taken from the chord, not from the arc's tangent at its end.
    m_previousDirection = chordDirection;
    return report;
}

CString CInverseToolbar::areaLines() {
    double area = 0.0, perimeter = 0.0;
    cogoArea_closeArea(&area, &perimeter, nullptr);
    const int calc = Units().GetUnitAreaCalc();
    int first = Units().GetUnitArea(), second = first;
    // Settings 13 to 18 form the pairs 13/14, 15/16 and 17/18, and both units of the pair are
    // shown: 16 gives first 15 and second 16. Outside that range both lines use the set area unit.
    if (calc >= 13 && calc <= 18) {
        first = calc - (calc - 13) % 2;
        second = first + 1;
    }
    CString lines;
    lines.AppendFormat(L"%s%s\r\n", CString(CLoadStr(kArea)), Units().FormatUnitArea(area, calc, first));
    lines.AppendFormat(L"%s%s\r\n", CString(CLoadStr(kArea)), Units().FormatUnitArea(area, calc, second));
    lines.AppendFormat(L"%s%s\r\n", CString(CLoadStr(kPerimeter)), length(perimeter));
    return lines;
}

// Redraws from scratch. With eraseOnly, in another UI mode or without legs the sketch stays empty,
// but the display is still refreshed so that the old one disappears.
void CInverseToolbar::drawSketch(int eraseOnly) {
    services().ClearSketch();
    if (!eraseOnly && services().GetUIMode() == kUIMode && !m_legs.empty()) {
        // Fewer than three entries means at most one leg, so the start still belongs to the latest
        // leg and takes its colour.
        services().SketchMarker(pntOf(m_legs.front().point),
                                m_legs.size() < 3 ? kLastColour : kEarlierColour);
        for (size_t i = 1; i < m_legs.size(); ++i) {
            const bool last = i + 1 == m_legs.size();
            services().SketchLeg(m_legs[i].kind, m_legs[i - 1].point, m_legs[i].point, m_legs[i].third,
                                 last ? kLastColour : kEarlierColour, last ? 1 : 0);
        }
        // A third point entered but not yet used by a leg gets its own marker.
        if (CgPoint* third = recall(m_texts[kThird])) services().SketchMarker(pntOf(third), kThirdColour);
    }
    services().UpdateDisplay();
}

void CInverseToolbar::OnReport() {
    endPicking();
    services().ShowReport(CString(CLoadStr(kTitle)), m_lastReport);
}

void CInverseToolbar::Close() {
    endPicking();
    services().ClearSketch();
    services().UpdateDisplay();
    // Comes last, so nothing of this object is used after the tool has been told to end.
    services().EndInverseTool();
}

// Three rows within 400 pixels: the summary and the report button; the point fields; the chain
// and kind lists and the close button.
void CInverseToolbar::layOut() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int usable = std::min(int(client.Width()), X(kMaxWidth));
    // Two equal rows share what the 32-unit bottom row leaves, with a floor of 12. Unscaled, a
    // height of 120 gives rows of 42, the third row at 86 and 33 for the close button.
    const int h = std::max((int(client.Height()) - 1 - Y(32)) / 2 - 1, Y(12));
    auto move = [this](UINT id, int x, int y, int cx, int cy) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, std::max(cx, 1), std::max(cy, 1));
    };
    move(kSummary, X(5), 0, usable - X(5) - h - X(1), h);
    move(kReport, usable - h, 0, h, h);
    const bool line = m_kind == 1;
    // A line needs four columns, label and field for two points; an arc needs six.
    const int w = line ? usable / 4 - 1 : usable / 6 - 1;
    const int top = h + 1;
    int x = 0;
    // Places a label and its field and moves x on, so the calls below must follow the order on
    // screen. Unscaled with 400 usable and a line, the columns start at 0, 99, 198 and 297, and
    // the last field is 101 wide.
    auto pair = [&](UINT label, UINT field, bool lastPair) {
        move(label, x + 2, top + 2, w - 2, h - 2);
        x += w;
        // The last field keeps off the bar's edge, where its frame would go unseen.
        move(field, x, top, lastPair ? usable - X(kEdgeGap) - x : w, h);
        x += w;
    };
    SetDlgItemText(int(kFromLabel), CString(CLoadStr(line ? kFromLabelText : kArcFromLabel)));
    SetDlgItemText(int(kToLabel), CString(CLoadStr(line ? kToLabelText : kArcToLabel)));
    SetDlgItemText(int(kThirdLabel), CString(CLoadStr(m_kind == 4 ? kOnArcLabel : kCentreLabel)));
    pair(kFromLabel, kFromField, false);
    for (UINT id : {kThirdLabel, kThirdField})
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(line ? SW_HIDE : SW_SHOW);
    if (!line) pair(kThirdLabel, kThirdField, false);
    pair(kToLabel, kToField, true);
    const int row3 = 2 * (h + 1);
    // The lists share what the gaps and the 70-unit close button leave: with 400 usable, unscaled,
    // each is 163 wide and the button starts at 330.
    const int combo = (usable - X(4) - X(70)) / 2;
    m_chainCombo.SetWindowPos(nullptr, 0, row3 + Y(6), combo, Y(22), SWP_NOZORDER);
    m_kindCombo.SetWindowPos(nullptr, combo + X(2), row3 + Y(6), combo, Y(22), SWP_NOZORDER);
    move(kClose, 2 * combo + X(4), row3, usable - 2 * combo - X(4),
         std::max(int(client.Height()) - row3 - 1, Y(12)));
}
