/*
 * Runs a dialog that lists raw-file lines in a grid, edits them in a text box and draws the
 * selected one on a map preview. Load replays the file, shows the rows gathered through AddRow and
 * selects the last. An edit goes from openEdit to OnApply, which checks and confirms the text,
 * then to applyEdit, which changes rows_ before asking raw_ to back up the file; OnCancelEdit ends
 * it either way. While editing_ is set, the grid, the footer buttons and the selection keys are
 * held off, so currentRow_ keeps pointing at the row the edit began on.
 */
#include "program/raw/CRawToolbar.h"

#include "platform/framework/VirtualKeys.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kTextEdit = 24102;
constexpr UINT kTextMap = 24103;
constexpr UINT kTextRawFileEditor = 24087;
constexpr UINT kTextReplay = 24104;
constexpr UINT kTextRecomputeProjectFromRaw = 24105;
constexpr UINT kTextWriteChangeRowIndex = 24108;
constexpr UINT kTextRecordChanged = 24110;
constexpr UINT kTextHeightsInserted = 24111;
constexpr UINT kTextCommentRawFile = 24112;
constexpr UINT kTextRawFileComment = 24113;
constexpr UINT kTextClose = 26296;

constexpr UINT kTextNotRewritten = 29594;

// The editor constructed last, or null once that one is destroyed. It is a plain pointer and owns
// nothing.
CRawToolbar* g_current = nullptr;

constexpr COLORREF kEvenRow = RGB(255, 255, 255);
constexpr COLORREF kOddRow = RGB(245, 245, 255);
constexpr int kColumnWidth = 1024;
constexpr int kMarkerBitmap = 1448;
constexpr int kLegacyMarkerBitmap = 3178;
constexpr int kSolidLine = 3;
constexpr int kDashedLine = 1;
constexpr wchar_t kDefaultLineOfSight[] = L"LS,HI0.000,HR0.000";
// Codes whose records a change can follow through the replay without surprises.
constexpr const wchar_t* kEditableCodes[] = {L"MO", L"SP", L"OC", L"GS", L"AP", L"BK", L"LS", L"HA",
                                             L"VA", L"CT", L"RP", L"SS", L"TR", L"EP", L"CS"};

CRawConsumerServices& services() {
    return CRawConsumerServices::Current();
}

// Works on its own copy, so the caller's text is untouched. A row of the list is one line, and a
// line end left inside it would split the record.
CString withoutLineEnds(CString text) {
    text.Remove(L'\r');
    text.Remove(L'\n');
    return text;
}

// Compares the whole screen and serves only to choose tooltips; OnLayout goes by the shape of the
// dialog body instead.
bool landscape() {
    return GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN);
}

} // namespace

