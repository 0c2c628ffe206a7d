#pragma once
// A small modal chooser: a grid of candidate rows filled by the caller, under a title, with OK
// and Cancel. The caller keeps the grid and reads its selection after the chooser has closed.
#include "program/ui/CXGDialog.h"

class CGridCtrl;

class CSmartMenu : public CXGDialog {
public:
    static constexpr UINT kTemplate = 520;
    static constexpr UINT kGridId = 1150;
    static constexpr UINT kFirstChoiceId = 2505;

    explicit CSmartMenu(CWnd* parent = nullptr);
    ~CSmartMenu() override;

    // The owner, when set, makes taps on the grid click; value is kept only.
    void Init(const void* owner, CGridCtrl* grid, const CString& title, int value);
    // 1 OK, 2 Cancel, otherwise the chosen value.
    int Run();
    const CString& GetResultText() const { return resultText_; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnLayout(const CRect& body) override;

    // Set by the caller before Run.
    int m_fitColumns = 0;
    int m_selectedRow = -1;
    int m_expandColumns = 1;

private:
    void fitColumns();
    void playClick();

    const void* owner_ = nullptr;
    CGridCtrl* grid_ = nullptr;
    int gridMode_ = 0;
    int value_ = 0;
    int chosenValue_ = 0;
    CString resultText_;
};
