/*
 * Keeps one position in two sets of values in metres and degrees, geodetic and grid, with form_
 * telling which set was entered. Loading, switching the form, leaving a field and a map pick all
 * lead to Recompute, which derives the other set, rewrites the fields and enables OK through
 * converted_. A pick closes the screen and OnPointPicked shows it again, so the object has to
 * outlive its window. OnOK consumes both sets, the geodetic one for the profile and the grid one
 * for the project point and the base records.
 */
#include "program/gnss/setup/CGPSDlgRefKnown.h"

#include "platform/framework/CDataExchange.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/setup/CGnssReferenceServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 26967,
    kOkCaption = 26968,
    kEngineBusy = 26969,
    kPickPrompt = 26975,
    kPickBusy = 26976,
    kTooFar = 26977,
    kStoreQuestion = 26978,
    kStoreTitle = 26979,
};

constexpr const wchar_t* kHelpPage = L"Reference_Receiver_Position.htm";
constexpr UINT kKeypad = 256;
constexpr int kPickIcon = 1151;
constexpr int kPickIconSize = 32;
constexpr int kStoreFlags = 1;
constexpr int kReducedHeight = 1, kMeasuredHeight = 0;
constexpr double kKilometresPerMetre = 0.001;

// Lets the map pick's answer find the screen without holding a pointer to it: an answer that comes
// after the destructor finds null and is dropped.
CGPSDlgRefKnown* g_current = nullptr;

// A free function because the template has to be chosen before the base class is constructed.
// Without an application object the upright template is used.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() == 1 ? CGPSDlgRefKnown::kTemplateWide : CGPSDlgRefKnown::kTemplate;
}

// The order is shared with fields_, texts() and readField: places 0 to 2 are latitude, longitude
// and height, places 3 to 5 the grid columns in the order of kGrid. Changing it here alone would
// read a typed text into the wrong value.
constexpr UINT kFieldIds[] = {
    CGPSDlgRefKnown::kLatitude, CGPSDlgRefKnown::kLongitude, CGPSDlgRefKnown::kHeight, 1885, 766, 746};

} // namespace

CGPSDlgRefKnown* CGPSDlgRefKnown::Current() {
    return g_current;
}

CGPSDlgRefKnown::CGPSDlgRefKnown(G2& manager, CWnd* parent)
    : CXGDialog(templateFor(), parent), manager_(manager), services_(CGnssReferenceServices::Current()) {
    g_current = this;
    MapControl(BN_CLICKED, kGeodeticForm, [this] { OnGeodeticForm(); });
    MapControl(BN_CLICKED, kGridForm, [this] { OnGridForm(); });
    MapCommand(kPick, [this] { OnPick(); });
    for (UINT id : kFieldIds)
        MapControl(EN_KILLFOCUS, id, [this, id] { OnFieldKillFocus(id); });
}

// A screen made later may have taken g_current over, so it is cleared only when it still points to
// this one.
CGPSDlgRefKnown::~CGPSDlgRefKnown() {
    if (g_current == this) g_current = nullptr;
    DestroyModeless();
}

void CGPSDlgRefKnown::DoDataExchange(CDataExchange* dx) {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        DDX_Control(dx, int(kFieldIds[i]), fields_[i]);
    DDX_Text(dx, kLatitude, latitudeText_);
    DDX_Text(dx, kLongitude, longitudeText_);
    DDX_Text(dx, kHeight, heightText_);
    for (std::size_t i = 0; i < gridText_.size(); ++i)
        DDX_Text(dx, int(kGrid[i]), gridText_[i]);
}

BOOL CGPSDlgRefKnown::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetOkButton(CString(CLoadStr(kOkCaption)));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    pick_.Initialize(this, kPick, kPickIcon, CString(), 0, kPickIconSize, 1);
    for (CEditEx& field : fields_)
        field.Init(kKeypad, this);
    for (std::size_t i = 0; i < kGridLabels.size(); ++i)
        if (CWnd* label = GetDlgItem(int(kGridLabels[i])))
            label->SetWindowText(services_.GetCoordLabel(int(i)));
    Load();
    return TRUE;
}

void CGPSDlgRefKnown::Load() {
    CheckRadioButton(kGeodeticForm, kGridForm, kGeodeticForm);
    form_ = kFormGeodetic;
    const structReferenceStation& reference = manager_.Profiles().CurrentProfile().reference;
    latitude_ = reference.latitude;
    longitude_ = reference.longitude;
    height_ = reference.height;
    picked_ = nullptr;
    Recompute();
}

