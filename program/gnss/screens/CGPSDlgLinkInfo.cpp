/*
 * Shows the state of the correction source in a grid of captions and values and refreshes it on a
 * timer. The kind given to DoModalForKind picks the title, the driver query and the row builder,
 * so it has to be set before the window opens. Each tick sends the query, takes a position record
 * from the manager, lets BuildRows turn it into rows and writes the cells that changed. The
 * captions go into the grid once, with the first usable record, so the row order of the builders
 * matters to later ticks.
 */
#include "program/gnss/screens/CGPSDlgLinkInfo.h"

#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "program/gnss/G2.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <initializer_list>

namespace {

constexpr UINT kTextEnabled = 35552;
constexpr UINT kTextDisabled = 35553;
constexpr UINT kTextRTCMTransformation = 16135;
constexpr UINT kTextNetwork = 26709;
constexpr UINT kTextCorrections = 26734;
constexpr UINT kTextReferenceStation = 26740;
constexpr UINT kTextStation = 26772;
constexpr UINT kTextBps = 26780;

enum Text : UINT {
    kNoTitle = 0, // the fixed title of the satellite service's status
    kMissing = 26745,
    kTransformationNotice = 16647,
    kTitleLink = 26732,
    kTitleLBand = 26486,
    kTitleSolvane = 35567,
    kTitleFrequency = 35562,
};

constexpr const wchar_t* kHelpPage = L"GPS_Correction_Information.htm";
constexpr const wchar_t* kHelpSolvane = L"GPS_QuendrySolvaneStatus.htm";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kValueWidth = 300;
constexpr int kServiceQuery = 6;
constexpr int kSnapshotPosition = 1;
constexpr std::uint32_t kMakeAltus = 0x10000, kMakeNovAtel = 0x800000, kMakeHemisphere = 0x40000;
constexpr int kHighPrecisionOption = 0x4;
constexpr int kSolvaneEarliestYear = 1999;
constexpr COLORREF kSectionColour = RGB(0xC0, 0xC0, 0xC0);

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// Null without an application object or its unit helper; angle and length then print plain degrees
// and metres.
CSurveyUtilityBase* units() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

CString angle(double degrees, int toUnit) {
    CSurveyUtilityBase* u = units();
    return u ? u->FormatUnitAng(degrees, 0, 6, toUnit, -1) : FormatText(L"%.8f", degrees);
}

CString length(double metres) {
    CSurveyUtilityBase* u = units();
    return u ? u->FormatUnitLen(metres, 0, 1, 0, -1) : FormatText(L"%.3f", metres);
}

CString number(int value) {
    return FormatText(L"%d", value);
}

// Zero is taken as "not reported": the empty text lets SetValue show the missing-value text when
// the row asks for it.
CString nonZero(int value) {
    return value == 0 ? CString() : number(value);
}

CString date(const COleDateTime& d) {
    // An invalid date and the NoTime marker both give an empty text, which the caller's
    // placeholder can then replace.
    if (d.GetStatus() != COleDateTime::valid || d == G2DataPosition::NoTime()) return CString();
    return FormatText(L"%4d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
}

CString solvaneDate(const COleDateTime& d) {
    // The test is strict: a date equal to the first moment of kSolvaneEarliestYear still counts as
    // not given.
    return d.GetStatus() == COleDateTime::valid && d > COleDateTime(kSolvaneEarliestYear, 1, 1, 0, 0, 0)
               ? date(d)
               : CString();
}

CString formatted(UINT format, double value) {
    // The format comes from the string table and must hold exactly one conversion that takes a
    // double; the compiler can't check it.
    return FormatText(text(format).GetString(), value);
}

// Placeholder 1 makes an empty value show the missing-value text; 0 leaves the cell blank.
void add(std::vector<CGPSDlgLinkInfo::Row>& rows, const CString& caption, const CString& value,
         int placeholder = 0) {
    rows.push_back({caption, value, placeholder, 0});
}

void add(std::vector<CGPSDlgLinkInfo::Row>& rows, UINT caption, const CString& value, int placeholder = 0) {
    add(rows, text(caption), value, placeholder);
}

void section(std::vector<CGPSDlgLinkInfo::Row>& rows, const CString& caption) {
    rows.push_back({caption, CString(), 0, 1});
}

// Kinds with a row set other than the correction link's. BuildRows shows a kind not listed here as
// a correction link.
bool fixedKind(int kind) {
    for (int k : {CGPSDlgLinkInfo::kOmniStar, CGPSDlgLinkInfo::kFrequencyLink, CGPSDlgLinkInfo::kLBandShort,
                  CGPSDlgLinkInfo::kSolvane, CGPSDlgLinkInfo::kService, CGPSDlgLinkInfo::kFrequencyLink2,
                  CGPSDlgLinkInfo::kFrequencyLink3})
        if (kind == k) return true;
    return false;
}

bool frequencyKind(int kind) {
    return kind == CGPSDlgLinkInfo::kFrequencyLink || kind == CGPSDlgLinkInfo::kFrequencyLink2 ||
           kind == CGPSDlgLinkInfo::kFrequencyLink3;
}

} // namespace

CGPSDlgLinkInfo::CGPSDlgLinkInfo(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager) {
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        onTimer(wp);
        return 0;
    });
}

