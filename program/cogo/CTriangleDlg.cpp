#include "program/cogo/CTriangleDlg.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPen.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>
#include <numbers>

using namespace triangle;

namespace {

constexpr UINT kTextLabels[kElementCount] = {26197, 26198, 26199, 26200, 26202, 26207};
constexpr int kArcStep = 5;
constexpr int kArcRadius = 15;
constexpr int kLabelRadius = 17;
constexpr COLORREF kKnownColour = RGB(255, 0, 0);
constexpr COLORREF kOtherColour = RGB(0, 0, 0);
constexpr int kRadianUnit = 11;

CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

bool isKnown(int solveCase, Element e) {
    for (Element known : KnownElements(solveCase))
        if (known == e) return true;
    return false;
}

// A side of 0 or less, an angle outside (0, pi) and a text that did not parse are not known.
double checked(Element e, double value) {
    if (!std::isfinite(value) || value <= 0) return kUndefined;
    if (!IsSide(e) && value >= angles::kSurveyPi) return kUndefined;
    return value;
}

void drawLabel(CDC& dc, POINT at, const CString& text, UINT anchor, bool known) {
    dc.SetTextColor(known ? kKnownColour : kOtherColour);
    RECT r{at.x, at.y, at.x + 1, at.y + 1};
    dc.DrawText(text, &r, anchor | DT_SINGLELINE | DT_NOCLIP);
}

// Draws with the pen of a known or another element, and puts the previous pen back.
template <class Draw> void withPen(CDC& dc, bool known, Draw draw) {
    CPen pen(PS_SOLID, known ? 2 : 1, known ? kKnownColour : kOtherColour);
    CPen* previous = dc.SelectObject(&pen);
    draw();
    dc.SelectObject(previous);
}

} // namespace

CTriangleDlg::CTriangleDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kField1, [this] { onKillFocus(0); });
    MapControl(EN_KILLFOCUS, kField2, [this] { onKillFocus(1); });
    MapControl(EN_KILLFOCUS, kField3, [this] { onKillFocus(2); });
    MapControl(CBN_SELCHANGE, kCaseList, [this] { onSelChangeCase(); });
}

void CTriangleDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kField3, m_field3);
    DDX_Control(dx, kField2, m_field2);
    DDX_Control(dx, kField1, m_field1);
    DDX_Control(dx, kCaseList, m_caseList);
    DDX_Text(dx, kField1, m_fieldText[0]);
    DDX_Text(dx, kField2, m_fieldText[1]);
    DDX_Text(dx, kField3, m_fieldText[2]);
    DDX_Text(dx, kLabel1, m_labelText[0]);
    DDX_Text(dx, kLabel2, m_labelText[1]);
    DDX_Text(dx, kLabel3, m_labelText[2]);
}

BOOL CTriangleDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kTextSolve), 0, 0);
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(L"Triangle.htm");
    CXGDialog::OnInitDialog();
    for (CEditEx* field : {&m_field1, &m_field2, &m_field3})
        field->Init(CEditEx::kKeypad, nullptr);
    m_caseList.ResetContent();
    for (int c = 0; c < kCaseCount; ++c) {
        const int index = m_caseList.AddString(CLoadStr(kTextFirstCase + UINT(c)));
        m_caseList.SetItemData(index, DWORD_PTR(c));
    }
    m_caseList.SetCurSel(0);
    m_nCase = 0;
    updateFields();
    return TRUE;
}

CString CTriangleDlg::formatElement(Element e, double value) const {
    CSurveyUtilityBase* units = utility();
    if (value == kUndefined || !units) return CString();
    return IsSide(e) ? units->FormatUnitLen(value, 0, 0, 0, -1)
                     : units->FormatUnitAng(value, 0, kRadianUnit, 0, -1);
}

void CTriangleDlg::updateFields() {
    const auto known = KnownElements(m_nCase);
    CEditEx* fields[3] = {&m_field1, &m_field2, &m_field3};
    for (int f = 0; f < 3; ++f) {
        m_labelText[f] = CLoadStr(kTextLabels[known[f]]);
        m_fieldText[f] = formatElement(known[f], m_first[known[f]]);
        m_shownText[f] = m_fieldText[f];
        fields[f]->SetMode(IsSide(known[f]) ? CEditEx::kKeypad | CEditEx::kInverse4 : CEditEx::kKeypad);
    }
    UpdateData(FALSE);
}

void CTriangleDlg::onSelChangeCase() {
    const int index = m_caseList.GetCurSel();
    if (index < 0) return;
    m_nCase = int(m_caseList.GetItemData(index));
    updateFields();
    Invalidate();
}

void CTriangleDlg::onKillFocus(int field) {
    UpdateData(TRUE);
    const Element e = KnownElements(m_nCase)[std::size_t(field)];
    // A text left as the dialog showed it keeps the value behind it at full precision.
    if (m_fieldText[field] == m_shownText[field]) return;
    CEditEx* fields[3] = {&m_field1, &m_field2, &m_field3};
    CSurveyUtilityBase* units = utility();
    double value = 0;
    if (fields[field]->HasValue())
        value = fields[field]->GetValue();
    else if (units && IsSide(e))
        value = units->ParseUnitLen(m_fieldText[field], 0, 0, 1, nullptr, 0, 0);
    else if (units)
        value = units->ParseUnitAng(m_fieldText[field], 0, kRadianUnit, 1, nullptr, 0, 0, 0);
    m_first[e] = checked(e, value);
    updateFields();
}

