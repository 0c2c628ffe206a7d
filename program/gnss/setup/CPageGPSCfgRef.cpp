/*
 * Edits three quality limits held in tolerance set 0 of the current profile. UpdateControls
 * formats the stored numbers into the strings that DoDataExchange ties to the fields, and
 * onKillFocus takes the text of one field back into the profile. Numbers are stored as typed;
 * their ranges are judged by Validate, which OnOK calls once the text being typed has been stored.
 */
#include "program/gnss/setup/CPageGPSCfgRef.h"

#include "platform/framework/CDataExchange.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT { kTitle = 27307, kBadElevation = 27309, kBadPdop = 27310, kBadSatellites = 27311 };
constexpr const wchar_t* kHelp = L"gps_reference.htm";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kTextLimit = 256;
constexpr int kLastElevation = 89;
constexpr double kLeastPdop = 1.0;
constexpr int kLeastSatellites = 3;

} // namespace

CPageGPSCfgRef::CPageGPSCfgRef(G2& manager, CWnd* parent) : CXGDialog(kTemplate, parent), manager_(manager) {
    for (UINT id : {kElevation, kPdop, kSatellites})
        MapControl(EN_KILLFOCUS, id, [this, id] { onKillFocus(id); });
}

// Looked up at each call, so the page follows the current profile and holds no reference that
// could go stale.
structToleranceG2& CPageGPSCfgRef::limits() {
    return manager_.Profiles().CurrentProfile().tolerances[0];
}

CEditEx& CPageGPSCfgRef::Field(UINT id) {
    return id == kElevation ? elevation_ : id == kPdop ? pdop_ : satellites_;
}

void CPageGPSCfgRef::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kElevation, elevation_);
    DDX_Control(dx, kPdop, pdop_);
    DDX_Control(dx, kSatellites, satellites_);
    DDX_Text(dx, kElevation, elevationText_);
    DDX_Text(dx, kPdop, pdopText_);
    DDX_Text(dx, kSatellites, satellitesText_);
}

BOOL CPageGPSCfgRef::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    for (CEditEx* field : {&elevation_, &pdop_, &satellites_}) {
        field->SetMode(CEditEx::kKeypad);
        field->LimitText(kTextLimit);
    }
    UpdateControls();
    return TRUE;
}

void CPageGPSCfgRef::UpdateControls() {
    const structToleranceG2& t = limits();
    elevationText_ = FormatText(L"%d \u00B0", t.svElevation);
    pdopText_ = FormatText(L"%.2f", t.pdop);
    satellitesText_ = FormatText(L"%d", t.svComputed);
    UpdateData(FALSE);
}

// UpdateData fetches all three texts, yet just the field named by id is stored. The PDOP is shown
// with two decimals, so storing it on every call would turn an untouched 2.346 into 2.35.
void CPageGPSCfgRef::onKillFocus(UINT id) {
    UpdateData(TRUE);
    structToleranceG2& t = limits();
    if (id == kElevation)
        t.svElevation = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(elevationText_));
    if (id == kPdop) t.pdop = CSurveyUtility::LeadingNumber(pdopText_);
    if (id == kSatellites)
        t.svComputed = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(satellitesText_));
    // Rewriting the fields shows what was understood and puts the degree sign back.
    UpdateControls();
}

int CPageGPSCfgRef::Validate() {
    const structToleranceG2& t = limits();
    UINT message = 0, field = 0;
    // The chain stops at the first failing limit, so message and field belong together. Elevation
    // 89, PDOP 1.0 and 3 satellites pass; elevation 90 or 2 satellites do not.
    if (t.svElevation < 0 || t.svElevation > kLastElevation)
        message = kBadElevation, field = kElevation;
    else if (t.pdop < kLeastPdop)
        message = kBadPdop, field = kPdop;
    else if (t.svComputed < kLeastSatellites)
        message = kBadSatellites, field = kSatellites;
    if (message == 0) return 1;
    CPrompt(GetTitle(), this).ShowMessage(CLoadStr(message));
    CEditEx& edit = Field(field);
    edit.SetFocus();
    // The whole text is selected, so typing replaces the bad value.
    edit.SetSel(0, -1);
    return 0;
}

void CPageGPSCfgRef::OnOK() {
    // A field being typed in is taken first, as leaving it would.
    if (CWnd* focus = GetFocus())
        for (UINT id : {kElevation, kPdop, kSatellites})
            if (focus == &Field(id)) onKillFocus(id);
    if (Validate() == 1) CXGDialog::OnOK();
}
