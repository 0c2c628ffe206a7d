#pragma once
// A dialog from a template of the resource library (or one in memory), modal with its own
// message loop until EndDialog, or modeless.
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/DialogTemplate.h"

#include <memory>
#include <optional>

class CFont;

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless, from the library's template (the one given to the constructor if 0).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* parent = nullptr);
    // Makes DoModal use this template in place of the library's.
    BOOL InitModalIndirect(const DialogTemplate& tmpl, CWnd* parent = nullptr);
    // Runs the dialog until EndDialog; -1 when it could not be made.
    virtual INT_PTR DoModal();
    // How many modal dialogs (boxes among them) have started their loops in this program run: a
    // control that finds the count changed over a step of its own input knows that a dialog came
    // between, which took the rest of that input. User-interface thread.
    static unsigned ModalLoopsStarted();
    void EndDialog(int result);
    bool IsModal() const { return modal_; }
    int ModalResult() const { return result_; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id) { defId_ = id; }
    DWORD GetDefID() const { return defId_; }

    UINT GetTemplateId() const { return templateId_; }
    // The template the dialog was made from, once made.
    const DialogTemplate* GetTemplate() const { return tmpl_ ? &*tmpl_ : nullptr; }
    CFont* GetDialogFont() const { return font_.get(); }

    UINT m_nIDHelp = 0;

protected:
    CWnd* m_pParentWnd = nullptr;

private:
    bool createFrom(const DialogTemplate& tmpl, CWnd* parent, bool modal);
    bool loadTemplate();
    void runModalLoop();

    UINT templateId_ = 0;
    std::optional<DialogTemplate> tmpl_;
    std::unique_ptr<CFont> font_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = -1;
    UINT defId_ = IDOK;
};

// The window class of dialogs.
inline constexpr const wchar_t* kDialogClass = L"Dialog";
LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A template's size in pixels on this screen.
int DialogUnitsToPixels(int v);
// Makes a template's controls as children of window, in the template's font (returned: it must
// live as long as the controls).
std::unique_ptr<CFont> CreateTemplateControls(CWnd& window, const DialogTemplate& tmpl);
// Pumps one message for a window loop: false on WM_QUIT. stop bounds the PreTranslateMessage walk.
bool PumpOneMessage(HWND stop);
