#pragma once
// The settings of one code: description, symbol size, line layer, whether its points are joined
// into lines and whether they stay out of surfaces, and its symbol, symbol colour and line colour,
// picked from image lists.
#include "platform/framework/CButton.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CStatic.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class AutomapCollectionQV;
class AutomapObjectQV;
class FeatureControl;

class CDlgAutomapAttr : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2679;
    static constexpr UINT kSize = 772;
    static constexpr UINT kDescription = 1286;
    static constexpr UINT kLayer = 2779;
    static constexpr UINT kConnect = 1417;
    static constexpr UINT kSurface = 1403;
    static constexpr UINT kSymbol = 1151;
    static constexpr UINT kSymbolColor = 1158;
    static constexpr UINT kLineColor = 1157;
    static constexpr UINT kPicker = 2718;
    static constexpr UINT kPickerTitle = 1523;

    enum PickerMode { kNoPicker, kSymbolPicker, kSymbolColorPicker, kLineColorPicker };

    explicit CDlgAutomapAttr(AutomapCollectionQV& automap, CWnd* parent = nullptr);
    ~CDlgAutomapAttr() override;

    // Loads the entry's values and runs the dialog; IDOK or IDCANCEL.
    virtual INT_PTR Edit(AutomapObjectQV* entry);
    virtual void ReadFields();
    virtual void WriteFields();
    // Writes the values into the entry, each through the collection; 0 without an entry.
    int Apply(AutomapObjectQV* entry);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void Refresh();
    // The first invalid value's message id, 0 when all are valid.
    int Validate() const;
    PickerMode GetPickerMode() const { return pickerMode_; }
    CListCtrl& GetPicker() { return picker_; }

    CString description;
    CString lineLayer;
    double size = 0.0;
    int connectCheck = 0;
    int surfaceCheck = 0;
    int symbolIndex = 0;
    int symbolColor = 0;
    int lineColor = 0;

private:
    void showPicker(PickerMode mode);
    void onPick();
    void showControls(bool picking);
    void fillLayers();
    void layoutPicker();
    void OnLayout(const CRect& body) override;

    AutomapCollectionQV& automap_;
    CString code_;
    CString sizeText_;
    CEditEx sizeField_, descriptionField_;
    CComboEx layers_;
    CButton connect_, surface_;
    CButton symbolButton_, symbolColorButton_, lineColorButton_;
    CListCtrl picker_;
    CStatic pickerTitle_;
    CImageList symbols_, colours_;
    PickerMode pickerMode_ = kNoPicker;
    bool pickerLaidOut_ = false;
};
