#pragma once
// Volumes between a built surface and a second one or a horizontal plane, over the whole surface or
// inside an area picked in the map with the surface tool bar: cut, fill and net volume, the
// outline length and the plan area, shown as a report and appended to the COGO history. One
// modeless dialog for the run; it hides while the area is picked.
#include "platform/framework/CComboBox.h"
#include "program/map/CMapBarBase.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <memory>
#include <vector>

class CBtn;
class SegmentPnt;
class SurfaceQV;

class CSurfaceVolumeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2849;
    enum Control : UINT {
        kBaseList = 2779,
        kSecondList = 2780,
        kElevation = 2844,
        kUseArea = 1402,
        kToSurface = 1195,
        kToElevation = 1202,
        kAreaButton = 1151,
    };
    static constexpr const wchar_t* kAreaCaption = L"Define Volume Area";

    CSurfaceVolumeDlg();
    ~CSurfaceVolumeDlg() override;
    static CSurfaceVolumeDlg& Get();

    void Refresh();
    void UpdateControls();
    void OnUseArea();
    void OnElevationKillFocus();
    void OnDefineArea();
    void OnOK() override;
    void OnCancel() override;

    // The area's corners (easting, northing, elevation in project units), in order.
    void ResetArea() { area_.clear(); }
    void AddAreaVertex(const Pnt& point) { area_.push_back(point); }
    // With first set restarts at the first corner; null at the end.
    const Pnt* GetAreaVertex(int first);
    int GetAreaCount() const { return int(area_.size()); }
    void DrawArea(int hide);
    // A picked figure chain: its straight and spline corners become the area.
    void TakePickedChain(const SegmentPnt* picked);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    double GetElevation() const { return elevation_; }
    void SetElevation(double elevation) { elevation_ = elevation; }
    int GetUseArea() const { return useArea_; }
    void SetUseArea(int use) { useArea_ = use ? 1 : 0; }

private:
    SurfaceQV* selectedSurface(const CComboBox& list) const;
    void report(const SurfaceQV& base, const SurfaceQV* second, const double results[5]);

    CComboBox baseList_;
    CComboBox secondList_;
    CEditEx elevationEdit_;
    std::unique_ptr<CBtn> areaButton_;
    CString elevationText_;
    double elevation_ = 0;
    int useArea_ = 0;
    std::vector<Pnt> area_;
    std::size_t walk_ = 0;
};

// The map tool with which the volume area's corners are picked: a figure tapped in the map gives
// the area; Done brings the volume dialog back.
class CSurfaceToolbar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2850;
    enum Control : UINT { kDoneButton = 2691, kText = 2845 };

    CSurfaceToolbar();
    ~CSurfaceToolbar() override;

    void Activate();
    void OnDone();
    void InputCallback(int code, void* data, long value, unsigned int extra) override;
    void toXml(FStream&) const override {}

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return active_; }

private:
    std::unique_ptr<CBtn> done_;
    bool active_ = false;
};
