#pragma once
// The key map: binds the handheld's keys to 55 program actions and runs them. One object lives for
// the whole run; the main frame passes it every key with the UI mode, the dialogs ask it for the
// keypad, OK and Cancel keys, and the first topo bar's user button runs its chosen action. The
// bindings are kept in the program INI file, group "SHORTCUTS".
#include "platform/framework/CImageList.h"
#include "platform/framework/CString.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <functional>
#include <memory>

class CMainFrame;

struct KeyMapEntry {
    int action = 0;
    CString name;
    CString iniKey;
    // A virtual-key code 0x01 to 0xFF, 0 for none.
    int key = 0;
};

class CKeyMapDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2677;
    static constexpr int kSlots = 57;
    static constexpr int kEntries = 55;
    static constexpr int kDefaultUserButton = 24;
    static constexpr const wchar_t* kIniGroup = L"SHORTCUTS";
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kUserButton = 1151;
    static constexpr UINT kDefaultsButton = 1152;
    static constexpr UINT kAssign = 1153;
    static constexpr UINT kClear = 1154;
    static constexpr UINT kPromptLabel = 1368;
    static constexpr UINT kDisabledCheck = 1402;
    static constexpr int kUserButtonImage = 37;
    using Table = std::array<KeyMapEntry, kSlots>;

    explicit CKeyMapDlg(CWnd* parent = nullptr);
    ~CKeyMapDlg() override;

    // Built on the first call, shared by every key map, never changed.
    static const Table& BuildDefaultTable();
    static int CopyTable(KeyMapEntry* destination, const KeyMapEntry* source, int count);
    int GetCount() const { return kEntries; }
    const Table& GetLiveTable() const { return *live_; }
    // The default keys; the disabled flag and the user-button action stay.
    void ResetToDefaults();

    // 1 when the first entry of the action is bound to exactly this key.
    int IsKeyForAction(int action, int key) const;
    // Runs the action of the first entry bound to the key: 1 when the key is consumed.
    int RunKey(int key, int uiMode);
    // The user button ignores the disabled flag.
    int RunUserButton(int uiMode);
    int RunAction(int action, int key, int uiMode);

    int GetShortcutsDisabled() const { return disabled_; }
    void SetShortcutsDisabled(int on) { disabled_ = on; }
    int GetUserButtonAction() const { return userButton_; }
    void SetUserButtonAction(int action) { userButton_ = action; }
    // Binds the first entry of the action (tests and the dialog face).
    void SetKey(int action, int key);

    // The "SHORTCUTS" group of the open INI store: loaded into and saved from the live table.
    void LoadShortcuts();
    void SaveShortcuts() const;
    // Writes the program settings file (with "SHORTCUTS") when OK commits the dialog's table.
    void SetSettingsWriter(std::function<int()> writer) { writer_ = std::move(writer); }

    static CString GetKeyName(int key);

    // The dialog face: edits a copy of the live table, committed and saved on OK.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;
    void OnAssign();
    void OnClear();
    void OnSetUserButton();
    void OnDefaults();
    // Warns once when another entry has the same key as entry index; both keep it.
    void FindDuplicateKey(int index);
    CGridCtrl& GetGrid() { return grid_; }
    int IsCapturing() const { return capture_ >= 0; }
    const Table& GetEditTable() const { return *edit_; }
    int GetPendingUserButton() const { return pendingUserButton_; }

private:
    CString rowName(const KeyMapEntry& entry) const;
    int selectedEntry() const;
    void endCapture();
    void markUserButton();
    void onDisabledClick();
    void loadImages();

    const KeyMapEntry* findAction(int action) const;
    int runTargetSelection(int rank);
    int runInstrumentFunction(int action);
    CMainFrame* frame() const;
    CWnd* measuringBar() const;
    bool barBusy(int instType) const;

    int disabled_ = 0;
    int userButton_ = kDefaultUserButton;
    std::unique_ptr<Table> live_;
    std::unique_ptr<Table> edit_;
    int pendingUserButton_ = kDefaultUserButton;
    int capture_ = -1;
    int disabledCheck_ = 0;
    CGridCtrl grid_;
    CImageList images_;
    std::function<int()> writer_;
    CBtn assign_, clear_, userButtonBtn_, defaults_;
};
