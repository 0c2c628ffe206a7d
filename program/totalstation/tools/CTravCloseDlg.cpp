/*
 * Compares the computed end of a traverse with a known point, shows the misclosures and spreads
 * them over the legs on request. CheckAvailability sets the closure flags, which UpdateReport
 * needs to choose the pair, place the closing node and fill the texts and the angular misclosure.
 * The three walks rely on these results, so a report must precede an adjustment. adjust writes the
 * corrected points through one walk, replays the raw file and reports again. The node list belongs
 * to the caller and is held by reference, so changes made to it here outlast the dialog.
 */
#include "program/totalstation/tools/CTravCloseDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 25852,
    kCompassTip = 25854,
    kCompassCaption = 25855,
    kVerticalTip = 25856,
    kVerticalCaption = 25857,
    kAngularTip = 25858,
    kAngularCaption = 25859,
    kNoClosure = 25860,
    kNorthEastFormat = 25863,
    kNoAngularClosure = 25864,
    kNoMisclosure = 25865,
    kLengthLabel = 25870,
    kLegsLabel = 25871,
    kClosingSightNote = 25872,
    kClosingAzimuthNote = 25873,
    kClosingPointNote = 25874,
    kMisclosureLabel = 25875,
    kAngularLabel = 25876,
    kPrecisionLabel = 25877,
    kVerticalLabel = 25878,
    kVerticalPrecisionLabel = 25879,
    kAdjustTitle = 25880,
    kCloseCaption = 26296,
    kNeedsLegs = 41430,
    kAdjusted = 41431,
};

// The question and the note of each method.
constexpr UINT kQuestion[3] = {25881, 25884, 25887};
constexpr UINT kMethodNote[3] = {25882, 25885, 25888};

// These values index both m_texts and kControls, so the two orders must stay the same; otherwise a
// result lands in another control.
enum Field { fLength, fLegs, fMisclosure, fNorthEast, fAngular, fPrecision, fVertical, fVerticalPrecision };
constexpr UINT kControls[8] = {CTravCloseDlg::kLength,     CTravCloseDlg::kLegs,
                               CTravCloseDlg::kMisclosure, CTravCloseDlg::kNorthEast,
                               CTravCloseDlg::kAngular,    CTravCloseDlg::kPrecision,
                               CTravCloseDlg::kVertical,   CTravCloseDlg::kVerticalPrecision};

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

CString direction(double value) {
    return units().FormatUnitAng(value, 1, 0, 0, -1);
}

bool isProjectPoint(const Pnt& p) {
    return p.cgPoint != nullptr;
}

bool hasPosition(const Pnt& p) {
    return defined(p.north) && defined(p.east);
}

// A closing sight is left out: it is sighted for its direction and adds no leg to the length.
bool isLegEnd(int kind) {
    return kind == TraverseNode::kStation || kind == TraverseNode::kLastStation ||
           kind == TraverseNode::kClosingForesight;
}

// Relies on the numeric order of the node kinds: kLastStation and whatever follows it count as
// closing.
bool isClosingKind(int kind) {
    return kind >= TraverseNode::kLastStation;
}

// Below this a misclosure (project unit) is round-off of the computation, not a measured one.
constexpr double kNoMisclosureBelow = 1e-6;
constexpr const wchar_t* kNoLinearMisclosure = L"No linear misclosure";

// A length of 500 with a misclosure of 0.025 gives 1:20000. Below the limit a text replaces the
// quotient, which also keeps a zero misclosure out of the division.
CString ratio(double length, double misclosure) {
    if (std::fabs(misclosure) < kNoMisclosureBelow) return CLoadStr(kNoMisclosure);
    return FormatText(L"1:%.0f", length / misclosure);
}

} // namespace

CTravCloseDlg::CTravCloseDlg(std::vector<TraverseNode>& legs) : CXGDialog(kTemplate, nullptr), m_legs(legs) {
    MapCommand(kCompass, [this] { OnCompassAdjust(); });
    MapCommand(kAngularAdjust, [this] { OnAngularAdjust(); });
    MapCommand(kVerticalAdjust, [this] { OnVerticalAdjust(); });
}

TscStat& CTravCloseDlg::state() {
    return tools().GetState();
}

void CTravCloseDlg::DoDataExchange(CDataExchange* dx) {
    for (size_t i = 0; i < m_texts.size(); ++i)
        DDX_Text(dx, int(kControls[i]), m_texts[i]);
}

