#pragma once
// One tolerance set of the current profile in a property tree: the real-time limits, the
// post-processing occupation times and the automatic statistics and storing switches. The name,
// the two branch switches and the solution are written at once, everything else on OK, which
// closes only with a valid set. The opener brings the profile into line, saves and sends the
// elevation mask.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>
#include <memory>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class G2;
struct structToleranceG2;

class CPageGPSCfgTol : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3037;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kDescription = 1286;
    static constexpr UINT kDescriptionLabel = 1564;
    static constexpr int kOccupationTimes = 5;

    explicit CPageGPSCfgTol(G2& manager, CWnd* parent = nullptr);
    ~CPageGPSCfgTol() override;

    // Runs the page on set 0 to 2.
    INT_PTR RunWithMode(int set);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    // Reads every item into the set.
    void ApplyItems();
    // 1 when the set may be used; else the last failing check's message is shown and its item
    // selected.
    int Validate();

    COptionTree* GetTree() const { return tree_.get(); }
    CEditEx& DescriptionField() { return description_; }
    COptionTreeItemCheckBox* RealTime() const { return realTime_; }
    COptionTreeItemCheckBox* PostProcess() const { return postProcess_; }
    COptionTreeItemComboBox* SolutionList() const { return solution_; }
    COptionTreeItemComboBox* UsageList() const { return usage_; }
    COptionTreeItemEdit* Observations() const { return observations_; }
    COptionTreeItemEdit* Elevation() const { return elevation_; }
    COptionTreeItemEdit* Pdop() const { return pdop_; }
    COptionTreeItemEdit* Satellites() const { return satellites_; }
    COptionTreeItemEdit* DeviationHorz() const { return deviationHorz_; }
    COptionTreeItemEdit* DeviationVert() const { return deviationVert_; }
    COptionTreeItemEdit* CorrectionAge() const { return correctionAge_; }
    COptionTreeItemEdit* OccupationTime(int i) const { return times_[std::size_t(i)]; }

private:
    void OnLayout(const CRect& body) override;
    void FillPage();
    bool BuildTree();
    void UpdateCollapse();
    void FormatDeviations();
    void onItemChanged(COptionTreeItem* item);
    void onDescriptionKillFocus();
    structToleranceG2& set();

    G2& manager_;
    int set_ = 0;
    CEditEx description_;
    CString descriptionText_;
    std::unique_ptr<COptionTree> tree_;
    COptionTreeItemCheckBox* realTime_ = nullptr;
    COptionTreeItemEdit* observations_ = nullptr;
    COptionTreeItemComboBox* solution_ = nullptr;
    COptionTreeItemEdit* elevation_ = nullptr;
    COptionTreeItemEdit* pdop_ = nullptr;
    COptionTreeItemEdit* satellites_ = nullptr;
    COptionTreeItemEdit* deviationHorz_ = nullptr;
    COptionTreeItemEdit* deviationVert_ = nullptr;
    COptionTreeItemEdit* correctionAge_ = nullptr;
    COptionTreeItemCheckBox* postProcess_ = nullptr;
    COptionTreeItemComboBox* usage_ = nullptr;
    std::array<COptionTreeItemEdit*, kOccupationTimes> times_{};
    COptionTreeItemCheckBox* override_ = nullptr;
    COptionTreeItemCheckBox* autoStatistics_ = nullptr;
    COptionTreeItemCheckBox* autoStore_ = nullptr;
};
