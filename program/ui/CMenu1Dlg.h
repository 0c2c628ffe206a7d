#pragma once
// The program's full-screen chooser: a modal dialog of large buttons, one per entry, with an icon
// and a caption each. It shows every program menu and serves other screens as a general chooser.
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CMenu2Dlg;

class CMenu1Dlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2811;
    // Run's answer when an entry or the third footer button was picked.
    static constexpr int kPicked = 8;
    // The selected index of the third footer button.
    static constexpr int kThirdButtonIndex = 99;

    explicit CMenu1Dlg(CWnd* parent = nullptr);
    ~CMenu1Dlg() override;

    // Answers the new entry's index.
    int AddItem(const CString& caption, int commandValue, int iconId, int submenuMark, int enabled);
    // Option 0 shows the Cancel button alone. 8 picked, 1 OK, 2 Cancel, -1 cannot be made.
    int Run(int option);
    // 99 for the third footer button, -1 when nothing was picked, else the entry's command value.
    int GetSelectedId() const;
    int GetCount() const { return int(captions_.size()); }
    // Outside the entries these answer an empty caption and 0 (the command -1).
    CString GetCaption(int i) const;
    int GetCommand(int i) const;
    int GetIcon(int i) const;
    int GetSubmenuFlag(int i) const;
    int GetEnabled(int i) const;
    // Ends the dialog with the entry picked; an index beyond the entries does nothing.
    void Select(int i);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

    CMenu2Dlg* GetPanel() const { return panel_.get(); }

    int m_nSelected = -1;
    // 1 fills a two-column layout column by column.
    int m_columnOrder = 0;
    // 1 shows the shortcut icons and takes the shortcut keys.
    int m_shortcuts = 0;

private:
    bool validIndex(int i) const { return i >= 0 && i < GetCount(); }

    std::vector<CString> captions_;
    std::vector<int> values_;
    std::vector<int> icons_;
    std::vector<int> submenus_;
    std::vector<int> enabled_;
    // Freed only after the modal loop has returned, never inside one of its own handlers.
    std::unique_ptr<CMenu2Dlg> panel_;
    int runOption_ = 1;
};