// Nothing is reread on a switch: the latitude, longitude and height last derived or entered become
// the input, and the grid values are computed from them.
void CGPSDlgRefKnown::OnGeodeticForm() {
    form_ = kFormGeodetic;
    Recompute();
}

void CGPSDlgRefKnown::OnGridForm() {
    form_ = kFormGrid;
    Recompute();
}

std::array<CString, 6> CGPSDlgRefKnown::texts() const {
    return {latitudeText_, longitudeText_, heightText_, gridText_[0], gridText_[1], gridText_[2]};
}

bool CGPSDlgRefKnown::readField(std::size_t field, const CString& text) {
    if (field == 0) return services_.ParseLatitude(text, latitude_) == 1;
    if (field == 1) return services_.ParseLongitude(text, longitude_) == 1;
    if (field == 2) return services_.ParseHeight(text, height_) == 1;
    // Places 3 to 5 are grid columns 0 to 2, so field 4 updates column 1. Grid coordinates are
    // lengths in the project's unit like the height, hence the same parser. The services decide
    // which component a column holds.
    double metres = 0.0;
    if (services_.ParseHeight(text, metres) != 1) return false;
    services_.UpdateCoordColumn(int(field - 3), metres, north_, east_, elevation_);
    return true;
}

// A field left as shown keeps its value, which its rounded text would lose; a text the services
// refuse keeps it too, and the field takes the focus back with its text selected.
void CGPSDlgRefKnown::OnFieldKillFocus(UINT id) {
    // Has to be taken before UpdateData, which overwrites the members texts() reads; taken
    // afterwards, shown and typed would be equal and no edit would ever be noticed.
    const std::array<CString, 6> shown = texts();
    UpdateData(TRUE);
    const std::array<CString, 6> typed = texts();
    CEditEx* refused = nullptr;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (kFieldIds[i] == id && typed[i] != shown[i] && !readField(i, typed[i])) refused = &fields_[i];
    Recompute();
    picked_ = nullptr;
    typed::Refuse(refused);
}

void CGPSDlgRefKnown::Recompute() {
    UpdateData(TRUE);
    CGPSPosition* engine = manager_.Engine();
    // Starting from failed makes a missing engine count as a failed conversion, which disables OK.
    int result = CGPSPosition::kFailed;
    if (engine && form_ == kFormGrid)
        result = engine->GridToGeodetic(north_, east_, elevation_, &latitude_, &longitude_, &height_);
    if (engine && form_ == kFormGeodetic)
        result = engine->GeodeticToGrid(latitude_, longitude_, height_, &north_, &east_, &elevation_);
    converted_ = result != CGPSPosition::kFailed;
    const CString busy = CLoadStr(kEngineBusy);
    // Only the derived side gives way to the busy text. The entered side keeps showing its own
    // values, so the user can correct them or try again.
    if (form_ == kFormGrid && !converted_) {
        latitudeText_ = longitudeText_ = heightText_ = busy;
    } else {
        latitudeText_ = services_.FormatLatitude(latitude_);
        longitudeText_ = services_.FormatLongitude(longitude_);
        heightText_ = services_.FormatHeight(height_);
    }
    for (std::size_t i = 0; i < gridText_.size(); ++i)
        gridText_[i] = form_ == kFormGeodetic && !converted_
                           ? busy
                           : services_.FormatCoordColumn(int(i), north_, east_, elevation_);
    // Only the entered form's fields can be edited. In the grid form, place 4 gives false == false
    // and is enabled, while place 1 gives true == false and is disabled.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].GetSafeHwnd()) fields_[i].EnableWindow((i < 3) == (form_ == kFormGeodetic));
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(converted_);
    UpdateData(FALSE);
}

void CGPSDlgRefKnown::OnPick() {
    // The screen closes only once the pick has started; otherwise it stays open as it was. The
    // callback goes through Current() instead of capturing this.
    if (services_.PickPoint(CString(CLoadStr(kPickPrompt)), [](CgPoint* point) {
            if (CGPSDlgRefKnown* screen = Current()) screen->OnPointPicked(point);
        }) != 1)
        return;
    CloseModeless();
}

