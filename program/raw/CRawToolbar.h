#pragma once
// The raw file editor: a modeless dialog listing the job's raw records one a row, showing the
// selected record and, on a small map, the set-up and point it refers to. A record can be
// changed, a line-of-sight record or a note inserted, a note appended; every applied change is
// checked, confirmed and written at once (the old file kept under a numbered backup name), and
// the whole file can then be replayed into the project.
#include "platform/kits/CGridCtrl.h"
#include "program/raw/RawEditorRows.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>
#include <vector>

class CTDSRaw;

class CRawToolbar : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2115;
    static constexpr UINT kEdit = 2023;
    static constexpr UINT kInsertNote = 2714;
    static constexpr UINT kAppendNote = 2715;
    static constexpr UINT kApply = 1601;
    static constexpr UINT kCancelEdit = 2384;
    static constexpr UINT kEditRecord = 1015;
    static constexpr UINT kInsertLineOfSight = 1017;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kPreview = 2611;
    static constexpr UINT kResetPreview = 52;

    explicit CRawToolbar(CTDSRaw& raw, CWnd* parent = nullptr);
    ~CRawToolbar() override;

    // The editor that exists, for the raw file's reader and rewrite; null when none.
    static CRawToolbar* GetCurrent();

    // (Re)loads the rows from the raw file and shows the edit layout.
    void Load();
    // One line of the raw file, without its line end.
    void AddRow(const CString& line);
    CString GetRowText(int index) const;
    // The row's text until the rows change; the index must be a row's.
    std::wstring_view GetRow(int index) const { return rows_[size_t(index)]; }
    int GetRowCount() const { return int(rows_.Size()); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnEditRecord();
    void OnInsertLineOfSight();
    void OnInsertNote();
    void OnAppendNote();
    void OnApply();
    void OnCancelEdit();
    void OnReplay();
    void OnResetPreview();

    CGridCtrl& GetGrid() { return grid_; }
    CEditEx& GetEditBox() { return edit_; }
    int IsEditing() const { return editing_; }
    int IsMapLayout() const { return mapLayout_; }

private:
    enum class EditKind { None, Modify, InsertLineOfSight, InsertNote, AppendNote };

    void OnLayout(const CRect& body) override;
    void UpdateControls();
    void ShowSelectedRecord();
    void ClearPreview();
    void onGridClick();
    void onEditUpdate();
    void onDoubleTap(POINT p);
    bool getRowDisplayInfo(GV_DISPINFO* info) const;
    // The one selected row, or -1 when none or several are selected.
    int selectedRow() const;
    void openEdit(EditKind kind, int row, const CString& text, const CString& audit);
    void applyEdit(const CString& line);
    void selectRow(int row);
    void scrollToEnd();
    void message(UINT text);

    CTDSRaw& raw_;
    CEditEx edit_;
    CBtn insertNote_, appendNote_, apply_, cancelEdit_, editRecord_, insertLineOfSight_;
    int editing_ = 0;
    EditKind editKind_ = EditKind::None;
    int changedSinceReplay_ = 0;
    CString auditText_;
    int currentRow_ = -1;
    RawEditorRows rows_;
    CGridCtrl grid_;
    int mapLayout_ = 0;
    int firstLayoutPending_ = 0;
    CString savedNextPointId_;
};

// The program menu's raw file editor command: the one editor, made on first use and kept, shown
// and loaded.
CRawToolbar& ShowRawFileEditor(CTDSRaw& raw);
// The program menu's command that adds a comment to the raw file as a note record; 1 when one
// was written.
int AddRawFileComment(CTDSRaw& raw);
