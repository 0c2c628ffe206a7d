#include "program/roads/CAlignmentDlg.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

enum Text : UINT {
    kDefaultName = 20121,
    kNewTitle = 20122,
    kNewMessage = 20123,
    kExistsTitle = 20127,
    kExistsMessage = 20128,
    kTitle = 20129,
    kNewTip = 20131,
    kSettingsTip = 20133,
    kDeleteTip = 20135,
    kMapTip = 20139,
    kDeleteTitle = 20144,
    kDeleteQuestion = 20145,
    kReadOnly = 20239,
    // The dialogs' standard alternative caption of the second footer button.
    kCloseCaption = 26296,
};

constexpr UINT kIconStrip = 3173;
constexpr int kCloseOnly = 2;
constexpr COLORREF kGroupBackground = RGB(234, 234, 234);
constexpr int kNameLength = 64;

CRoadEditorServices& services() {
    return CRoadEditorServices::Current();
}

LXDocQV* projectDocument() {
    return CBackGndServices::Current().GetProjectDocument();
}

CString withoutFolder(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

CAlignmentDlg::CAlignmentDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kNew, [this] { OnNew(); });
    MapCommand(kSettings, [this] { OnSettings(); });
    MapCommand(kDelete, [this] { OnDelete(); });
    MapCommand(kMap, [this] { OnMap(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR* header, LRESULT*) {
        OnGridDoubleClick(reinterpret_cast<const NM_GRIDVIEW*>(header)->iRow);
    });
}

CAlignmentDlg::~CAlignmentDlg() = default;

BOOL CAlignmentDlg::OnInitDialog() {
    SetLayoutPending();
    SetTitle(CLoadStr(kTitle, L"Alignments"));
    SetButtonLayout(kCloseOnly);
    SetCancelButton(CLoadStr(kCloseCaption, L"Close"));
    SetHelpPage(L"roads.htm");
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    grid_.SetListMode(TRUE);
    grid_.SetEditable(FALSE);
    if (images_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&images_);
    CXGDialog::OnInitDialog();
    const struct {
        UINT id;
        UINT icon;
        UINT tip;
        const wchar_t* text;
        UINT disabled;
    } buttons[] = {{kNew, 3094, kNewTip, L"New alignment", 0},
                   {kSettings, 3566, kSettingsTip, L"Road stakeout settings", 3567},
                   {kDelete, 3095, kDeleteTip, L"Delete the alignment", 3201},
                   {kMap, 2712, kMapTip, L"Show the map", 3199}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons_[i] = std::make_unique<CBtn>();
        buttons_[i]->Initialize(this, buttons[i].id, buttons[i].icon,
                                CLoadStr(buttons[i].tip, buttons[i].text), 0, 32, 1);
        if (buttons[i].disabled) buttons_[i]->SetDisabledIcon(buttons[i].disabled);
        // The column is narrow: a caption beside its icon would be cut, under it the icon shrinks.
        buttons_[i]->SetAlign(CCeButtonST::ST_ALIGN_VERT);
    }
    if (GetDlgItem(kPreview)) {
        preview_.SubclassDlgItem(kPreview, this);
        if (CMapServices::Current().GetMapModel() && preview_.GetWindowKey()) {
            roadedit::ShowMapIn(preview_);
            previewReady_ = 1;
        }
    }
    services().RedrawMap();
    FillList();
    EnableButtons();
    return TRUE;
}

void CAlignmentDlg::ShowCurrent() {
    current_ = services().GetCurrentRoad();
    FillList();
    EnableButtons();
}

Object* CAlignmentDlg::RowObject(int row) const {
    if (row < 0 || row >= grid_.GetRowCount()) return nullptr;
    return reinterpret_cast<Object*>(grid_.GetItemData(row, 0));
}