int CTriangleDlg::Solve() {
    m_solutions = triangle::Solve(m_nCase, m_first, m_second);
    return m_solutions;
}

void CTriangleDlg::appendSolution(CString& text, const Elements& t) const {
    const Element order[6] = {kSideA, kSideB, kSideC, kAngleA, kAngleB, kAngleC};
    const wchar_t* ends[6] = {L"\r\n", L"\r\n", L"\r\n\r\n", L"\r\n", L"\r\n", L"\r\n\r\n"};
    for (int k = 0; k < 6; ++k)
        text += CString(CLoadStr(kTextReport[k])) + formatElement(order[k], t[order[k]]) + ends[k];
    CSurveyUtilityBase* units = utility();
    text += CString(CLoadStr(kTextReport[6])) +
            (units ? units->FormatUnitArea(t.area, units->GetUnitAreaCalc(), 0) : CString());
}

CString CTriangleDlg::BuildReport() const {
    CString text;
    if (m_solutions == 2) text += CLoadStr(kTextFirstSolution);
    appendSolution(text, m_first);
    if (m_solutions == 2) {
        text += CLoadStr(kTextSecondSolution);
        appendSolution(text, m_second);
    }
    return text;
}

void CTriangleDlg::OnOK() {
    if (Solve() == 0) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CLoadStr(kTextFailed));
        return;
    }
    CTextDlg report(this);
    report.Run(GetTitle(), BuildReport(), 0, CString());
}

void CTriangleDlg::OnCancel() {
    CloseModeless();
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCmdProgramMenu, 0);
}

// --- The sketch --------------------------------------------------------------------------------

CTriangleDlg::Sketch CTriangleDlg::SketchVertices(int landscape) {
    const int left = dlgscale::X(landscape ? 180 : 60), right = dlgscale::X(landscape ? 300 : 160);
    const int base = dlgscale::Y(landscape ? 180 : 215), apex = dlgscale::Y(landscape ? 90 : 140);
    const int mid = left + (right - left) / 2;
    const float angle =
        float(std::atan((base - apex) / ((right - left) * 0.5)) * angles::kSurveyDegreesPerRadian);
    return Sketch{POINT{left, base}, POINT{mid, apex}, POINT{right, base}, angle};
}

POINT CTriangleDlg::PolarPoint(POINT centre, int radius, double degrees) {
    const double t = degrees * angles::kRadiansPerDegree;
    return POINT{centre.x + int(radius * std::cos(t)), centre.y - int(radius * std::sin(t))};
}

std::vector<POINT> CTriangleDlg::ArcPoints(POINT centre, int radius, double start, double sweep) {
    std::vector<POINT> points;
    if (!(sweep > 0)) return points;
    for (double t = start; t < start + sweep; t += kArcStep)
        points.push_back(PolarPoint(centre, radius, t));
    points.push_back(PolarPoint(centre, radius, start + sweep));
    return points;
}

void CTriangleDlg::OnPaintDialog(CDC* dc) {
    if (!dc) return;
    const Sketch s = SketchVertices(CQVBaseApp::RunsLandscape());
    const double o = s.baseAngle;
    const int labelRadius = dlgscale::X(kLabelRadius);
    dc->SetBkMode(TRANSPARENT);
    auto label = [&](int offset, POINT at, UINT anchor, Element e) {
        drawLabel(*dc, at, CLoadStr(kTextSketchLabels + UINT(offset)), anchor, isKnown(m_nCase, e));
    };
    auto arc = [&](POINT centre, double start, double sweep, Element e) {
        const std::vector<POINT> points = ArcPoints(centre, kArcRadius, start, sweep);
        withPen(*dc, isKnown(m_nCase, e), [&] {
            if (points.size() > 1) dc->Polyline(points.data(), int(points.size()));
        });
    };
    auto side = [&](POINT from, POINT to, int offset, UINT anchor, Element e) {
        withPen(*dc, isKnown(m_nCase, e), [&] {
            dc->MoveTo(from);
            dc->LineTo(to);
        });
        label(offset, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, anchor, e);
    };
    label(0, PolarPoint(s.a, labelRadius, 0.3 * o), DT_BOTTOM | DT_LEFT, kAngleA);
    label(1, PolarPoint(s.b, labelRadius, 270), DT_CENTER | DT_TOP, kAngleB);
    label(2, PolarPoint(s.c, labelRadius, 180 - 0.3 * o), DT_BOTTOM | DT_RIGHT, kAngleC);
    arc(s.a, 0, o, kAngleA);
    arc(s.b, 180 + o, 2 * (90 - o), kAngleB);
    arc(s.c, 180 - o, o, kAngleC);
    side(s.b, s.c, 3, DT_BOTTOM | DT_LEFT, kSideA);
    side(s.c, s.a, 4, DT_CENTER | DT_TOP, kSideB);
    side(s.a, s.b, 5, DT_BOTTOM | DT_RIGHT, kSideC);
    dc->SetTextColor(kOtherColour);
}