void CGPSDlgRefKnown::OnPointPicked(CgPoint* point) {
    picked_ = nullptr;
    services_.EndPointPick();
    if (point) {
        // A point with grid coordinates only is converted first, from the project's unit through
        // metres. The result is written into the project point itself, so a later pick finds it
        // there. When the conversion fails, the screen comes back with its earlier values and no
        // picked point.
        if (point->HasGeodetic() != 1) {
            CGPSPosition* engine = manager_.Engine();
            double lat = 0, lon = 0, h = 0;
            if (!engine || engine->GridToGeodetic(services_.ProjectToMetres(point->getNorthing()),
                                                  services_.ProjectToMetres(point->getEasting()),
                                                  services_.ProjectToMetres(point->getElevation()), &lat,
                                                  &lon, &h) == CGPSPosition::kFailed) {
                CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kPickBusy));
                ShowModeless(1);
                return;
            }
            point->SetGeodetic(lat, lon, h, 0, 0, 0);
        }
        picked_ = point;
        latitude_ = point->GetLat();
        longitude_ = point->GetLon();
        height_ = point->GetHgt();
        CheckRadioButton(kGeodeticForm, kGridForm, kGeodeticForm);
        form_ = kFormGeodetic;
        // The picked point is kept across the recomputation.
        CgPoint* kept = picked_;
        Recompute();
        picked_ = kept;
    }
    ShowModeless(1);
}

// The straight line between the two positions in Earth-centred coordinates, so a height difference
// counts too: differences of 600, 500 and 300 m give about 837 m, inside the limit. The 0 returned
// without a receiver position or engine passes the limit in OnOK, while -1 makes OnOK refuse.
double CGPSDlgRefKnown::distanceFromReceiver() {
    G2Data data;
    if (manager_.GetPosition(data) != 1) return 0;
    CGPSPosition* engine = manager_.Engine();
    if (!engine) return 0;
    const G2DataPosGeod& g = data.position.geodetic;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    if (engine->GeodeticToXyz(latitude_, longitude_, height_, &x1, &y1, &z1) != 1 ||
        engine->GeodeticToXyz(g.latitude, g.longitude, g.height, &x2, &y2, &z2) != 1)
        return -1;
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

// Declining, cancelling or not finding the stored point leaves point without an id, and OnOK
// carries on. A stored point also receives the exact WGS84 values, so that picking it later needs
// no conversion.
void CGPSDlgRefKnown::storeOffered(Pnt& point) {
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kStoreQuestion)) != 1) return;
    CString storedId;
    if (services_.StoreWithDialog(point, kStoreFlags, CString(CLoadStr(kStoreTitle)), storedId) != 1) return;
    CgPoint* stored = services_.FindPoint(storedId);
    if (!stored) return;
    point.idTxt = storedId;
    stored->SetGeodetic(latitude_, longitude_, height_, 0, 0, 0);
}

void CGPSDlgRefKnown::OnOK() {
    // Outputs of a conversion that failed are never used.
    if (!converted_) return;
    const double distance = distanceFromReceiver();
    if (distance < 0) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kEngineBusy));
        return;
    }
    // The limit is in metres but the message takes kilometres: 1500 m is reported as 1.5.
    if (distance > kPlausibleMetres) {
        CPrompt(GetTitle(), this)
            .ShowSingleChoice(
                FormatText(CString(CLoadStr(kTooFar)).GetString(), distance * kKilometresPerMetre));
        return;
    }
    CGPSConfig& set = manager_.Profiles();
    structReferenceStation& reference = set.CurrentProfile().reference;
    reference.latitude = latitude_;
    reference.longitude = longitude_;
    reference.height = height_;
    Pnt point;
    point.east = services_.MetresToProject(east_);
    point.north = services_.MetresToProject(north_);
    point.elev = services_.MetresToProject(elevation_);
    // A picked point already exists in the project, so it is not offered for storing; its id goes
    // into the base records below.
    if (!picked_) storeOffered(point);
    set.EditAntenna(nullptr);
    if (picked_) point.idTxt = picked_->GetPntId();
    // Read only after EditAntenna, so that the records carry the heights as they stand once the
    // antenna page is done.
    double reduced = 0, measured = 0;
    set.GetAntennaHeight(kReducedHeight, reduced);
    set.GetAntennaHeight(kMeasuredHeight, measured);
    services_.WriteBaseSetup(&point, services_.MetresToProject(reduced), services_.MetresToProject(measured),
                             latitude_, longitude_, services_.MetresToProject(height_));
    RedrawWindow();
    if (G2Base* d = manager_.Driver()) d->baseSetUp = 1;
    set.EditCorrectionLink(1, nullptr);
    CloseModeless();
}