void CAlignmentDlg::FillList() {
    grid_.DeleteAllItems();
    grid_.SetColumnCount(1);
    grid_.SetFixedRowCount(0);
    if (images_.GetSafeHandle()) grid_.SetImageList(&images_);
    int currentRow = -1;
    LXDocQV* project = projectDocument();
    if (project) {
        const CString label = services().GetProjectFileName();
        AlignmentsCollectionQV& groups = project->GetAlignments();
        if (groups.GetCount() == 0) {
            auto* group = new Alignments(&groups);
            group->setName(label);
            group->CreateSegment(label);
            groups.Adopt(label, group);
        }
        addDocumentRows(*project, label, &currentRow);
    }
    if (CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager())
        for (int i = 0; i < layers->GetCount(); ++i)
            if (LXDocQV* layer = layers->GetLayer(i); layer && layer != project)
                addDocumentRows(*layer, withoutFolder(layer->GetLXDocFileName()), &currentRow);
    if (currentRow >= 0) grid_.SetSelectedRange(currentRow, 0, currentRow, 0);
    for (int row = 0; row < grid_.GetRowCount(); ++row)
        grid_.SetRowHeight(row, dlgscale::Y(18));
    SetLayoutPending();
    if (GetSafeHwnd()) Invalidate();
    grid_.Refresh();
}

void CAlignmentDlg::addDocumentRows(LXDocQV& document, const CString& label, int* currentRow) {
    document.GetAlignments().ForEach([&](const CString&, Alignments* group) {
        const int groupRow = grid_.InsertRow(label);
        grid_.SetItemBkColour(groupRow, 0, kGroupBackground);
        grid_.SetItemImage(groupRow, 0, group->IsOpen() ? kOpenGroup : kClosedGroup);
        grid_.SetItemData(groupRow, 0, LPARAM(static_cast<Object*>(group)));
        if (!group->IsOpen()) return;
        for (const auto& [name, alignment] : group->alignments().Items()) {
            const int row = grid_.InsertRow(name);
            grid_.SetItemImage(row, 0, kAlignmentImage);
            grid_.SetItemData(row, 0, LPARAM(static_cast<Object*>(alignment)));
            if (alignment == current_) *currentRow = row;
        }
    });
}

void CAlignmentDlg::EnableButtons() {
    if (!GetSafeHwnd()) return;
    const BOOL on = current_ ? TRUE : FALSE;
    if (CWnd* settings = GetDlgItem(kSettings)) settings->EnableWindow(on);
    if (CWnd* remove = GetDlgItem(kDelete)) remove->EnableWindow(on);
}

void CAlignmentDlg::makeCurrent(AlignmentQV* alignment) {
    current_ = alignment;
    services().SetCurrentRoad(alignment);
}

void CAlignmentDlg::OnGridClick(int row, int col) {
    if (col != 0 || row < 0) return;
    Object* object = RowObject(row);
    if (auto* alignment = dynamic_cast<AlignmentQV*>(object)) {
        makeCurrent(alignment);
        grid_.Refresh();
        services().RedrawMap();
    } else if (auto* group = dynamic_cast<Alignments*>(object)) {
        // The group of the current alignment stays open so that its row stays in sight.
        if (!current_ || current_->getParent() != group) group->SetOpen(!group->IsOpen());
        services().RedrawMap();
        FillList();
    }
    EnableButtons();
}

void CAlignmentDlg::OnGridDoubleClick(int row) {
    auto* alignment = dynamic_cast<AlignmentQV*>(RowObject(row));
    if (!alignment) return;
    makeCurrent(alignment);
    OnSettings();
}

