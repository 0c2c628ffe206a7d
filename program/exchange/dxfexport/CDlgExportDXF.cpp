/*
 * Runs the drawing export dialog: the kept choices are loaded into the controls, read back on OK,
 * and used to write a DXF drawing that is converted afterwards when DWG is chosen. m_settings
 * carries the choices between the controls, the writer and the settings service, while the text
 * height travels separately as typed text in m_strTextHgt. That text is parsed only when needed,
 * so the controls have to be read before anything is written or kept.
 */
#include "program/exchange/dxfexport/CDlgExportDXF.h"

#include "program/dxf/NDCDxf.h"
#include "program/exchange/dxfexport/CDxfExportServices.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CDwgConverter.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextFileWritten = 28544;

constexpr UINT kTextTitle = 21295;
constexpr UINT kTextExport = 15025;
constexpr UINT kTextNotWritten = 21297;
constexpr UINT kSaveAskingOverwrite = 20;

struct Label {
    UINT check;
    UINT field;
};
// Pairs each label's check box with its layer field, so that UpdateControls can enable the field
// by its own box.
constexpr Label kLabels[] = {{CDlgExportDXF::kId, CDlgExportDXF::kIdLayer},
                             {CDlgExportDXF::kNote, CDlgExportDXF::kNoteLayer},
                             {CDlgExportDXF::kElev, CDlgExportDXF::kElevLayer},
                             {CDlgExportDXF::kDesc, CDlgExportDXF::kDescLayer}};
// One id for each element of fields_; OnInitDialog walks both with the same index, so the two have
// to stay the same length.
constexpr UINT kFieldIds[] = {CDlgExportDXF::kNoteLayer, CDlgExportDXF::kIdLayer, CDlgExportDXF::kElevLayer,
                              CDlgExportDXF::kDescLayer, CDlgExportDXF::kTextHeight};

} // namespace

CDlgExportDXF::CDlgExportDXF(CWnd* parent) : CXGDialog(kTemplate, parent) {
    // Just the boxes that decide what is enabled are mapped; lines, contours and the DWG choice
    // affect no other control.
    for (const UINT id : {kPoints, kId, kDesc, kNote, kElev})
        MapControl(BN_CLICKED, id, [this] { OnOptionClicked(); });
}

CString CDlgExportDXF::DrawingPath(const CString& chosen, int dwg) {
    // The length test comes first so that Right(4) has a full extension to compare. Without the
    // DWG choice "plan.DWG" becomes "plan.dxf"; with it the name is returned untouched.
    if (dwg || chosen.GetLength() < 4 || chosen.Right(4).CompareNoCase(L".dwg") != 0) return chosen;
    return chosen.Left(chosen.GetLength() - 4) + L".dxf";
}

BOOL CDlgExportDXF::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetOkButton(CLoadStr(kTextExport));
    SetHelpPage(L"dxf_export.htm");
    // The base call comes before the fields are subclassed, since their windows have to exist by
    // then.
    CXGDialog::OnInitDialog();
    for (int i = 0; i < 5; ++i) {
        fields_[i].SubclassDlgItem(kFieldIds[i], this);
        fields_[i].Init(CEditEx::kKeypad, this);
    }
    CDxfExportServices::Current().ReadSettings(m_settings);
    // The height in drawing units, which are the project's, shown as its lengths are.
    m_strTextHgt = CTDSRaw::utility().FormatUnitLen(m_settings.TextHgt, 0, 0, 0, -1);
    m_bDwg = 0;
    // UpdateControls looks at the check boxes and not at m_settings, so the boxes have to be
    // filled first.
    writeControls();
    UpdateControls();
    return TRUE;
}

void CDlgExportDXF::writeControls() {
    const struct {
        UINT id;
        int on;
    } checks[] = {{kPoints, m_settings.Points},     {kLines, m_settings.Lines},
                  {kContours, m_settings.Contours}, {kId, m_settings.ID},
                  {kDesc, m_settings.Desc},         {kNote, m_settings.Note},
                  {kElev, m_settings.Elev},         {kDwg, m_bDwg}};
    for (const auto& c : checks)
        CheckDlgButton(c.id, c.on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kIdLayer, m_settings.IDLayer);
    SetDlgItemText(kNoteLayer, m_settings.NoteLayer);
    SetDlgItemText(kDescLayer, m_settings.DescLayer);
    SetDlgItemText(kElevLayer, m_settings.ElevLayer);
    SetDlgItemText(kTextHeight, m_strTextHgt);
}

