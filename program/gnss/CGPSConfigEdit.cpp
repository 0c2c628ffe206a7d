// The GNSS profile editor: a button menu of the profile's pages, shown again after every page
// until it is left, and the single-page runners that other screens use too.
#include "program/gnss/CGPSConfig.h"

#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "program/gnss/CGnssScreenServices.h"
#include "program/gnss/CGnssServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr UINT kTextTitle = 26514;
constexpr UINT kTextClose = 26296;
constexpr UINT kTextReceiver = 26515;
constexpr UINT kTextTolerance = 26516;
constexpr UINT kTextActiveTolerance = 26513;
constexpr UINT kTextReference = 26524;
constexpr UINT kTextAntenna = 26519;
constexpr UINT kTextAutoRecord = 26517;
constexpr UINT kTextBubble = 16831;
constexpr UINT kTextDepthSounder = 16803;
constexpr const wchar_t* kTextDebugLink = L"Modem (Debug Only)";
constexpr const wchar_t* kHelpReference = L"gps_configuration_reference_.htm";
constexpr const wchar_t* kHelpRover = L"gps_configuration_rover_.htm";

constexpr int kIconReceiver = 2913;
// Indexed by tolerance set, so it needs an entry for each of the kToleranceSets sets.
constexpr int kIconToleranceSets[] = {3513, 3514, 3515};
constexpr int kIconNoActiveSet = 3000;
constexpr int kIconReference = 3000;
constexpr int kIconAntenna = 3505;
constexpr int kIconAutoRecord = 3244;
constexpr int kIconBubble = 2858;
constexpr int kIconDepthSounder = 397;

constexpr int kRadioCorrection = 4;

// The editor's entries by command value.
enum class Entry {
    Receiver = 0,
    // The three tolerance values must stay consecutive: addEntries adds the set index to
    // Tolerance1 and EditProfile subtracts it again, so command 3 opens set 2.
    Tolerance1 = 1,
    Tolerance2 = 2,
    Tolerance3 = 3,
    ActiveTolerance = 4,
    Reference = 5,
    Antenna = 6,
    AutoRecord = 7,
    Bubble = 8,
    DepthSounder = 9,
    DebugLink = 10,
};

// Set while a correction-link page is shown, program-wide.
std::atomic<bool> g_linkPageShown{false};

bool isRoverOrDemo(int type) {
    return type == structProfileG2::kTypeRover || type == structProfileG2::kTypeDemo;
}

void add(CMenu1Dlg& menu, const CString& caption, Entry entry, int icon) {
    menu.AddItem(caption, int(entry), icon, 0, 1);
}

// The entries that the profile's type and the receiver's state allow, in menu order.
void addEntries(CMenu1Dlg& menu, const structProfileG2& p) {
    // An inactive reference station, for example, gets the receiver, reference and antenna
    // entries. An active rover with a tilt sensor gets the three sets, the active set, antenna,
    // auto record, bubble and depth sounder, but no receiver entry.
    CGnssServices& services = CGnssServices::Current();
    const int type = p.profileType;
    const bool active = services.IsReceiverActive() == 1;
    if (type != structProfileG2::kTypeDemo && !active)
        add(menu, CLoadStr(kTextReceiver), Entry::Receiver, kIconReceiver);
    if (isRoverOrDemo(type)) {
        for (int i = 0; i < structProfileG2::kToleranceSets; ++i)
            add(menu,
                CString(CLoadStr(kTextTolerance)) + L"\n[" + p.tolerances[std::size_t(i)].description + L"]",
                Entry(int(Entry::Tolerance1) + i), kIconToleranceSets[i]);
        // Null when no set is active; the caption then gets an empty name and the neutral icon.
        // selectedTolerance serves as an icon index only after this pointer has proved non-null.
        const structToleranceG2* activeSet = p.SelectedTolerance();
        CString caption;
        // The loaded text is itself the format and takes the set's name as its one argument, so a
        // changed text must keep exactly one string placeholder.
        caption.Format(CString(CLoadStr(kTextActiveTolerance)).GetString(),
                       activeSet ? activeSet->description.GetString() : L"");
        add(menu, caption, Entry::ActiveTolerance,
            activeSet ? kIconToleranceSets[p.selectedTolerance] : kIconNoActiveSet);
    }
    if (type == structProfileG2::kTypeReference)
        add(menu, CLoadStr(kTextReference), Entry::Reference, kIconReference);
    add(menu, CLoadStr(kTextAntenna), Entry::Antenna, kIconAntenna);
    if (isRoverOrDemo(type)) add(menu, CLoadStr(kTextAutoRecord), Entry::AutoRecord, kIconAutoRecord);
    if (type == structProfileG2::kTypeRover && active && services.HasTiltSensor() == 1)
        add(menu, CLoadStr(kTextBubble), Entry::Bubble, kIconBubble);
    // Offered only with an active receiver, because the dialog starts the sounder of the connected
    // receiver's driver.
    if (type != structProfileG2::kTypeReference && active)
        add(menu, CLoadStr(kTextDepthSounder), Entry::DepthSounder, kIconDepthSounder);
    if (CGPSConfig::ViewDebug() == 1) add(menu, kTextDebugLink, Entry::DebugLink, 0);
}

