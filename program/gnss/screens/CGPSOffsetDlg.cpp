#include "program/gnss/screens/CGPSOffsetDlg.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 26893,
    kOkCaption = 16319,
    kCancelCaption = 16320,
};

constexpr const wchar_t* kOffsetFailed = L"An error occured performing the offset calculation.";
constexpr const wchar_t* kStartPoint = L"Start Point";
constexpr const wchar_t* kEndPoint = L"End Point";
constexpr int kIconMeasure = 3055;
constexpr int kDialogTypeFlag = 1;

} // namespace

CGPSOffsetDlg::CGPSOffsetDlg(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateWide : kTemplate, parent), manager_(manager),
      services_(CGnssMeasureServices::Current()) {
    MapCommand(kMeasure, [this] { OnMeasure(); });
    MapCommand(kStartEnd, [this] { OnChooseStartEnd(); });
    for (UINT id : {kDirection, kHorizontal, kVertical})
        MapControl(EN_KILLFOCUS, id, [this] {
            ReadEntries();
            showEntries();
        });
}

BOOL CGPSOffsetDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"gps_measurement.htm");
    SetOkButton(CLoadStr(kOkCaption));
    SetCancelButton(CLoadStr(kCancelCaption));
    CXGDialog::OnInitDialog();
    measure_.Initialize(this, kMeasure, kIconMeasure, CString(), 0, 32, 1);
    startEnd_.Initialize(this, kStartEnd, 0, CString(), 0, 32, 1);
    direction_.SubclassDlgItem(kDirection, this);
    horizontal_.SubclassDlgItem(kHorizontal, this);
    vertical_.SubclassDlgItem(kVertical, this);
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(int(kLabels[i]), services_.GetCoordLabel(i));
    m_measured = 0;
    showEntries();
    UpdateDisplay();
    return TRUE;
}

void CGPSOffsetDlg::showEntries() {
    direction_.SetWindowText(services_.FormatAngle(m_direction));
    horizontal_.SetWindowText(CString(FormatText(L"%.3f", m_horizontal)));
    vertical_.SetWindowText(CString(FormatText(L"%.3f", m_vertical)));
}

void CGPSOffsetDlg::ReadEntries() {
    CString text;
    direction_.GetWindowText(text);
    services_.ParseAngle(text, m_direction);
    horizontal_.GetWindowText(text);
    services_.ParseLength(text, m_horizontal);
    vertical_.GetWindowText(text);
    services_.ParseLength(text, m_vertical);
}

void CGPSOffsetDlg::UpdateDisplay() {
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(int(kValues[i]),
                       m_measured ? services_.GetCoordValue(i, m_observation.point) : CString());
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(m_measured ? TRUE : FALSE);
}

void CGPSOffsetDlg::takeObservation() {
    m_observation = manager_.GetPendingObservation();
}

void CGPSOffsetDlg::OnMeasure() {
    if (manager_.MeasureForOffset() == 1) {
        takeObservation();
        m_measured = m_observation.present;
    }
    UpdateDisplay();
    services_.PlaySound(CGnssMeasureServices::kSoundDone);
}

int CGPSOffsetDlg::DirectionFromStartEnd(double& degrees) {
    CGPSPosition* engine = manager_.Engine();
    double east = 0, north = 0, up = 0;
    if (!engine ||
        engine->GeodeticToLocal(m_start.latitude, m_start.longitude, m_start.height, m_end.latitude,
                                m_end.longitude, m_end.height, &east, &north, &up) == CGPSPosition::kFailed)
        return CGPSPosition::kFailed;
    east = services_.MetresToProject(east);
    north = services_.MetresToProject(north);
    degrees = std::atan2(east, north) * angles::kDegreesPerRadian;
    if (degrees < 0) degrees += 360.0;
    return CGPSPosition::kConverted;
}