// The fields are set first because OnInitDialog reads them. The result is 1 however the dialog was
// closed.
INT_PTR CGPSDlgLinkInfo::DoModalForKind(int kind, int transformation) {
    kind_ = kind;
    transformation_ = transformation;
    DoModal();
    return 1;
}

BOOL CGPSDlgLinkInfo::OnInitDialog() {
    const UINT title = kind_ == kOmniStar                          ? kNoTitle
                       : kind_ == kLBandShort || kind_ == kService ? kTitleLBand
                       : kind_ == kSolvane                         ? kTitleSolvane
                       : frequencyKind(kind_)                      ? kTitleFrequency
                                                                   : kTitleLink;
    // kNoTitle is 0 and not a string id, so it has to be caught before text() is called.
    SetTitle(title == kNoTitle ? CString(L"OmniSTAR Status") : text(title));
    SetHelpPage(kind_ == kSolvane ? kHelpSolvane : kHelpPage);
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    SetLayoutPending();
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The notice comes before SetTimer, so the first refresh waits until the user has closed it.
    if (transformation_ == 1) CPrompt(GetTitle(), this).ShowMessage(text(kTransformationNotice));
    SetTimer(kTimer, kFirstRefreshMs);
    return TRUE;
}

void CGPSDlgLinkInfo::OnLayout(const CRect& body) {
    // A layout may run before OnInitDialog has created the grid.
    if (!grid_.GetSafeHwnd()) return;
    CRect inset = body;
    inset.DeflateRect(1, 1);
    grid_.MoveWindow(inset.left, inset.top, inset.Width(), inset.Height());
}

void CGPSDlgLinkInfo::onTimer(WPARAM id) {
    RefreshStatus();
    OnTimer(UINT_PTR(id));
    // Setting a timer under the same id replaces the running one: the first delay gives way to the
    // regular one, and the wait counts from the end of the refresh, however long the query took.
    if (id == kTimer) SetTimer(kTimer, kind_ == kService ? kSlowRefreshMs : kRefreshMs);
}

void CGPSDlgLinkInfo::OnOK() {
    KillTimer(kTimer);
    if (transformation_ == 1) manager_.ClearGridErrorShown();
    CXGDialog::OnOK();
}

void CGPSDlgLinkInfo::queryDriver() {
    G2Base* d = manager_.Driver();
    if (!d) return;
    if (kind_ == kOmniStar) {
        d->QueryLBandStatus();
    } else if (kind_ == kSolvane) {
        d->QueryServiceStatus(kServiceQuery);
    } else if (kind_ == kService) {
        CWaitCursor wait;
        d->QueryLBandStatus();
    } else {
        d->QueryBaseInfo();
    }
}

void CGPSDlgLinkInfo::SetValue(int row, int column, const CString& value, int placeholder) {
    // The comparison uses the text as displayed, so an empty value whose cell already shows the
    // missing-value text counts as unchanged. Unchanged cells are not redrawn and not counted in
    // cellWrites_.
    const CString shown = value.IsEmpty() && placeholder == 1 ? text(kMissing) : value;
    if (grid_.GetItemText(row, column) == shown) return;
    grid_.SetItemText(row, column, shown);
    grid_.RedrawCell(row, column);
    ++cellWrites_;
}