// Compares whole values and tests no bits: with 0x800 in the list, 0x801 does not match.
bool isAny(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// The order matters: the profile is brought into line first, so that the settings file and the
// copy for the receiver threads both hold the corrected values.
void CGPSConfig::afterPage() {
    NormalizeProfile();
    CGnssServices::Current().SaveSettingsFile();
    PublishDriverProfile();
}

void CGPSConfig::EditProfile(CWnd* parent) {
    // The first menu already shows tolerance names and the active set, so the profile must be in
    // line before the loop; later passes rely on afterPage for this.
    NormalizeProfile();
    CGnssServices& services = CGnssServices::Current();
    for (;;) {
        // Built anew on every pass, since the last page may have changed the receiver's state, a
        // set's name or the active set, and with them the entries.
        CMenu1Dlg menu(parent);
        menu.SetTitle(CLoadStr(kTextTitle));
        menu.SetCancelButton(CLoadStr(kTextClose));
        menu.SetHelpPage(m_currentProfile.profileType == structProfileG2::kTypeReference ? kHelpReference
                                                                                         : kHelpRover);
        menu.m_columnOrder = 1;
        addEntries(menu, m_currentProfile);
        const int answer = menu.Run(0);
        // Left, or a menu that cannot be shown: building it again would show nothing either.
        if (answer != CMenu1Dlg::kPicked) return;
        bool leave = false;
        switch (Entry(menu.GetSelectedId())) {
        case Entry::Receiver: {
            const bool wasActive = services.IsReceiverActive() == 1;
            RunModelPage(parent);
            // Connecting from the receiver page ends the editor after this pass.
            leave = !wasActive && services.IsReceiverActive() == 1;
            break;
        }
        case Entry::Tolerance1:
        case Entry::Tolerance2:
        case Entry::Tolerance3:
            // Without admin mode the page is skipped, yet the pass still ends in afterPage and the
            // menu comes back. Choosing the active set is not restricted in this way.
            if (services.CheckAdminMode() == 1)
                EditTolerance(menu.GetSelectedId() - int(Entry::Tolerance1), parent);
            break;
        case Entry::ActiveTolerance:
            SelectTolerance(nullptr);
            break;
        case Entry::Reference:
            if (services.CheckAdminMode() == 1) EditReference(parent);
            break;
        case Entry::Antenna:
            EditAntenna(parent);
            break;
        case Entry::AutoRecord:
            EditAutoRecord(parent);
            break;
        case Entry::Bubble:
            CGnssScreenServices::Current().RunLevel(m_currentProfile.modelCode, parent);
            break;
        case Entry::DepthSounder:
            CGnssScreenServices::Current().RunDepthSounder();
            break;
        case Entry::DebugLink:
            EditCorrectionLink(0, parent);
            break;
        }
        // Some runners, such as EditAntenna, have already done this; the call here covers those
        // that do not, such as the receiver, bubble and correction-link pages. It comes before the
        // test of leave, so that a profile changed while connecting is saved and published too.
        afterPage();
        if (leave) return;
    }
}

void CGPSConfig::EditCorrectionLink(int stopLink, CWnd* parent) {
    // The exchange sets the flag and reads its old value in one step, so of two requests only one
    // gets through. The other returns before it can stop the data link.
    if (g_linkPageShown.exchange(true)) return;
    NormalizeProfile();
    CGnssServices& services = CGnssServices::Current();
    // The driver is checked before the link is asked about. The editor's debug entry passes 0 and
    // so leaves a running link alone.
    if (stopLink == 1 && services.HasCurrentDriver() && services.IsDataLinkStarted()) {
        CWaitCursor wait;
        services.StopDataLink();
    }
    const int answer = CGnssScreenServices::Current().RunCorrectionLinkPage(*this, parent);
    // Cleared as soon as the page closes, so the link information screen below does not block a
    // new request for the page.
    g_linkPageShown = false;
    // The enable switch alone decides whether the link information opens. IsRTCMTransformationUsed
    // can still answer 0 there, when the switch is on but none of its parts is.
    if (answer != 1 || m_currentProfile.rtcmTransformationEnable != 1) return;
    if (services.HasCurrentDriver())
        if (CRTCMTransformaitonMessages* messages = services.GetRTCMMessages()) messages->Clear();
    CGnssScreenServices::Current().RunLinkInfo(m_currentProfile.correctionMode, IsRTCMTransformationUsed());
}

void CGPSConfig::EditAntenna(CWnd* parent) {
    CGnssScreenServices::Current().RunAntennaPage(*this, parent);
    afterPage();
}

void CGPSConfig::EditReference(CWnd* parent) {
    CGnssScreenServices::Current().RunReferencePage(*this, parent);
    afterPage();
}

void CGPSConfig::EditAutoRecord(CWnd* parent) {
    CGnssScreenServices::Current().RunAutoRecordPage(*this, parent);
    afterPage();
}

void CGPSConfig::EditTolerance(int set, CWnd* parent) {
    CGnssScreenServices::Current().RunTolerancePage(*this, set, parent);
    // The receiver gets its mask only after the profile has been brought into line and published.
    // Without a driver the change is just saved.
    afterPage();
    CGnssServices& services = CGnssServices::Current();
    if (!services.HasCurrentDriver()) return;
    CWaitCursor wait;
    services.SetElevationMask();
}

// Unlike the four runners above, this one, EditRadio and RunModelPage do not call afterPage; a
// caller that needs the profile saved and published must see to it, as EditProfile does for the
// receiver page.
void CGPSConfig::EditModem(CWnd* parent) {
    CGnssScreenServices::Current().RunModemPage(*this, parent);
}

bool CGPSConfig::UsesReceiverRadioScreen(int correctionMode) const {
    if (correctionMode != kRadioCorrection) return false;
    const structProfileG2& p = m_currentProfile;
    // Any one match is enough. Radio model 0x2000 with correction port 2 fails the radio tests,
    // but model code 0x200001 would still choose the receiver-radio screen. The cast on 0x80210001
    // is needed because the value exceeds a positive int and the list would reject it; it matches
    // a model code stored as a negative number.
    return isAny(p.radioModel, {0x800, 0x1000, 0x40000}) ||
           (p.radioModel == 0x2000 && p.correctionPort.Port != 2) ||
           isAny(p.radioModel, {2, 8, 0x10000, 0x80000, 0x1000000, 0x2000000, 0x4000000, 0x8000000}) ||
           isAny(p.modelCode, {0x200001, int(0x80210001), 0x100200});
}

void CGPSConfig::EditRadio(int correctionMode, CWnd* parent) {
    // The receiver-radio screen is given no mode, since it is reached only with mode 4.
    if (UsesReceiverRadioScreen(correctionMode))
        CGnssScreenServices::Current().RunReceiverRadio(*this, parent);
    else
        CGnssScreenServices::Current().RunRadioPage(*this, correctionMode, parent);
}

void CGPSConfig::RunModelPage(CWnd* parent) {
    CGnssScreenServices::Current().RunReceiverPage(*this, parent);
}