BOOL CTravCloseDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(2);
    SetCancelButton(CLoadStr(kCloseCaption));
    SetHelpPage(L"traverse_report.htm");
    CXGDialog::OnInitDialog();
    m_buttons[0].Initialize(this, kCompass, 0, CLoadStr(kCompassTip), 0, 32, 1);
    m_buttons[1].Initialize(this, kVerticalAdjust, 0, CLoadStr(kVerticalTip), 0, 32, 1);
    m_buttons[2].Initialize(this, kAngularAdjust, 0, CLoadStr(kAngularTip), 0, 32, 1);
    SetDlgItemText(kCompass, CLoadStr(kCompassCaption));
    SetDlgItemText(kVerticalAdjust, CLoadStr(kVerticalCaption));
    SetDlgItemText(kAngularAdjust, CLoadStr(kAngularCaption));
    CheckAvailability();
    UpdateReport();
    return TRUE;
}

// With both closing points, or the closing point alone, both closures stay on. With the closing
// sight alone the linear closure remains and the angular one goes; with neither, both go.
void CTravCloseDlg::CheckAvailability() {
    const TravStat& t = state().travStat;
    m_bLinearClosure = 1;
    m_bAngularClosure = 1;
    if (!isProjectPoint(t.closeBackPnt)) {
        if (isProjectPoint(t.closePnt)) return;
        m_bLinearClosure = 0;
    }
    if (!isProjectPoint(t.closePnt)) m_bAngularClosure = 0;
}

// Leg count and pointers come from the last UpdateReport, so before the first report this is
// false.
bool CTravCloseDlg::comparable() const {
    return m_legCount > 0 && m_bLinearClosure && m_pKnown && m_pComputed && hasPosition(*m_pKnown) &&
           hasPosition(*m_pComputed);
}

void CTravCloseDlg::enableButtons() {
    if (!GetSafeHwnd()) return;
    const TravStat& t = state().travStat;
    const BOOL linear = comparable() ? TRUE : FALSE;
    // Angular balancing asks for everything the linear adjustments need and for a defined closing
    // azimuth as well.
    const BOOL angular = linear && m_bAngularClosure && defined(t.closeAzimuth) ? TRUE : FALSE;
    if (CWnd* b = GetDlgItem(kCompass)) b->EnableWindow(linear);
    if (CWnd* b = GetDlgItem(kVerticalAdjust)) b->EnableWindow(linear);
    if (CWnd* b = GetDlgItem(kAngularAdjust)) b->EnableWindow(angular);
}

// The closing node of an earlier report goes; the traverse end gets the closing node of this one.
void CTravCloseDlg::keepClosingNode() {
    TravStat& t = state().travStat;
    // Undoes the previous call: the closing node is dropped and the node before it becomes an
    // ordinary station again. Without this each report would lengthen the list by one node. The
    // size test guarantees that back() still exists after the pop.
    if (m_legs.size() > 1 && isClosingKind(m_legs.back().m_kind)) {
        m_legs.pop_back();
        m_legs.back().m_kind = TraverseNode::kStation;
    }
    // A list that ends at the start station has no leg to close, so it gets no closing node and
    // the report counts zero legs.
    if (m_legs.empty() || m_legs.back().m_kind != TraverseNode::kStation) return;
    TraverseNode closing;
    closing.m_pnt = t.forePnt;
    // Take a start and two stations. With angular closure and closeMode 4 the second station
    // becomes the last one and the foresight a closing sight, which gives two legs; with another
    // mode the foresight is a leg end and there are three. Without angular closure the foresight
    // node itself becomes the last station.
    if (m_bAngularClosure) {
        m_legs.back().m_kind = TraverseNode::kLastStation;
        closing.m_kind = t.closeMode == 4 ? TraverseNode::kClosingSight : TraverseNode::kClosingForesight;
    } else {
        closing.m_kind = TraverseNode::kLastStation;
    }
    m_legs.push_back(closing);
}

// Chains the leg ends, each measured from the end before it. For backsight 0, start 1, station 2,
// last station 3 and closing sight 4 the legs run from 1 to 2 and from 2 to 3. Nodes ahead of the
// start station are passed over.
std::vector<CTravCloseDlg::Leg> CTravCloseDlg::legs() const {
    std::vector<Leg> found;
    bool started = false;
    size_t from = 0;
    for (size_t i = 0; i < m_legs.size(); ++i) {
        const int kind = m_legs[i].m_kind;
        if (kind == TraverseNode::kStartStation) {
            from = i;
            started = true;
        } else if (isLegEnd(kind) && started) {
            found.push_back({i, from});
            from = i;
        }
    }
    return found;
}