void CDlgExportDXF::readControls() {
    auto checked = [this](UINT id) { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; };
    m_settings.Points = checked(kPoints);
    m_settings.Lines = checked(kLines);
    m_settings.Contours = checked(kContours);
    m_settings.ID = checked(kId);
    m_settings.Desc = checked(kDesc);
    m_settings.Note = checked(kNote);
    m_settings.Elev = checked(kElev);
    m_bDwg = checked(kDwg);
    GetDlgItemText(kIdLayer, m_settings.IDLayer);
    GetDlgItemText(kNoteLayer, m_settings.NoteLayer);
    GetDlgItemText(kDescLayer, m_settings.DescLayer);
    GetDlgItemText(kElevLayer, m_settings.ElevLayer);
    GetDlgItemText(kTextHeight, m_strTextHgt);
}

// A label's box needs points to be on, its layer field needs points and its own box, and the text
// height needs points and at least one label. With points on and just the elevation label checked,
// the elevation layer and the height are enabled and the other three layers are not. Disabling
// leaves the checks and texts as they are, so they return when points are switched on again.
void CDlgExportDXF::UpdateControls() {
    const BOOL points = IsDlgButtonChecked(kPoints) == BST_CHECKED;
    bool anyLabel = false;
    for (const Label& label : kLabels) {
        const bool on = IsDlgButtonChecked(label.check) == BST_CHECKED;
        anyLabel = anyLabel || on;
        if (CWnd* box = GetDlgItem(label.check)) box->EnableWindow(points);
        if (CWnd* field = GetDlgItem(label.field)) field->EnableWindow(points && on);
    }
    for (const UINT id : {kTextHeight, kTextHeightCaption})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(points && anyLabel);
}

void CDlgExportDXF::OnOptionClicked() {
    UpdateControls();
}

void CDlgExportDXF::tell(const CString& text) {
    CPrompt(CLoadStr(kTextTitle), this).ShowMessage(text);
}

// Returns 1 on success, 0 when writing or converting failed, and -1 when no DXF name could be made
// for a DWG export; OnOK stays open on -1 alone.
int CDlgExportDXF::writeDrawing(const CString& chosen) {
    CString drawing = DrawingPath(chosen, m_bDwg);
    CDwgConverter converter;
    // For DWG, drawing is replaced by the name of the intermediate DXF, and chosen remains the
    // target of the conversion.
    if (m_bDwg && !CDwgConverter::MakeDxfFileName(chosen, CString(), drawing)) {
        tell(CLoadStr(kTextNotWritten));
        return -1;
    }
    NDCDxf& dxf = CBackGndServices::Current().GetDxfCollection().GetDxf();
    const CDxfExportSettings& s = m_settings;
    CString height;
    // Seventeen significant digits let the double survive the trip through text unchanged.
    height.Format(L"%.17g", typedHeight());
    if (dxf.Write(drawing, s.Lines, s.Points, s.ID, &s.IDLayer, s.Elev, &s.ElevLayer, s.Desc, &s.DescLayer,
                  s.Note, &s.NoteLayer, &height, s.Contours) != 1) {
        tell(CLoadStr(kTextNotWritten));
        return 0;
    }
    CString error;
    if (m_bDwg && converter.ConvertDxfToDwg(drawing, chosen, &error) != 1) {
        tell(error);
        return 0;
    }
    CString text;
    // Names the file the user ends up with, which for a DXF can differ from the chosen name by its
    // extension.
    text.Format(CLoadStr(kTextFileWritten).GetString(), (m_bDwg ? chosen : drawing).GetString());
    tell(text);
    return 1;
}

// The typed text height in the project's unit, the last one kept when the text is no length.
double CDlgExportDXF::typedHeight() const {
    // Reads m_strTextHgt, not the control, so readControls has to run before it.
    double value = m_settings.TextHgt;
    if (!CTDSRaw::utility().TryParseUnitLen(m_strTextHgt, 0, 0, 0, nullptr, 0, 0, &value))
        return m_settings.TextHgt;
    return value;
}

void CDlgExportDXF::OnOK() {
    readControls();
    CFileBrowse browser;
    browser.SetTitle(CLoadStr(kTextTitle));
    browser.SetFlags(kSaveAskingOverwrite);
    browser.SetInitialDir(m_strFolder);
    browser.SetFilter(m_bDwg ? L"*.dwg,*.dxf" : L"*.dxf,*.dwg",
                      L"AutoCAD Dxf (*.dxf)|*.dxf|AutoCAD Dwg (*.dwg)|*.dwg||");
    // The filter index counts from 1 in the order of the filter string: DXF is 1, DWG is 2.
    browser.SetFilterIndex(m_bDwg ? 2 : 1);
    if (browser.DoModal() != IDOK) return;
    if (writeDrawing(browser.GetPathName()) < 0) return;
    // Parsed before the assignment, so a text that is no length leaves the previous height in
    // place to be kept.
    m_settings.TextHgt = typedHeight();
    CDxfExportServices::Current().KeepSettings(m_settings);
    CXGDialog::OnOK();
}
