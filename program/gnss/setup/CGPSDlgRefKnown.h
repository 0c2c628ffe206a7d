#pragma once
// A reference station on a point whose position is known: typed as WGS84 latitude, longitude and
// height, typed as project grid coordinates, or picked in the map; the conversion engine keeps
// the other form in step. OK checks the position against the receiver's (900 m through
// Earth-centred coordinates), makes it the profile's reference position, offers to store it as
// a project point, has the antenna confirmed, writes the raw base set-up records, marks the base
// set up and opens the correction link page. A busy or failed conversion leaves OK disabled and
// is never used: the computed side shows the engine-busy text.
#include "program/gnss/G2.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CgPoint;
class CGnssReferenceServices;

class CGPSDlgRefKnown : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2683;
    static constexpr UINT kTemplateWide = 2681;
    static constexpr UINT kGeodeticForm = 1197;
    static constexpr UINT kGridForm = 1511;
    static constexpr UINT kLatitude = 1275;
    static constexpr UINT kLongitude = 1277;
    static constexpr UINT kHeight = 772;
    static constexpr std::array<UINT, 3> kGrid = {1885, 766, 746};
    static constexpr std::array<UINT, 3> kGridLabels = {2661, 2662, 1515};
    static constexpr UINT kPick = 1151;
    // Entry forms.
    static constexpr int kFormGeodetic = 0;
    static constexpr int kFormGrid = 1;
    // The largest distance from the receiver's own position, metres.
    static constexpr double kPlausibleMetres = 900.0;

    explicit CGPSDlgRefKnown(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgRefKnown() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The profile's reference position in the geodetic form.
    void Load();
    void OnGeodeticForm();
    void OnGridForm();
    void OnFieldKillFocus(UINT id);
    void Recompute();
    void OnPick();
    // The map pick's answer: the point, or null when none was picked.
    void OnPointPicked(CgPoint* point);
    void OnOK() override;

    // The screen the map pick reports to: the one made last, null once it is gone.
    static CGPSDlgRefKnown* Current();

    // What a test reads.
    int GetForm() const { return form_; }
    double GetLatitude() const { return latitude_; }
    double GetLongitude() const { return longitude_; }
    double GetHeight() const { return height_; }
    double GetNorth() const { return north_; }
    double GetEast() const { return east_; }
    double GetElevation() const { return elevation_; }
    const CgPoint* GetPickedPoint() const { return picked_; }

private:
    // The distance in metres from the receiver's position, 0 without one; -1 when a conversion
    // failed.
    double distanceFromReceiver();
    void storeOffered(Pnt& point);
    // The fields' texts in the order of their ids, and one field's typed text read into its
    // value; false when the text is refused.
    std::array<CString, 6> texts() const;
    bool readField(std::size_t field, const CString& text);

    G2& manager_;
    CGnssReferenceServices& services_;
    int form_ = kFormGeodetic;
    double latitude_ = 0, longitude_ = 0, height_ = 0;
    double north_ = 0, east_ = 0, elevation_ = 0;
    int converted_ = 0;
    CgPoint* picked_ = nullptr;
    CString latitudeText_, longitudeText_, heightText_;
    std::array<CString, 3> gridText_;
    std::array<CEditEx, 6> fields_;
    CBtn pick_;
};