void CTravCloseDlg::UpdateReport() {
    TravStat& t = state().travStat;
    const bool onStation = m_bAngularClosure && t.closeMode == 4;
    // Closing on the station compares the closing point with the last station; otherwise the
    // closing sight is compared with the foresight. Both pointers refer to the shared state, not
    // to copies, so later changes there show through them.
    m_pKnown = onStation ? &t.closePnt : &t.closeBackPnt;
    m_pComputed = onStation ? &t.stationPnt : &t.forePnt;
    // Must run before legs() is asked, because the closing node can itself be the end of the last
    // leg.
    keepClosingNode();

    double total = 0.0;
    int count = 0;
    for (const Leg& leg : legs()) {
        const double d = dist(&m_legs[leg.from].m_pnt, &m_legs[leg.end].m_pnt, cogo_scaleFactor());
        // A leg without a defined distance adds nothing to the length but is still counted.
        if (defined(d)) total += d;
        ++count;
    }
    t.travLength = total;
    t.legCount = count;
    m_legCount = count;
    m_texts[fLength] = length(total);
    m_texts[fLegs] = FormatText(L"%d", count);

    if (comparable()) {
        const Pnt& known = *m_pKnown;
        const Pnt& computed = *m_pComputed;
        const double misclosure = dist(&known, &computed, cogo_scaleFactor());
        // The bearing runs from the known to the computed point, and the north and east
        // differences below have the same sense: computed 100.03 against known 100.00 shows 0.03.
        // The correction in compassWalk has the opposite sign.
        m_texts[fMisclosure] = FormatText(L"%s %s", length(misclosure), direction(azm(&known, &computed)));
        m_texts[fNorthEast] =
            FormatText(CLoadStr(kNorthEastFormat).GetString(), length(computed.north - known.north),
                       length(computed.east - known.east));
        // Cleared before the test so that a comparable report without a closing azimuth does not
        // carry over an earlier angle.
        m_angularMisclosure = 0.0;
        const double observed = azm(&t.stationPnt, &t.forePnt);
        if (m_bAngularClosure && defined(t.closeAzimuth) && defined(observed)) {
            m_angularMisclosure = difazm(t.closeAzimuth, observed);
            // An angle of 0.0001 degrees, about 0.36 seconds, becomes exactly zero here, and the
            // comparison with 0.0 below depends on that.
            if (std::fabs(m_angularMisclosure) < kAngularZero) m_angularMisclosure = 0.0;
            m_texts[fAngular] = units().FormatUnitAng(m_angularMisclosure, 0, 0, 0, -1);
        } else {
            m_texts[fAngular] = CLoadStr(kNoAngularClosure);
        }
        // "Perfect" only where nothing misses: a traverse that meets its point at another angle
        // is not a perfect one.
        const bool angleMisses = m_angularMisclosure != 0.0;
        m_texts[fPrecision] = angleMisses && std::fabs(misclosure) < kNoMisclosureBelow
                                  ? CString(kNoLinearMisclosure)
                                  : ratio(total, misclosure);
        // Known minus computed, the amount to add to the heights: known 10.00 and computed 10.05
        // give -0.05. The value is used just where both elevations are defined.
        const double vertical = known.elev - computed.elev;
        const bool heights = defined(known.elev) && defined(computed.elev);
        m_texts[fVertical] = heights ? length(vertical) : CLoadStr(kNoClosure);
        m_texts[fVerticalPrecision] = heights ? ratio(total, std::fabs(vertical)) : CLoadStr(kNoClosure);
    } else {
        m_texts[fPrecision] = m_texts[fMisclosure] = m_texts[fAngular] = CLoadStr(kNoClosure);
        m_texts[fNorthEast].Empty();
        m_texts[fVerticalPrecision] = m_texts[fVertical] = CLoadStr(kNoClosure);
        // Without a leg there is nothing to compare: say why rather than show a closure.
        if (count == 0 && m_bLinearClosure) m_texts[fMisclosure] = CLoadStr(kNeedsLegs);
    }
    // The texts are complete by now, so GetReportText also works when no window exists.
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    enableButtons();
}

CString CTravCloseDlg::GetReportText(UINT control) const {
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (kControls[i] == control) return m_texts[i];
    return CString();
}

