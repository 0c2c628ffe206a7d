#pragma once
// The road stakeout settings of one alignment: where design positions and elevations come from
// (a vertical profile, and a template, cross sections, a TIN surface or a reference line), new
// profiles and templates, the editors, the surface manager, and the start of station and offset
// or reference-line stakeout. It edits the alignment's road fields, which live in memory only;
// what it writes to the alignment's LandXML file is the design data (on OK and after an editor
// closed with changes). Modeless; the stake manager makes one for the run.
#include "platform/framework/CMenu.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class AlignmentQV;
class CAlignEditor;
class CAlignSettings_StartDlg;
class CBtn;
class FigInfo;
class GradeModelQV;
class GradeSurfaceQV;
class LXDocQV;

class CAlignSettings : public CXGDialog, public CRoadEditorOwner, public CPickedLineReceiver {
public:
    static constexpr UINT kTemplate = 2098;
    enum Control : UINT {
        kProfiles = 2613,
        kTemplates = 2614,
        kXsSurfaces = 2615,
        kTinSurfaces = 2616,
        kXsMode = 1202,
        kTemplateMode = 1203,
        kSurfaceMode = 1195,
        kRefLineMode = 1194,
        kStartStation = 821,
        kLength = 747,
        kStartButton = 1151,
        kRefLineButton = 1157,
        kProfileMenu = 2797,
        kTemplateMenu = 2796,
        kXsMenu = 2798,
        kSurfaceMenu = 2799,
        kAlignmentMenu = 1748,
        // The labels in front of the start station, the length and the profiles.
        kStartLabelId = 1301,
        kLengthLabelId = 1302,
        kProfileLabelId = 1303,
    };
    enum Command : UINT {
        kNewProfile = 1799,
        kEditProfile = 1796,
        kNewTemplate = 1801,
        kEditTemplate = 1795,
        kEditAlignment = 1802,
        kSurfaceManager = 31517,
        kProgramSettings = 566,
    };
    // The modes, at most one on.
    enum Mode : int { kModeXs, kModeTemplate, kModeSurface, kModeRefLine, kModeCount };

    CAlignSettings();
    ~CAlignSettings() override;

    // Binds the dialog to the alignment (making it the document's current one) and fills it;
    // fromAlignments 1 shows the alignments dialog again when this one closes.
    void Open(AlignmentQV* alignment, int fromAlignments);
    // Reads everything from the alignment again; modified 1 after an editor changed the design
    // data, fromTemplateTool 1 when the template editor closed.
    void Refresh(int modified, int fromTemplateTool);
    // The project closed: nothing bound, no modes, no reference line.
    void Reset();
    void ShowStartStation();
    // The start station dialog over this one, bound to the alignment.
    void OnStartStation();
    CAlignSettings_StartDlg& StartDlg() { return *startDlg_; }
    CAlignEditor* GetAlignEditor();
    void OnReferenceLinePicked(FigInfo* line);
    int IsPickingReferenceLine() const { return picking_; }

    // The editors' opener.
    void ShowOwner() override;
    int Refresh(AlignmentQV* alignment, int result) override;
    int OnTemplateEditorClosed(GradeSurfaceQV* roadTemplate, int result, int fromTemplateTool) override;
    void OnLinePicked(void* figure) override;

    void FillProfiles();
    void FillTemplates();
    void FillXsSurfaces();
    void FitTemplatesToAlignment();
    void UpdateControls();
    void OnModeClicked(Mode mode);
    void OnProfileSelected();
    void OnTemplateSelected();
    void OnXsSurfaceSelected();
    void OnNewProfile();
    void OnNewTemplate();
    void OnEditProfile();
    void OnEditTemplate();
    void OnEditAlignment();
    void OnSurfaceManager();
    void OnPickReferenceLine();
    void OnProgramSettings();
    void OnStake();
    void OnOK() override;
    void OnCancel() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    AlignmentQV* GetAlignment() const { return alignment_; }
    int GetMode(Mode mode) const { return modes_[mode]; }
    FigInfo* GetReferenceLine() const { return refLine_; }
    const CString& GetReferenceText() const { return refLineText_; }
    CComboEx& ProfileList() { return profiles_; }
    CComboEx& TemplateList() { return templates_; }
    CComboEx& XsSurfaceList() { return xsSurfaces_; }
    // 1 when Stake may be pressed.
    int CanStake() const;

protected:
    void OnLayout(const CRect& body) override;

private:
    LXDocQV* document() const;
    void setOnlyMode(int mode);
    void applyTemplateSelection();
    void applyXsSelection();
    void saveDesignFile();
    void returnToCaller();
    GradeSurfaceQV* findTemplate(GradeModelQV& model, const CString& name) const;
    CString startStationText() const;

    AlignmentQV* alignment_ = nullptr;
    AlignmentQV* previous_ = nullptr;
    int modes_[kModeCount] = {};
    int templatesExist_ = 0;
    int xsSurfacesExist_ = 0;
    FigInfo* refLine_ = nullptr;
    int picking_ = 0;
    int fromAlignments_ = 0;
    int filling_ = 0;
    CString startStation_, length_, profileName_, templateName_, xsName_, surfaceName_, refLineText_;
    CComboEx profiles_, templates_, xsSurfaces_, surfaces_;
    CMenu menus_[5];
    std::unique_ptr<CBtn> buttons_[7];
    std::unique_ptr<CAlignSettings_StartDlg> startDlg_;
};
