#pragma once
// How the receiver treats the GLONASS inter-frequency biases of the reference receiver whose
// corrections it uses: the handling mode, the make whose biases apply, or a manual value. Read
// from the receiver when the screen opens and sent on OK; nothing is kept in the profile.
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "program/ui/CXGDialog.h"

class G2;

class CGPSDlgGlonassBias : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3380;
    static constexpr UINT kModeLabel = 1084;
    static constexpr UINT kMode = 1246;
    static constexpr UINT kSourceLabel = 1549;
    static constexpr UINT kSource = 1044;
    static constexpr UINT kValueLabel = 3383;
    static constexpr UINT kValue = 3382;
    static constexpr int kManual = 1;

    explicit CGPSDlgGlonassBias(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnModeChange();
    void OnSourceChange();
    void OnValueKillFocus();
    void UpdateControls();

    int GetMode() const { return mode_; }
    int GetSource() const { return source_; }
    double GetValue() const { return value_; }
    CComboBox& ModeList() { return modeList_; }
    CComboBox& SourceList() { return sourceList_; }
    CEdit& ValueField() { return valueField_; }

private:
    static int selectedData(CComboBox& list, int fallback);
    static void selectData(CComboBox& list, int value);

    G2& manager_;
    int mode_ = 0;
    int source_ = 0;
    double value_ = 0;
    CString valueText_;
    CComboBox modeList_, sourceList_;
    CEdit valueField_;
};