// Writes the texts as the last UpdateReport left them and calculates nothing anew. Without a raw
// file it does nothing.
void CTravCloseDlg::WriteReportNotes() {
    CTDSRaw* raw = tools().GetRawFile();
    if (!raw) return;
    const TravStat& t = state().travStat;
    auto note = [raw](UINT label, const CString& text) { raw->WriteNote(CLoadStr(label) + text); };
    raw->WriteNote(CLoadStr(kTitle));
    note(kLengthLabel, m_texts[fLength]);
    note(kLegsLabel, m_texts[fLegs]);
    if (isProjectPoint(t.closePnt) || isProjectPoint(t.closeBackPnt)) {
        // A closing sight that is a project point is named by its id; otherwise the closing
        // azimuth is noted in its place.
        raw->WriteNote(
            isProjectPoint(t.closeBackPnt)
                ? FormatText(CLoadStr(kClosingSightNote).GetString(), t.closeBackPnt.idTxt)
                : FormatText(CLoadStr(kClosingAzimuthNote).GetString(), direction(t.closeAzimuth)));
        if (isProjectPoint(t.closePnt))
            raw->WriteNote(FormatText(CLoadStr(kClosingPointNote).GetString(), t.closePnt.idTxt));
    }
    note(kMisclosureLabel, m_texts[fMisclosure]);
    // The north and east differences have no label of their own, so blanks take its place.
    raw->WriteNote(CString(L' ', 29) + m_texts[fNorthEast]);
    note(kAngularLabel, m_texts[fAngular]);
    note(kPrecisionLabel, m_texts[fPrecision]);
    note(kVerticalLabel, m_texts[fVertical]);
    note(kVerticalPrecisionLabel, m_texts[fVerticalPrecision]);
}

void CTravCloseDlg::OnCancel() {
    WriteReportNotes();
    CXGDialog::OnCancel();
}

void CTravCloseDlg::OnCompassAdjust() {
    adjust(Method::Compass);
}

void CTravCloseDlg::OnAngularAdjust() {
    adjust(Method::Angular);
}

void CTravCloseDlg::OnVerticalAdjust() {
    adjust(Method::Vertical);
}

// Checks the conditions again because the handlers can be called without the buttons that
// enableButtons greys. Returns false without writing anything when a condition fails or the
// question is not answered with yes.
bool CTravCloseDlg::adjust(Method method) {
    const int which = int(method);
    if (!comparable()) return false;
    if (method == Method::Angular && (!m_bAngularClosure || !defined(state().travStat.closeAzimuth)))
        return false;
    CPrompt question(CLoadStr(kAdjustTitle), this);
    question.SetHelpPage(L"traverse_adjustment.htm");
    if (question.AskYesNo(CLoadStr(kQuestion[which])) != 1) return false;
    // The report goes into the raw file ahead of the walk, so the notes hold the misclosures as
    // they were before the adjusted points.
    WriteReportNotes();
    CTDSRaw* raw = tools().GetRawFile();
    if (raw) raw->WriteNote(CLoadStr(kMethodNote[which]));
    m_written = 0;
    if (method == Method::Compass) compassWalk();
    if (method == Method::Angular) angularWalk();
    if (method == Method::Vertical) verticalWalk();

    TravStat& t = state().travStat;
    // Taken by value because the replay works on the shared state and could replace the closing
    // points; they are put back before the new report compares against them.
    const Pnt closingPoint = t.closePnt, closingSight = t.closeBackPnt;
    const double closingAzimuth = t.closeAzimuth;
    if (raw) raw->ReplayFile(CTDSRaw::ReplayRebuild);
    TravStat& after = state().travStat;
    after.closePnt = closingPoint;
    after.closeBackPnt = closingSight;
    after.closeAzimuth = closingAzimuth;
    UpdateReport();
    const CString done = FormatText(CLoadStr(kAdjusted).GetString(), m_written);
    CPrompt(CLoadStr(kAdjustTitle), this).ShowSingleChoice(done);
    return true;
}

// A station without a position is never written: its AP record would carry no coordinates.
void CTravCloseDlg::writeNode(const Pnt& point) {
    if (!hasPosition(point)) return;
    if (CTDSRaw* raw = tools().GetRawFile()) raw->WriteAddPoint(point);
    ++m_written;
}

