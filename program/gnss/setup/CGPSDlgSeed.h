#pragma once
// One WGS84 position with its precisions, typed as latitude, longitude and height ("Geodetic") or
// as project grid coordinates ("Cartesian"), or taken from a project point. The caller takes the
// result after OK: the quick start's seed, or the fixed position a network client reports.
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "program/gnssdata/G2DataPosition.h"
#include "program/ui/CXGDialog.h"

#include <array>

class G2;

class CGPSDlgSeed : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3221;
    static constexpr UINT kLandscapeTemplate = 3254;
    static constexpr UINT kForm = 2650;
    static constexpr UINT kSystem = 3258;
    static constexpr std::array<UINT, 3> kLabels = {1512, 1513, 1515};
    static constexpr std::array<UINT, 3> kFields = {1275, 1277, 2659};
    static constexpr std::array<UINT, 3> kPrecisionLabels = {3255, 3256, 3257};
    static constexpr std::array<UINT, 3> kPrecisions = {3222, 3223, 3224};
    static constexpr UINT kChoosePoint = 2624;
    enum Form { kGeodetic = 0, kCartesian = 1 };

    explicit CGPSDlgSeed(G2& manager, CWnd* parent = nullptr);

    // 1 for OK.
    int Run(int showPrecisions, const CString& title);
    void GetSeed(G2DataPosGeod& seed) const { seed = seed_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnFormChange();
    void OnChoosePoint();
    void OnFieldKillFocus(int index);
    int UpdateGridFromGeodetic();
    int UpdateGeodeticFromGrid();
    void UpdateDisplay();

    int GetForm() const { return form_; }
    const G2DataPosGeod& Seed() const { return seed_; }
    // Northing, easting and elevation in metres.
    const std::array<double, 3>& Grid() const { return grid_; }
    CEdit& Field(int index) {
        return index < 3 ? fields_[std::size_t(index)] : precisions_[std::size_t(index - 3)];
    }
    CComboBox& FormList() { return formList_; }

private:
    // The grid component (0 north, 1 east, 2 elevation) shown in coordinate column 0 to 2.
    static int component(int column);

    G2& manager_;
    G2DataPosGeod seed_;
    int form_ = kGeodetic;
    std::array<double, 3> grid_{};
    int showPrecisions_ = 1;
    CString title_;
    std::array<CString, 6> texts_;
    std::array<CString, 6> labelTexts_;
    CString systemText_;
    CComboBox formList_;
    std::array<CEdit, 3> fields_;
    std::array<CEdit, 3> precisions_;
};