void CAlignmentDlg::OnNew() {
    LXDocQV* project = projectDocument();
    Alignments* group = nullptr;
    if (project)
        project->GetAlignments().ForEach([&](const CString&, Alignments* each) {
            if (!group) group = each;
        });
    if (!group) return;
    CString name;
    name.Format(CLoadStr(kDefaultName, L"Alignment %d").GetString(), group->alignments().GetCount() + 1);
    CString title;
    title.Format(CLoadStr(kNewTitle, L"New alignment in %s").GetString(), group->getName().GetString());
    bool created = false, rejected = false;
    for (;;) {
        CPrompt prompt(title, this);
        if (prompt.AskText(CLoadStr(kNewMessage, L"Name of the new alignment:"), name, kNameLength) == 0)
            break;
        name = prompt.GetInputText();
        if (!group->alignments().Lookup(name)) {
            auto* alignment = new AlignmentQV(group);
            if (!alignment->AddToGroup(*group, name)) {
                delete alignment;
                break;
            }
            makeCurrent(alignment);
            FillList();
            EnableButtons();
            created = true;
            break;
        }
        CString message;
        message.Format(L"%s%s.",
                       CLoadStr(kExistsMessage, L"There is already an alignment named ").GetString(),
                       name.GetString());
        CPrompt info(CLoadStr(kExistsTitle, L"New alignment"), this);
        info.ShowMessage(message);
        rejected = true;
    }
    if (created || rejected) OnSettings();
}

void CAlignmentDlg::OnSettings() {
    if (!current_) return;
    StkManager* stake = services().GetStakeManager();
    CloseModeless();
    if (stake) stake->ShowAlignSettings(current_, 1);
}

void CAlignmentDlg::OnDelete() {
    if (!current_) return;
    auto* group = dynamic_cast<Alignments*>(current_->getParent());
    auto* document = dynamic_cast<LXDocQV*>(current_->GetLXDocParent());
    if (!group) return;
    CString question;
    question.Format(CLoadStr(kDeleteQuestion, L"Delete the alignment %s?").GetString(),
                    current_->getName().GetString());
    CPrompt ask(CLoadStr(kDeleteTitle, L"Delete alignment"), this);
    if (ask.AskYesNo(question, 1) != 1) return;
    // A read-only document keeps its alignments: its file could not take the change.
    if (document && document->getReadOnly()) {
        CPrompt info(CLoadStr(kDeleteTitle, L"Delete alignment"), this);
        info.ShowMessage(
            CLoadStr(kReadOnly, L"The file of this alignment is read-only; the alignment is kept."));
        return;
    }
    AlignmentQV* alignment = current_;
    current_ = nullptr;
    if (StkManager* stake = services().GetStakeManager()) stake->ForgetAlignment(alignment);
    services().SetCurrentRoad(nullptr);
    services().ForgetRoad(alignment);
    for (const auto& [name, each] : group->alignments().Items())
        if (each == alignment) {
            group->alignments().RemoveKey(name);
            break;
        }
    alignment->DeleteNDCSegment(alignment->getName());
    delete alignment;
    if (document) CRoadEditorServices::SaveDesignOf(group);
    FillList();
    EnableButtons();
}

void CAlignmentDlg::OnMap() {
    if (!previewReady_) return;
    CloseModeless();
    services().StartWorkerTool(this);
}

void CAlignmentDlg::OnCancel() {
    services().RedrawMap();
    CloseModeless();
    services().ResumeProgramMenu();
}

void CAlignmentDlg::OnLayout(const CRect& body) {
    const int h = dlgscale::Y(32);
    // The footer's one button stands in the button column, so the preview takes the footer's band.
    CRect client;
    GetClientRect(&client);
    const int l = body.left, t = body.top, r = body.right, b = client.bottom;
    const int listWidth = body.Width() * 2 / 3;
    const int half = body.Height() / 2;
    grid_.MoveWindow(l + 1, t + 1, std::max(listWidth - 2, 0), std::max(half - 2, 0));
    grid_.SetColumnWidth(0, std::max(listWidth - 2 - dlgscale::X(18), dlgscale::X(40)));
    if (preview_.GetSafeHwnd())
        preview_.MoveWindow(l + 1, t + half, std::max(listWidth - 2, 0), std::max(b - t - half - 1, 0));
    CWnd* stacked[] = {GetDlgItem(kNew), GetDlgItem(kSettings), GetDlgItem(kDelete), GetDlgItem(kMap),
                       GetFooterButton(IDCANCEL)};
    const int x = l + listWidth + 1;
    for (int i = 0; i < 5; ++i)
        if (stacked[i]) stacked[i]->MoveWindow(x, t + 1 + i * (h + 1), std::max(r - x - 1, 0), h);
}
