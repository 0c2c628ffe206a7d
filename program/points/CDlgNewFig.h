#pragma once
// Asks for the code and the description of a new figure; the label shows the code and the
// instance number the figure will get within the code's feature.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CDlgNewFig : public CXGDialog {
public:
    static constexpr UINT kTemplate = 148;
    static constexpr UINT kLabel = 1987;
    static constexpr UINT kDescription = 979;
    static constexpr UINT kCode = 1720;
    static constexpr int kMaxDescription = 32;

    explicit CDlgNewFig(CWnd* parent = nullptr);
    ~CDlgNewFig() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnPickCode();

    CString code;
    CString description;
    CString label;
    int instance = 0;

private:
    void onDescriptionKillFocus();
    // The instance the next figure of the code's feature gets; 0 without a feature.
    static int nextInstanceOf(const CString& code);

    CBtn codeButton_;
    CEditEx descriptionField_;
};
