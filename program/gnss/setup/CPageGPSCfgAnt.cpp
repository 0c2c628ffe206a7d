/*
 * Edits the antenna settings of the current profile. Handlers write a change into the profile and
 * UpdateControls then redraws the page from it, so the profile, not the controls, holds the state.
 * List choices take effect at once and are sent to an active receiver; typed values are stored
 * when their field loses focus and go out with the next send, at the latest with OK.
 */
#include "program/gnss/setup/CPageGPSCfgAnt.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/gnss/AntennaCatalogue.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

enum Text : UINT { kTitle = 27109, kRefused = 27110 };
constexpr const wchar_t* kHelp = L"gps_antenna_configuration.htm";
constexpr const wchar_t* kToBeDetermined = L"TBD";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kTextLimit = 256;
// Makes whose receivers keep the antenna offsets to themselves.
constexpr std::uint32_t kOffsetlessMakes[] = {0x80010000, 0x80020000};

// Chosen once, at construction; without an application object the portrait template is used.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? CPageGPSCfgAnt::kLandscapeTemplate : CPageGPSCfgAnt::kTemplate;
}

CString millimetres(double value) {
    // One decimal: 12.34 is shown as 12.3.
    return FormatText(L"%.1f", value);
}

} // namespace

CPageGPSCfgAnt::CPageGPSCfgAnt(G2& manager, CWnd* parent)
    : CXGDialog(templateFor(), parent), manager_(manager) {
    MapControl(CBN_SELCHANGE, kAntennaList, [this] { onAntennaChange(); });
    MapControl(CBN_SELCHANGE, kMountList, [this] { onMountChange(); });
    // The id is captured by value because the handler runs long after the loop variable is gone.
    for (UINT id : {kHeight, kPhaseCentre, kVertical, kHorizontal, kMountName})
        MapControl(EN_KILLFOCUS, id, [this, id] { onKillFocus(id); });
}

// Any id other than the four listed yields the mount name field, kMountName included.
CEditEx& CPageGPSCfgAnt::Field(UINT id) {
    switch (id) {
    case kHeight:
        return height_;
    case kPhaseCentre:
        return phaseCentre_;
    case kVertical:
        return vertical_;
    case kHorizontal:
        return horizontal_;
    default:
        return mountName_;
    }
}

void CPageGPSCfgAnt::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kAntennaList, antenna_);
    DDX_Control(dx, kMountList, mount_);
    DDX_Control(dx, kHeight, height_);
    DDX_Control(dx, kPhaseCentre, phaseCentre_);
    DDX_Control(dx, kVertical, vertical_);
    DDX_Control(dx, kHorizontal, horizontal_);
    DDX_Control(dx, kMountName, mountName_);
    DDX_Text(dx, kHeight, heightText_);
    DDX_Text(dx, kPhaseCentre, phaseCentreText_);
    DDX_Text(dx, kVertical, verticalText_);
    DDX_Text(dx, kHorizontal, horizontalText_);
    DDX_Text(dx, kMountName, mountNameText_);
}

BOOL CPageGPSCfgAnt::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    for (UINT id : {kHeight, kPhaseCentre, kVertical, kHorizontal, kMountName}) {
        Field(id).SetMode(CEditEx::kKeypad);
        Field(id).LimitText(kTextLimit);
    }
    // Replaces the general limit of 256 set in the loop, so it has to follow it.
    mountName_.LimitText(kMountNameLimit);
    UpdateControls();
    return TRUE;
}