// Compass rule: each leg end is moved by the share of the misclosure that matches the length
// walked so far. With legs of 100 and 300 and a north correction of 0.04 the first end moves by
// 0.01 and the second by the full 0.04.
void CTravCloseDlg::compassWalk() {
    const TravStat& t = state().travStat;
    const double total = t.travLength;
    // The length is a divisor below, so a traverse without length is left alone.
    if (total <= 0.0) return;
    const double dN = m_pKnown->north - m_pComputed->north, dE = m_pKnown->east - m_pComputed->east;
    double cN = 0.0, cE = 0.0;
    for (const Leg& leg : legs()) {
        const TraverseNode& node = m_legs[leg.end];
        const double d = dist(&m_legs[leg.from].m_pnt, &node.m_pnt, cogo_scaleFactor());
        cN += dN * d / total;
        cE += dE * d / total;
        // The correction goes into a copy; the list keeps its positions, so the distances of later
        // legs are still taken between unadjusted points.
        Pnt written = node.m_pnt;
        // Stations take the running correction, and so does a last station under closeMode 5. The
        // remaining leg ends get the known coordinates directly, which leaves no rounding at the
        // closing point.
        const bool shifted = node.m_kind == TraverseNode::kStation ||
                             (node.m_kind == TraverseNode::kLastStation && t.closeMode == 5);
        if (shifted) {
            written.north += cN;
            written.east += cE;
        } else {
            written.north = m_pKnown->north;
            written.east = m_pKnown->east;
        }
        writeNode(written);
    }
}

// Balances the angles in two passes: the first stores azimuth and distance between the unadjusted
// points, the second sets the points out again with turned azimuths. One single pass would take
// later azimuths from points that had already moved.
void CTravCloseDlg::angularWalk() {
    const TravStat& t = state().travStat;
    // Each node from the first station on is reached by one measured angle, at the node before.
    std::vector<size_t> reached;
    for (size_t i = 1; i < m_legs.size(); ++i)
        if (m_legs[i].m_kind >= TraverseNode::kStation) reached.push_back(i);
    // Also keeps the division by the number of angles below from dividing by zero.
    if (reached.empty()) return;
    for (size_t i : reached) {
        const Pnt& from = m_legs[i - 1].m_pnt;
        TraverseNode& node = m_legs[i];
        node.m_shot.InitShot(azm(&from, &node.m_pnt), UNDEFINED_VALUE,
                             dist(&from, &node.m_pnt, cogo_scaleFactor()), node.m_shot.targetHgt);
    }
    const double share = m_angularMisclosure / double(reached.size());
    double c = 0.0;
    for (size_t i : reached) {
        // The correction grows from node to node, because turning one angle turns all that
        // follows. A misclosure of 0.012 degrees over four angles gives -0.003, -0.006, -0.009 and
        // -0.012.
        c -= share;
        TraverseNode& node = m_legs[i];
        const double elevation = node.m_pnt.elev;
        // From the closing sight kind upward the known closing azimuth replaces the corrected one,
        // so the last direction agrees with it exactly.
        const double azimuth =
            node.m_kind >= TraverseNode::kClosingSight ? t.closeAzimuth : node.m_shot.hzCircle + c;
        // The node before has already been adjusted in this pass, so its shift carries on into
        // this one; the order of the list matters.
        if (!dcalc_trav(&m_legs[i - 1].m_pnt, azimuth, node.m_shot.slopeDist, &node.m_pnt,
                        cogo_scaleFactor())) {
            // With no position writeNode skips the point, so a failed computation never reaches
            // the raw file.
            node.m_pnt.north = node.m_pnt.east = UNDEFINED_VALUE;
        }
        // The old elevation is put back after the computation: balancing angles alters the
        // position alone.
        node.m_pnt.elev = elevation;
        writeNode(node.m_pnt);
    }
}

// Spreads the height difference by length, as compassWalk does with north and east, but changes
// the list nodes themselves. With legs of 100 and 300 and a difference of 0.08 the first end rises
// by 0.02 and the second by 0.08.
void CTravCloseDlg::verticalWalk() {
    const TravStat& t = state().travStat;
    const double total = t.travLength;
    if (total <= 0.0 || !defined(m_pKnown->elev) || !defined(m_pComputed->elev)) return;
    const double dZ = m_pKnown->elev - m_pComputed->elev;
    double cZ = 0.0;
    for (const Leg& leg : legs()) {
        TraverseNode& node = m_legs[leg.end];
        cZ += dZ / total * dist(&m_legs[leg.from].m_pnt, &node.m_pnt, cogo_scaleFactor());
        const bool shifted = node.m_kind == TraverseNode::kStation ||
                             (node.m_kind == TraverseNode::kLastStation && t.closeMode == 5);
        // A node without an elevation is passed over after its leg has entered cZ, so the nodes
        // behind it still get their full share.
        if (!defined(node.m_pnt.elev)) continue;
        node.m_pnt.elev = shifted ? node.m_pnt.elev + cZ : m_pKnown->elev;
        writeNode(node.m_pnt);
    }
}