void CGPSOffsetDlg::OnChooseStartEnd() {
    if (m_repeat)
        m_next = m_next == kNextNone ? kNextStart : m_next;
    else
        m_next = m_next == kNextStart ? kNextEnd : kNextStart;
    if (manager_.MeasureForOffset() != 1) {
        m_repeat = 1;
        return;
    }
    const G2PendingObservation& measured = manager_.GetPendingObservation();
    (m_next == kNextStart ? m_start : m_end) = measured.statistics.meanPosition;
    m_repeat = 0;
    startEnd_.SetWindowText(m_next == kNextStart ? kEndPoint : kStartPoint);
    if (m_next != kNextEnd) return;
    double degrees = 0;
    if (DirectionFromStartEnd(degrees) != CGPSPosition::kConverted) return;
    m_direction = degrees;
    showEntries();
}

int CGPSOffsetDlg::ComputeOffset(Pnt& point, GnssOffsetObservation& offset) {
    CGPSPosition* engine = manager_.Engine();
    if (!engine) return CGPSPosition::kFailed;
    const double a = m_direction * angles::kRadiansPerDegree;
    const double east = services_.ProjectToMetres(m_horizontal * std::sin(a));
    const double north = services_.ProjectToMetres(m_horizontal * std::cos(a));
    const G2DataPosGeod& mean = m_observation.statistics.meanPosition;
    const double height = mean.height + services_.ProjectToMetres(m_vertical);
    double latitude = 0, longitude = 0, ignored = 0;
    if (engine->OffsetGeodetic(mean.latitude, mean.longitude, mean.height, east, north, &latitude, &longitude,
                               &ignored) == CGPSPosition::kFailed)
        return CGPSPosition::kFailed;
    double gridNorth = 0, gridEast = 0, elevation = 0;
    if (engine->GeodeticToGrid(latitude, longitude, height, &gridNorth, &gridEast, &elevation) ==
        CGPSPosition::kFailed)
        return CGPSPosition::kFailed;
    offset.slope = std::sqrt(m_horizontal * m_horizontal + m_vertical * m_vertical);
    offset.zenith = 90.0 - std::atan2(m_vertical, m_horizontal) * angles::kDegreesPerRadian;
    offset.azimuth = m_direction;
    offset.horizontal = m_horizontal;
    offset.vertical = m_vertical;
    point = m_observation.point;
    point.cgPoint = nullptr;
    point.east = services_.MetresToProject(gridEast);
    point.north = services_.MetresToProject(gridNorth);
    point.elev = services_.MetresToProject(elevation);
    return CGPSPosition::kConverted;
}

void CGPSOffsetDlg::OnOK() {
    if (!m_measured) return;
    ReadEntries();
    Pnt point;
    GnssOffsetObservation offset;
    if (ComputeOffset(point, offset) != CGPSPosition::kConverted) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(kOffsetFailed);
        return;
    }
    const int stake = 0;
    GnssObservation observation;
    observation.point = point;
    observation.statistics = m_observation.statistics;
    observation.stake = stake;
    observation.snapshot = m_observation.snapshot;
    observation.start = m_observation.start;
    observation.end = m_observation.end;
    observation.postProcessing = m_observation.postProcessing;
    observation.offset = offset;
    observation.overridden = m_observation.overridden;
    CString id;
    int antenna = 0;
    const int stored = services_.StoreWithDialog(point, m_observation.storeFlags + kDialogTypeFlag,
                                                 observation, 1, id, antenna) == CGnssMeasureServices::kStored
                           ? 1
                           : 0;
    if (stored) {
        if (!id.IsEmpty()) point.idTxt = id;
        G2::Offset raw;
        raw.azimuth = offset.azimuth;
        raw.zenith = offset.zenith;
        raw.slope = offset.slope;
        raw.horizontal = offset.horizontal;
        raw.vertical = offset.vertical;
        G2DataStatistics statistics = m_observation.statistics;
        manager_.WriteRawObservation(point, statistics, stake, m_observation.snapshot, m_observation.start,
                                     m_observation.end, m_observation.postProcessing, raw,
                                     m_observation.overridden, CString());
    }
    manager_.AfterPointStored(stored, 1, point, m_observation.postProcessing, antenna);
}

void CGPSOffsetDlg::OnCancel() {
    CXGDialog::OnCancel();
}