// Rebuilds lists, texts and visibility from the profile. The texts are gathered in members and
// reach the fields with the UpdateData(FALSE) at the end.
void CPageGPSCfgAnt::UpdateControls() {
    CGPSConfig& set = manager_.Profiles();
    structAntennaSettings& a = set.CurrentProfile().antenna;
    AntennaList& catalogue = set.Antennas();
    antenna_.ResetContent();
    // An id of 0, or one the catalogue does not know, gets no entry. The id is stored as item
    // data, so a choice is read back without relying on list positions.
    for (std::int32_t id : set.CurrentModel().antennaIds)
        if (const Antenna* known = id != 0 ? catalogue.FindById(id) : nullptr)
            antenna_.SetItemData(antenna_.AddString(known->name), id);
    antenna_.SelectItemData(a.model, 1);
    // Shows the first antenna when the profile's model is not listed. This does not write a.model;
    // onAntennaChange does that.
    if (antenna_.GetCurSel() < 0 && antenna_.GetCount() > 0) antenna_.SetCurSel(0);

    // The lookup can give null, which the tests on shown below allow for.
    const Antenna* shown = catalogue.SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc,
                                                    a.user0OffsetVert, a.user0OffsetHorz);
    const AntennaOffset* mount = shown ? shown->GetOffset(a.modelOffset) : nullptr;
    // A user-defined antenna swaps the mount list for a name field and opens the three offset
    // fields for typing; for other antennas they are read-only displays.
    const bool userDefined = shown && shown->userDefined == 1;
    mount_.ShowWindow(userDefined ? SW_HIDE : SW_SHOW);
    mountName_.ShowWindow(userDefined ? SW_SHOW : SW_HIDE);
    for (CEditEx* field : {&phaseCentre_, &vertical_, &horizontal_})
        field->EnableWindow(userDefined ? TRUE : FALSE);
    mount_.ResetContent();
    if (shown && !userDefined) {
        // The item data is the index GetOffset takes, the same number that modelOffset stores.
        for (int i = 0; i < shown->OffsetCount(); ++i)
            mount_.SetItemData(mount_.AddString(shown->GetOffset(i)->name), i);
        mount_.SelectItemData(a.modelOffset, 1);
    }
    mountNameText_ = mount ? mount->name : CString();

    heightText_ = CGnssServices::Current().FormatLength(a.height);
    // Offsets count as known while a receiver is active or when the antenna does not take them
    // from the receiver. With no active receiver and valuesFromReceiver at 1, the fields show TBD.
    const bool known = manager_.IsReceiverActive() == 1 || (shown && shown->valuesFromReceiver == 0);
    phaseCentreText_ = known && shown ? millimetres(shown->ngsL1) : CString(kToBeDetermined);
    verticalText_ = known && mount ? millimetres(mount->arpVertical) : CString(kToBeDetermined);
    horizontalText_ = known && mount ? millimetres(mount->arpHorizontal) : CString(kToBeDetermined);
    // A known antenna without a matching mount shows blank offsets instead of TBD.
    if (known && shown && !mount) verticalText_ = horizontalText_ = CString();

    // For the listed makes the three offset fields and their labels, ids 3391 to 3394, disappear
    // whatever the antenna is.
    const std::uint32_t make = CGPSConfig::GetMakeCode(std::uint32_t(set.CurrentProfile().modelCode));
    const bool offsetless = std::find(std::begin(kOffsetlessMakes), std::end(kOffsetlessMakes), make) !=
                            std::end(kOffsetlessMakes);
    for (CEditEx* field : {&phaseCentre_, &vertical_, &horizontal_})
        field->ShowWindow(offsetless ? SW_HIDE : SW_SHOW);
    for (UINT label = kFirstLabel; label <= kLastLabel; ++label)
        if (CWnd* item = GetDlgItem(int(label))) item->ShowWindow(offsetless ? SW_HIDE : SW_SHOW);
    UpdateData(FALSE);
}

void CPageGPSCfgAnt::SendAntenna() {
    // Without an active receiver or a driver there is nothing to send to, and the page carries on
    // silently.
    if (manager_.IsReceiverActive() != 1 || !manager_.Driver()) return;
    CString reason;
    int sent = 0;
    {
        // The inner block ends the wait cursor before a message can appear.
        CWaitCursor wait;
        sent = manager_.Driver()->SetAntennaWithReason(reason);
        // A refusal is tried once more. The reason is emptied first, so the message tells of the
        // second attempt.
        if (sent == 0) {
            reason.Empty();
            sent = manager_.Driver()->SetAntennaWithReason(reason);
        }
    }
    if (sent != 0) return;
    CPrompt(GetTitle(), this).ShowMessage(reason.IsEmpty() ? CString(CLoadStr(kRefused)) : reason);
}

void CPageGPSCfgAnt::onAntennaChange() {
    const int selection = antenna_.GetCurSel();
    if (selection < 0) return;
    structAntennaSettings& a = manager_.Profiles().CurrentProfile().antenna;
    a.model = int(antenna_.GetItemData(selection));
    // The old value was an index into the previous antenna's mounts and means nothing for the new
    // one.
    a.modelOffset = 0;
    SendAntenna();
    UpdateControls();
}

void CPageGPSCfgAnt::onMountChange() {
    const int selection = mount_.GetCurSel();
    if (selection < 0) return;
    manager_.Profiles().CurrentProfile().antenna.modelOffset = int(mount_.GetItemData(selection));
    SendAntenna();
    UpdateControls();
}

void CPageGPSCfgAnt::onKillFocus(UINT id) {
    // Reads all five fields into their members, but the switch stores just the one that lost
    // focus.
    UpdateData(TRUE);
    structAntennaSettings& a = manager_.Profiles().CurrentProfile().antenna;
    switch (id) {
    case kHeight: {
        // Starts from the stored height, which stays in force when the text cannot be read; the
        // redraw then puts it back in the field.
        double metres = a.height;
        if (CGnssServices::Current().ParseLength(heightText_, metres) == 1) a.height = metres;
        break;
    }
    case kPhaseCentre:
        a.user0APCL1 = CSurveyUtility::LeadingNumber(phaseCentreText_);
        break;
    case kHorizontal:
        a.user0OffsetHorz = CSurveyUtility::LeadingNumber(horizontalText_);
        break;
    case kVertical:
        a.user0OffsetVert = CSurveyUtility::LeadingNumber(verticalText_);
        break;
    default:
        a.user0OffsetDesc = mountNameText_;
        // A name changes nothing else on the page, so the redraw is skipped.
        return;
    }
    UpdateControls();
}

void CPageGPSCfgAnt::OnOK() {
    // A field that still has the focus has not had its kill-focus handler run, so its text is
    // stored here before the antenna is sent.
    for (UINT id : {kHeight, kPhaseCentre, kVertical, kHorizontal, kMountName})
        if (GetFocus() == &Field(id)) onKillFocus(id);
    SendAntenna();
    CXGDialog::OnOK();
}