// The handlers capture this, so they are valid only as long as the dialog. The third footer button
// is wired to the replay.
CRawToolbar::CRawToolbar(CTDSRaw& raw, CWnd* parent) : CXGDialog(kTemplate, parent), raw_(raw) {
    g_current = this;
    MapCommand(kEditRecord, [this] { OnEditRecord(); });
    MapCommand(kInsertLineOfSight, [this] { OnInsertLineOfSight(); });
    MapCommand(kInsertNote, [this] { OnInsertNote(); });
    MapCommand(kAppendNote, [this] { OnAppendNote(); });
    MapCommand(kApply, [this] { OnApply(); });
    MapCommand(kCancelEdit, [this] { OnCancelEdit(); });
    MapCommand(kThirdButton, [this] { OnReplay(); });
    MapCommand(kResetPreview, [this] { OnResetPreview(); });
    MapControl(EN_CHANGE, kEdit, [this] { onEditUpdate(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(); });
    MapMessage(WM_LBUTTONDBLCLK, [this](WPARAM, LPARAM lp) {
        onDoubleTap(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return LRESULT(0);
    });
}

CRawToolbar::~CRawToolbar() {
    // An editor made later may have taken the place already; its pointer must survive the end of
    // an older one.
    if (g_current == this) g_current = nullptr;
}

CRawToolbar* CRawToolbar::GetCurrent() {
    return g_current;
}

BOOL CRawToolbar::OnInitDialog() {
    SetTitle(CLoadStr(kTextRawFileEditor));
    SetButtonLayout(4);
    SetHelpPage(L"raw_file_editor.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The size is a placeholder until OnLayout runs, which is why scrolling to the end has to be
    // repeated after the first layout.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    edit_.SubclassDlgItem(kEdit, this);
    edit_.Init(CEditEx::kKeypad, this);
    const bool wide = landscape();
    const struct {
        CBtn& button;
        UINT id, caption, tooltip;
    } buttons[] = {{apply_, kApply, 24088, 24089},
                   {cancelEdit_, kCancelEdit, 24090, 24091},
                   {editRecord_, kEditRecord, 24092, 24093},
                   {insertLineOfSight_, kInsertLineOfSight, 24094, 24095},
                   {insertNote_, kInsertNote, 24096, wide ? 24096u : 24100u},
                   {appendNote_, kAppendNote, 24097, wide ? 24097u : 24101u}};
    for (const auto& b : buttons) {
        b.button.Initialize(this, b.id, 0, CLoadStr(b.tooltip), 0, 32, 1);
        b.button.SetWindowText(CLoadStr(b.caption));
    }
    services().OpenPreview(GetDlgItem(kPreview));
    return TRUE;
}

// Derives what is shown and enabled from mapLayout_, editing_ and changedSinceReplay_, so call it
// after changing any of them. The window checks let it run before the buttons and the grid exist.
void CRawToolbar::UpdateControls() {
    SetOkButton(CLoadStr(mapLayout_ ? kTextEdit : kTextMap));
    SetThirdButton(CLoadStr(kTextReplay));
    SetThirdButtonTooltip(CLoadStr(kTextRecomputeProjectFromRaw));
    SetCancelButton(CLoadStr(kTextClose), CXGDialog::kIconCancel, CXGDialog::kIconCancelDisabled);
    UpdateButtons();
    const bool browsing = !editing_;
    // These four share one strip with Apply and Cancel in OnLayout, so the two sets must never be
    // visible together: one shows while browsing, the other while editing, and neither in the map
    // layout.
    for (CBtn* b : {&editRecord_, &insertLineOfSight_, &insertNote_, &appendNote_})
        if (b->GetSafeHwnd()) b->ShowWindow(!mapLayout_ && browsing ? SW_SHOW : SW_HIDE);
    for (CBtn* b : {&apply_, &cancelEdit_}) {
        if (!b->GetSafeHwnd()) continue;
        b->ShowWindow(!mapLayout_ && editing_ ? SW_SHOW : SW_HIDE);
        b->EnableWindow(editing_);
    }
    // A selection moved during an edit would no longer match currentRow_, the row the change is
    // written to.
    if (grid_.GetSafeHwnd()) grid_.EnableWindow(browsing);
    const auto enable = [this](UINT id, bool on) {
        if (CBtn* b = GetFooterButton(id)) b->EnableWindow(on);
    };
    enable(IDOK, browsing);
    enable(IDCANCEL, browsing);
    enable(kThirdButton, browsing && changedSinceReplay_);
}

// Needs the grid and edit windows, so the dialog must have been shown first. It also returns the
// dialog to the list layout.
void CRawToolbar::Load() {
    grid_.SetVirtualMode(TRUE);
    // In virtual mode the grid stores no cell text and asks for each row as it draws it, so a
    // change to rows_ shows after a refresh, with the row count set anew if it differs.
    grid_.SetCallbackFunc([this](GV_DISPINFO* info) { return getRowDisplayInfo(info); });
    grid_.DeleteAllItems();
    grid_.SetFixedRowCount(0);
    grid_.SetColumnCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetListMode(TRUE);
    grid_.SetEditable(FALSE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetColumnWidth(0, X(kColumnWidth));
    // Alternate rows white and light blue, the first white.
    grid_.SetRowColors(kEvenRow, kOddRow);
    grid_.SetSelectedRange(-1, -1, -1, -1);
    UpdateControls();
    rows_.Clear();
    // Taken before the replay, so that OnCancel can put back the id that was current when the
    // editor was loaded.
    savedNextPointId_ = services().GetNextPointId();
    raw_.ReplayFile(CTDSRaw::ReplayEditor);
    // Counted only after the replay, so that rows added while it runs are included. With no rows,
    // selectRow gets -1 and does nothing.
    grid_.SetRowCount(GetRowCount());
    selectRow(GetRowCount() - 1);
    scrollToEnd();
    grid_.SetFocus();
    edit_.SetReadOnly(1);
    mapLayout_ = 0;
    firstLayoutPending_ = 1;
    SetLayoutPending();
    ShowSelectedRecord();
    Invalidate();
}

void CRawToolbar::AddRow(const CString& line) {
    std::wstring_view row = line.view();
    // For "SP,1\r\n" the last other character is at 3, so 4 are kept. A line of nothing but line
    // ends gives npos, which plus one wraps to 0 and leaves an empty row.
    row = row.substr(0, row.find_last_not_of(L"\r\n") + 1);
    rows_.Append(row);
}

// An index out of range gives an empty text rather than failing; ShowSelectedRecord relies on this
// when it finds no setup row and asks for -1.
CString CRawToolbar::GetRowText(int index) const {
    return index >= 0 && index < GetRowCount() ? CString(GetRow(index)) : CString();
}

bool CRawToolbar::getRowDisplayInfo(GV_DISPINFO* info) const {
    const int row = info->item.row;
    info->item.strText = GetRowText(row);
    return true;
}

// Gives -1 unless exactly one row is selected: a range over several rows counts as no selection,
// and the callers then do nothing to the list.
int CRawToolbar::selectedRow() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() != range.GetMaxRow()) return -1;
    const int row = range.GetMinRow();
    return row >= 0 && row < GetRowCount() ? row : -1;
}

void CRawToolbar::selectRow(int row) {
    if (row < 0) return;
    grid_.SetFocusCell(row, 0);
    grid_.SetSelectedRange(row, 0, row, 0);
    grid_.Refresh();
}

void CRawToolbar::scrollToEnd() {
    // To the top, where the grid measures its page, then to the end in one step (bringing a far
    // row into sight walks the rows one by one).
    grid_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
    grid_.Refresh();
    grid_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
}

// Shows the selected row in the edit box and redraws the preview for it. Without a single selected
// row, the text and the preview stay as they are and only the controls are updated.
void CRawToolbar::ShowSelectedRecord() {
    const int row = selectedRow();
    if (row >= 0) {
        const CString text = GetRowText(row);
        edit_.SetWindowText(text);
        // Walks up to the nearest BK record, the row itself included. With BK at rows 2 and 7, row
        // 5 takes 2 and row 7 takes itself; row 1 ends at -1, meaning no setup.
        int setupRow = row;
        while (setupRow >= 0 && !GetRow(setupRow).starts_with(L"BK"))
            --setupRow;
        ClearPreview();
        const CString setup = GetRowText(setupRow);
        Pnt backsight, occupied, foresight, traverse;
        double azimuth = UNDEFINED_VALUE;
        int found = raw_.GetRecordPoints(text, setupRow >= 0 ? &setup : nullptr, &backsight, &azimuth,
                                         &occupied, &foresight, &traverse);
        // A record that yields no points of its own falls back to its setup record, so that the
        // preview still shows where the row belongs.
        if (!found && setupRow >= 0)
            found =
                raw_.GetRecordPoints(setup, nullptr, &backsight, &azimuth, &occupied, &foresight, &traverse);
        if (found) {
            CRawConsumerServices& s = services();
            s.DrawOrientation(occupied, backsight, azimuth);
            const CQVBaseApp* app = CQVBaseApp::Current();
            const int bitmap = app && app->IsHD_UseLegacyBitmap() ? kLegacyMarkerBitmap : kMarkerBitmap;
            const bool hasForesight = !foresight.idTxt.IsEmpty();
            const bool hasTraverse = !traverse.idTxt.IsEmpty();
            // The view goes to the occupied point only when there is nothing farther to show. With
            // both a foresight and a traverse point, the traverse pan comes last and decides the
            // view.
            if (!hasForesight && !hasTraverse) s.PanToPoint(occupied);
            if (hasForesight) {
                s.InsertMarker(foresight, bitmap);
                s.DrawConstructionLine(occupied, foresight, kSolidLine);
                s.PanToPoint(foresight);
            }
            if (hasTraverse) {
                s.InsertMarker(traverse, bitmap);
                s.DrawConstructionLine(occupied, traverse, kDashedLine);
                s.PanToPoint(traverse);
            }
        }
        services().UpdatePreview();
    }
    UpdateControls();
}

// The setup is drawn again right after the clearing, so the preview is not left without it.
void CRawToolbar::ClearPreview() {
    services().ClearPreview();
    CReplayServices::Current().DrawSetup();
}

void CRawToolbar::OnResetPreview() {
    ClearPreview();
}

void CRawToolbar::onGridClick() {
    ShowSelectedRecord();
}

void CRawToolbar::message(UINT text) {
    CPrompt box(GetTitle(), this);
    box.ShowSingleChoice(CLoadStr(text), CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
}

// Records everything OnApply and applyEdit need later, since neither reads the selection again.
// The caret is put behind the last character, ready to go on typing.
void CRawToolbar::openEdit(EditKind kind, int row, const CString& text, const CString& audit) {
    currentRow_ = row;
    auditText_ = audit;
    editKind_ = kind;
    editing_ = 1;
    edit_.SetReadOnly(0);
    edit_.SetWindowText(text);
    UpdateControls();
    edit_.SetFocus();
    edit_.SetSel(text.GetLength(), text.GetLength());
}

void CRawToolbar::OnEditRecord() {
    const int row = selectedRow();
    if (row < 0) return;
    const CString text = GetRowText(row);
    bool known = false;
    for (const wchar_t* code : kEditableCodes)
        known |= text.Left(2) == code;
    // A code outside the list only brings up a message; the edit opens all the same.
    if (!known) message(24109);
    // The audit text carries the record as it was before the change, so the old values stay
    // readable in the list.
    openEdit(EditKind::Modify, row, text, CLoadStr(kTextRecordChanged) + text);
}

// Starts from the nearest LS record at or above the selected row, the heights in force there, and
// from zero heights when there is none. The new record goes in before the selected row.
void CRawToolbar::OnInsertLineOfSight() {
    const int row = selectedRow();
    if (row < 0) return;
    CString text = kDefaultLineOfSight;
    for (int above = row; above >= 0; --above)
        if (GetRow(above).starts_with(L"LS")) {
            text = GetRowText(above);
            break;
        }
    openEdit(EditKind::InsertLineOfSight, row, text, CLoadStr(kTextHeightsInserted));
}

void CRawToolbar::OnInsertNote() {
    const int row = selectedRow();
    if (row < 0) return;
    openEdit(EditKind::InsertNote, row, CString(), CString());
}

void CRawToolbar::OnAppendNote() {
    // Needs no selection: the row is the count, one past the last index, which is where the note
    // will stand.
    openEdit(EditKind::AppendNote, GetRowCount(), CString(), CString());
}

// Strips line ends as they are typed or pasted. Writing the cleaned text back can raise the change
// notice again; that second pass finds no line end and returns at once.
void CRawToolbar::onEditUpdate() {
    CString text;
    edit_.GetWindowText(text);
    if (text.FindOneOf(L"\r\n") < 0) return;
    int start = 0, end = 0;
    edit_.GetSel(start, end);
    const bool atEnd = end >= text.GetLength();
    const CString clean = withoutLineEnds(text);
    edit_.SetWindowText(clean);
    // A caret at the end stays there: for "AB\r\n" with the caret at 4, the clean text has length
    // 2 and the caret goes to 2. Elsewhere the selection is only capped to the new length.
    if (atEnd) start = end = clean.GetLength();
    edit_.SetSel(std::min(start, clean.GetLength()), std::min(end, clean.GetLength()));
}

void CRawToolbar::OnApply() {
    if (!editing_) return;
    CString text;
    edit_.GetWindowText(text);
    text = withoutLineEnds(text);
    const bool note = editKind_ == EditKind::InsertNote || editKind_ == EditKind::AppendNote;
    // A note is marked by two leading dashes, added only when missing: "gate" becomes "--gate",
    // while "--gate" stays. This comes before the check, which thus sees the final line.
    if (note && text.Left(2) != L"--") text = L"--" + text;
    if (!raw_.CheckRecord(text)) {
        message(24107);
        edit_.SetFocus();
        // A rejected text leaves the edit open with what was typed, whereas answering no to the
        // question below discards it.
        return;
    }
    CPrompt box(GetTitle(), this);
    if (box.AskYesNo(
            FormatText(CLoadStr(kTextWriteChangeRowIndex).GetString(), currentRow_ + 1, currentRow_)) == 1)
        applyEdit(text);
    // Must follow applyEdit, as it resets editKind_, on which applyEdit decides what to do.
    OnCancelEdit();
}

void CRawToolbar::applyEdit(const CString& line) {
    // The upper bound is the count, not the last index, since inserting at the count is valid.
    const size_t row = size_t(std::clamp(currentRow_, 0, GetRowCount()));
    switch (editKind_) {
    case EditKind::InsertLineOfSight:
    case EditKind::InsertNote:
        rows_.Insert(row, line.view());
        break;
    case EditKind::AppendNote:
        rows_.Append(line.view());
        break;
    case EditKind::Modify:
        if (row < rows_.Size()) rows_.Replace(row, line.view());
        break;
    case EditKind::None:
        return;
    }
    // Notes get no audit row and make no replay due. For the other two the audit row pushes the
    // record down: a change at row 5 leaves the audit at 5 and the record at 6.
    const bool changesResults = editKind_ == EditKind::Modify || editKind_ == EditKind::InsertLineOfSight;
    // The audit note goes before the new or changed record.
    if (changesResults) rows_.Insert(row, auditText_.view());
    // A changed record adds one row, a note one, and a line of sight two; the grid learns of them
    // only through this count.
    grid_.SetRowCount(GetRowCount());
    if (editKind_ == EditKind::AppendNote) {
        selectRow(GetRowCount() - 1);
        scrollToEnd();
    }
    grid_.Refresh();
    // The rows keep the change when the file cannot take it; the file stays as it was.
    if (!raw_.BackupFile(nullptr)) {
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(CLoadStr(kTextNotRewritten));
    }
    if (changesResults) changedSinceReplay_ = 1;
}

// Also the normal end of an applied edit. The box is emptied first, so it stays blank if no single
// row is selected; editing_ is cleared before ShowSelectedRecord updates the controls.
void CRawToolbar::OnCancelEdit() {
    edit_.SetReadOnly(1);
    edit_.SetWindowText(CString());
    editing_ = 0;
    editKind_ = EditKind::None;
    ShowSelectedRecord();
}

// Available only after a change that affects results; clearing the flag disables the button until
// the next such change.
void CRawToolbar::OnReplay() {
    if (editing_) return;
    raw_.ReplayFile(CTDSRaw::ReplayRebuild);
    changedSinceReplay_ = 0;
    UpdateControls();
}

// The OK button switches between list and map layout instead of closing the dialog.
void CRawToolbar::OnOK() {
    if (editing_) return;
    mapLayout_ = mapLayout_ ? 0 : 1;
    SetLayoutPending();
    UpdateControls();
    Invalidate();
}

// Refused during an edit, which has to be applied or cancelled first.
void CRawToolbar::OnCancel() {
    if (editing_) return;
    rows_.Clear();
    grid_.SetRowCount(0);
    ClearPreview();
    services().SetNextPointId(savedNextPointId_);
    CloseModeless();
    services().ShowProgramMenu();
}

void CRawToolbar::onDoubleTap(POINT p) {
    if (!mapLayout_) return;
    CWnd* preview = GetDlgItem(kPreview);
    if (!preview) return;
    CRect area;
    preview->GetWindowRect(&area);
    // The window rectangle is in screen coordinates, the tap in those of the dialog's client area;
    // without the conversion the hit test would depend on where the dialog stands.
    ScreenToClient(&area);
    if (!area.PtInRect(p)) return;
    CloseModeless();
    services().ActivateWorkerTool(this);
}

BOOL CRawToolbar::PreTranslateMessage(MSG* msg) {
    // On key release the grid has already handled the key press, so the selection read is the new
    // one. During an edit the refresh would overwrite the typed text.
    if (msg->message == WM_KEYUP && !editing_) {
        const WPARAM key = msg->wParam;
        if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) ShowSelectedRecord();
    }
    // The editor keeps the grid's and the edit box's own keys.
    return CDialog::PreTranslateMessage(msg);
}

void CRawToolbar::OnLayout(const CRect& body) {
    const int l = body.left, t = body.top, r = body.right, b = body.bottom;
    const int b32 = Y(32);
    const int m = X(1);
    CWnd* preview = GetDlgItem(kPreview);
    if (mapLayout_) {
        // A body wider than tall puts the grid left and the preview right; otherwise the grid is
        // above the preview.
        if (r - l > b - t) {
            grid_.MoveWindow(CRect(l + m, t + m, l + (r - l) / 2, b - m));
            if (preview) preview->MoveWindow(CRect(l + (r - l) / 2 + 3 * m, t + m, r - m, b - m));
        } else {
            grid_.MoveWindow(CRect(l + m, t + m, r - m, t + (b - t) / 2));
            if (preview) preview->MoveWindow(CRect(l + m, t + (b - t) / 2 + m, r - m, b - m));
        }
        if (preview) preview->ShowWindow(SW_SHOW);
        edit_.ShowWindow(SW_HIDE);
    } else {
        if (preview) preview->ShowWindow(SW_HIDE);
        const int quarter = (r - l) / 4;
        int x = l + m;
        for (CBtn* button : {&editRecord_, &insertLineOfSight_, &insertNote_}) {
            button->MoveWindow(CRect(x, t + m, x + quarter - m, t + b32));
            x += quarter;
        }
        // The last button runs to the right edge and takes up what the division drops: a width of
        // 403 gives quarters of 100, and the 3 left over go here.
        appendNote_.MoveWindow(CRect(x, t + m, r - m, t + b32));
        const int half = (r - l) / 2;
        apply_.MoveWindow(CRect(l + m, t + m, l + half - m, t + b32));
        cancelEdit_.MoveWindow(CRect(l + half, t + m, r - m, t + b32));
        const int editTop = t + b32 + m;
        edit_.MoveWindow(CRect(l + m, editTop, r - m, editTop + b32 + 2));
        edit_.ShowWindow(SW_SHOW);
        grid_.MoveWindow(CRect(l + m, editTop + b32 + 2 + m, r - m, b - m));
    }
    if (firstLayoutPending_) {
        // The last row in sight, now that the grid has its size.
        scrollToEnd();
        // Done once per Load, so that later layouts, such as a switch back from the map, do not
        // force the list to its end.
        firstLayoutPending_ = 0;
    }
    UpdateControls();
}

CRawToolbar& ShowRawFileEditor(CTDSRaw& raw) {
    // Kept for the program's life, as the main frame keeps its bars; never destroyed after the
    // window system at exit.
    static CRawToolbar* editor = new CRawToolbar(raw);
    // Showing comes before loading, because Load works on the grid and edit windows that
    // OnInitDialog sets up.
    editor->ShowModeless(1);
    editor->Load();
    return *editor;
}

// Gives 0 when the prompt is not confirmed, with nothing written; otherwise the result of
// WriteNote.
int AddRawFileComment(CTDSRaw& raw) {
    CPrompt box(CLoadStr(kTextRawFileComment), nullptr, 4);
    box.SetHelpPage(L"Raw_File_Comment.htm");
    if (box.AskText(CLoadStr(kTextCommentRawFile), CString(), 0) != 1) return 0;
    return raw.WriteNote(box.GetInputText());
}