void CGPSDlgLinkInfo::fillFirst(const std::vector<Row>& rows) {
    grid_.DeleteAllItems();
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(0);
    grid_.SetEditable(FALSE);
    grid_.EnableSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetFrameFocusCell(FALSE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetRowResize(FALSE);
    grid_.SetColumnResize(TRUE);
    // Writes captions only; RefreshStatus fills column 1 right after. Section rows are coloured in
    // both columns and get no value.
    for (const Row& row : rows) {
        const int index = grid_.InsertRow(row.caption);
        if (row.section != 1) continue;
        grid_.SetItemBkColour(index, 0, kSectionColour);
        grid_.SetItemBkColour(index, 1, kSectionColour);
    }
}

void CGPSDlgLinkInfo::RefreshStatus() {
    queryDriver();
    // Without a usable record the grid keeps what it shows, and firstFill_ stays 1, so the
    // captions wait for the first good one.
    if (manager_.GetPosition(snapshot_) != 1 || snapshot_.valid != kSnapshotPosition) return;
    const std::vector<Row> rows = BuildRows(snapshot_);
    if (firstFill_ == 1) fillFirst(rows);
    // The rows stay as first built; each value goes to its own caption's row.
    const int count = std::min(int(rows.size()), grid_.GetRowCount());
    // The count is the smaller of the two sizes: 12 rows built for a grid of 10 write the first
    // 10.
    for (int i = 0; i < count; ++i)
        if (rows[std::size_t(i)].section != 1)
            SetValue(i, 1, rows[std::size_t(i)].value, rows[std::size_t(i)].placeholder);
    if (firstFill_ != 1) return;
    // Done once, after the values are in; the user can resize the columns, and later ticks leave
    // the widths alone.
    grid_.AutoSizeColumn(0);
    grid_.SetColumnWidth(1, dlgscale::X(kValueWidth));
    grid_.Refresh();
    firstFill_ = 0;
}

std::uint32_t CGPSDlgLinkInfo::makeCode() const {
    return CGPSConfig::GetMakeCode(manager_.Profiles().CurrentModel().modelCode);
}

std::vector<CGPSDlgLinkInfo::Row> CGPSDlgLinkInfo::BuildRows(const G2Data& s) {
    std::vector<Row> rows;
    if (kind_ == kOmniStar || kind_ == kLBandShort)
        lbandRows(s, rows);
    else if (kind_ == kSolvane)
        solvaneRows(s, rows);
    else if (kind_ == kService)
        serviceRows(s, rows);
    else if (frequencyKind(kind_))
        frequencyRows(s, rows);
    else if (!fixedKind(kind_))
        linkRows(s, rows);
    return rows;
}

void CGPSDlgLinkInfo::transformationRows(std::vector<Row>& rows) {
    G2Base* d = manager_.Driver();
    if (!d) return;
    CRTCMTransformaitonMessages& m = d->RTCMMessages();
    section(rows, text(kTextRTCMTransformation));
    add(rows, 16177, m.GetTargetSystemText());
    add(rows, 16648, m.GetDatumText());
    add(rows, 16649, m.GetHorizontalResidualText());
    add(rows, 16650, m.GetVerticalResidualText());
    add(rows, 16651, m.GetProjectionText());
}

void CGPSDlgLinkInfo::linkRows(const G2Data& s, std::vector<Row>& rows) {
    G2Base* d = manager_.Driver();
    // Each bit stands for an item to show. Without a driver the mask is 0 and the list stays
    // empty.
    const std::uint32_t mask = d ? d->GetLinkInfoFields() : 0;
    const G2DataCorrection& c = s.correction;
    const G2DataRadioInfo& r = s.radio;
    const auto has = [mask](std::uint32_t bit) { return (mask & bit) != 0; };
    if (has(0x40000)) {
        section(rows, text(kTextNetwork));
        add(rows, 15214, c.receiverAddress);
        add(rows, 15215, FormatText(L"%d", int(c.receiverPort)));
    }
    // 0x1F joins the five item bits 0x1 to 0x10, so the heading appears when at least one of them
    // is set. 0x1E0 and 0x3FE00 below do the same for their sections; the bit of a new item has to
    // go into its section's mask as well.
    if (has(0x1F)) {
        section(rows, text(kTextCorrections));
        if (has(0x1)) add(rows, 26735, c.format, 1);
        if (has(0x2)) add(rows, 26736, nonZero(int(c.messagesReceived)), 1);
        // An age of exactly -1 means none; 0 is a real age and is shown.
        if (has(0x4)) add(rows, 26737, c.age == -1.0 ? CString() : formatted(26747, c.age), 1);
        if (has(0x8))
            add(rows, 26738, c.linkQuality == 0 ? CString() : FormatText(L"%d%%", c.linkQuality), 1);
        if (has(0x10)) add(rows, 26739, c.linkStatus);
        if (manager_.Profiles().CurrentProfile().rtcmTransformationEnable == 1) transformationRows(rows);
    }
    if (has(0x1E0)) {
        section(rows, text(kTextReferenceStation));
        if (has(0x20)) add(rows, 26741, c.stationId, 1);
        if (has(0x40) && kind_ != kNoReferencePosition) {
            const G2DataPosGeod& p = c.referencePosition;
            // Only all three at zero means no position: latitude 0 with longitude 10 is still
            // shown.
            const bool none = p.latitude == 0 && p.longitude == 0 && p.height == 0;
            add(rows, 26742, none ? CString() : angle(p.latitude, 9), 1);
            add(rows, 26743, none ? CString() : angle(p.longitude, 10), 1);
            add(rows, 26744, none ? CString() : length(p.height), 1);
        }
        if (has(0x80)) add(rows, 26710, c.referenceAntenna, 1);
        if (has(0x100)) add(rows, CString(L"Baseline"), length(c.baselineLength), 1);
    }
    if (has(0x3FE00)) {
        section(rows, L"Radio");
        // These captions come from the record, and the grid keeps the ones it had at the first
        // fill.
        if (has(0x200)) add(rows, r.label1, r.value1);
        if (has(0x400)) add(rows, r.label2, r.value2);
        // Hertz to megahertz: 461025000 gives 461.02500 MHz. The spacing below goes to kilohertz,
        // 12500 giving 12.50 kHz.
        if (has(0x800)) add(rows, 26733, FormatText(L"%.5f MHz", r.frequency * 0.000001));
        if (has(0x1000)) add(rows, 26746, FormatText(L"%.2f kHz", r.channelSpacing * 0.001));
        // Rows follow the order on screen, not the order of the bits.
        if (has(0x4000)) add(rows, 26749, FormatText(L"%.0f dBm", r.level1));
        if (has(0x2000)) add(rows, 26750, FormatText(L"%.0f dBm", r.level2));
        if (has(0x8000)) add(rows, 26751, FormatText(L"%.0f mW", r.transmitPower));
        if (has(0x10000)) add(rows, 26752, number(r.radioNumber));
        if (has(0x20000)) add(rows, 26753, r.protocol);
    }
}

void CGPSDlgLinkInfo::lbandRows(const G2Data& s, std::vector<Row>& rows) {
    const G2DataLBandInfo& l = s.lband;
    const std::uint32_t make = makeCode();
    const bool altus = make == kMakeAltus, novatel = make == kMakeNovAtel,
               hemisphere = make == kMakeHemisphere;
    const bool omni = kind_ == kOmniStar;
    // Tests one bit of the mode: 6 & 4 is 4, so mode 6 counts as high precision, while 3 & 4 is 0.
    const bool high = (manager_.Profiles().CurrentProfile().omniSTARMode & kHighPrecisionOption) != 0;
    // A frequency of 0 is shown as "Auto"; otherwise hertz are turned into megahertz.
    add(rows, 26756, l.frequency == 0 ? CString(L"Auto") : formatted(26778, l.frequency * 0.000001));
    add(rows, 26757, formatted(26779, l.trackedFrequency * 0.000001));
    add(rows, 26758, FormatText(text(kTextBps).GetString(), l.dataRate));
    // These two makes get the signal value through a string-table format under another caption;
    // the rest get a whole number without a unit.
    if (altus || novatel)
        add(rows, 26759, formatted(26781, l.signalToNoise), 1);
    else
        add(rows, 26755, FormatText(L"%.0f", l.signalToNoise), 1);
    add(rows, 26761, l.trackingState, 1);
    if (altus || novatel) add(rows, 26760, formatted(26782, l.lockTime));
    add(rows, 26762, l.serviceText, 1);
    if (omni) {
        add(rows, 26764, l.subscriptionText);
        // For this make the service id and the licence start are added, and the end date has
        // another caption.
        if (hemisphere) {
            add(rows, 35539, l.serviceId, 1);
            add(rows, 35584, l.serviceStatus, 1);
            add(rows, 35579, date(l.licenceStart), 1);
            add(rows, 35583, date(l.subscriptionEnd));
        } else {
            add(rows, 26765, l.serviceStatus, 1);
            add(rows, 26766, date(l.subscriptionEnd));
        }
        if (high && !hemisphere) {
            add(rows, 26767, l.statusText2);
            add(rows, 26768, date(l.accessEnd));
            add(rows, 26769, l.statusText4);
            add(rows, 26770, l.remainingTime1);
            add(rows, 26771, number(l.serviceValue));
        }
        // Beams count from 0 in the array and from 1 in the captions; a beam value of 0 leaves its
        // row blank.
        if (high)
            for (int i = 0; i < G2DataLBandValues::kBeams; ++i)
                add(rows, FormatText(text(kTextStation).GetString(), i + 1), nonZero(l.beamValue[i]));
        // Same fields as in the branch for the other makes, with other captions and after the
        // beams instead of before them.
        if (high && hemisphere) {
            add(rows, 35585, l.statusText4);
            add(rows, 35586, l.remainingTime1);
            add(rows, 35587, l.statusText2);
        }
        if (high && !hemisphere) {
            add(rows, 26773, l.remainingTime2);
            add(rows, 26774, number(l.serviceNumber[0]));
            add(rows, 26775, number(l.serviceNumber[1]));
            add(rows, 26776, number(l.serviceNumber[2]));
            // No value is defined for this caption: the row stays empty.
            add(rows, 26777, CString());
        }
    } else {
        // The short kind takes its end date from accessEnd, not from subscriptionEnd as above.
        add(rows, 35570, l.remainingTime2, 1);
        add(rows, 35583, date(l.accessEnd), 1);
    }
    if (!altus) return;
    add(rows, 26763, formatted(26782, l.seedAge));
    static const wchar_t* const kSeeding[] = {L"Not seeded", L"Manual", L"DGPS", L"RTK Fixed"};
    // The range test keeps the index inside kSeeding: 2 gives "DGPS", 4 gives a blank.
    add(rows, 26754, l.seedKind >= 0 && l.seedKind <= 3 ? CString(kSeeding[l.seedKind]) : CString());
}

void CGPSDlgLinkInfo::solvaneRows(const G2Data& s, std::vector<Row>& rows) {
    const G2DataLBandInfo& l = s.lband;
    // The cast gives %lu the type it expects; a variadic call would not convert the argument to
    // it.
    add(rows, CString(L"Service ID"),
        l.statusByte == 0 ? CString() : FormatText(L"%lu", static_cast<unsigned long>(l.statusByte)), 1);
    add(rows, 26762, l.serviceText, 1);
    add(rows, 35537, FormatText(L"%.2lf %%", l.percentage1));
    add(rows, 35538, FormatText(L"%.2lf %%", l.percentage2));
    add(rows, 26755, FormatText(L"%.2lf dB/Hz", l.signalToNoise));
    add(rows, 35540, l.trackingState, 1);
    add(rows, 35541, l.licenceState, 1);
    add(rows, 35542, l.serviceLevel, 1);
    add(rows, 35543, l.licenceType, 1);
    // The flag alone can't tell "disabled" from "not reported", so the text appears only once a
    // licence type is there.
    add(rows, 35544,
        l.licenceType.IsEmpty() ? CString() : text(l.licenceFlag != 0 ? kTextEnabled : kTextDisabled), 1);
    add(rows, 35572, l.licenceArea, 1);
    add(rows, 35545, l.licenceNetwork, 1);
    add(rows, 35579, solvaneDate(l.licenceStart), 1);
    add(rows, 35546, solvaneDate(l.licenceEnd), 1);
    add(rows, 35547, l.remainingTime2, 1);
    // No driver reports the position pair: its row shows the missing-value text.
    add(rows, 35548, CString(), 1);
}

void CGPSDlgLinkInfo::serviceRows(const G2Data& s, std::vector<Row>& rows) {
    const G2DataLBandInfo& l = s.lband;
    // The first two rows show the missing-value text when empty; the last two ask for no
    // placeholder and stay blank.
    add(rows, 26739, l.trackingState, 1);
    add(rows, L"PAC", l.subscriptionText, 1);
    add(rows, 35584, l.serviceText);
    add(rows, 35583, l.statusText3);
}

void CGPSDlgLinkInfo::frequencyRows(const G2Data& s, std::vector<Row>& rows) {
    const G2DataLBandInfo& l = s.lband;
    add(rows, 26733, FormatText(L"%.6f MHz", l.frequency * 0.000001), 1);
    add(rows, 16682, l.satelliteName, 1);
    // number() prints 0 as well, unlike nonZero(), so the numeric rows here are never blank.
    add(rows, 16677, number(l.dataRate));
    add(rows, 16678, number(l.serviceSatelliteCount));
    add(rows, 16679, l.trackingState);
    add(rows, 16680, number(l.serviceNumberB[0]));
    add(rows, 16681, number(l.serviceNumberB[1]));
}
