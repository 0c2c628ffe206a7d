#include "program/roads/CChainEditor.h"

#include "outside/plgraphics/Graphics.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 20784,
    kPickLineTip = 20785,
    kPickPointsTip = 20786,
    kClearTip = 20787,
    kDeleteTip = 20788,
    kDeleteCaption = 20789,
    kNameHeader = 20790,
    kNorthHeader = 20791,
    kEastHeader = 20792,
    kProfileTitle = 20793,
    kProfileQuestion = 20794,
    kPickPrompt = 20795,
    kClearTitle = 20797,
    kClearQuestion = 20798,
    kDeleteTitle = 20799,
    kDeleteQuestion = 20800,
    kDefaultName = 20802,
    kNameMessage = 20803,
    kNameTitle = 20804,
    kReplaceQuestion = 20805,
};

constexpr UINT kIconStrip = 3173;
constexpr int kCurveIcon = 21;
constexpr int kPointIcon = 20;
constexpr int kMissingIcon = 29;
constexpr int kCurveGeometry = 2;
constexpr int kHighlightColour = 1;
constexpr UINT kPickPointsIcon = 633;
constexpr UINT kPickLineIcon = 657;
constexpr UINT kClearIcon = 695;
constexpr double kChangedAzimuth = 1e-6;
constexpr int kProfileNameLength = 64;

CChainEditor* theEditor = nullptr;

} // namespace

CChainEditor::CChainEditor() : CXGDialog(kTemplate, nullptr) {
    theEditor = this;
    MapCommand(kClearAll, [this] { OnClearAll(); });
    MapCommand(kPickPoints, [this] { OnPickPoints(); });
    MapCommand(kPickLine, [this] { OnPickLine(); });
    MapCommand(kDeletePoint, [this] { OnDeletePoint(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
}

CChainEditor::~CChainEditor() {
    if (theEditor == this) theEditor = nullptr;
}

BOOL CChainEditor::OnInitDialog() {
    SetLayoutPending();
    SetTitle(CLoadStr(kTitle, L"Point chain"));
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    if (images_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&images_);
    CXGDialog::OnInitDialog();
    const struct {
        UINT id;
        UINT icon;
        UINT tip;
        const wchar_t* text;
    } buttons[] = {{kPickPoints, kPickPointsIcon, kPickPointsTip, L"Pick points"},
                   {kPickLine, kPickLineIcon, kPickLineTip, L"Pick a line"},
                   {kClearAll, kClearIcon, kClearTip, L"Clear the list"},
                   {kDeletePoint, 0, kDeleteTip, L"Delete the point"}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons_[i] = std::make_unique<CBtn>();
        buttons_[i]->Initialize(this, buttons[i].id, buttons[i].icon,
                                CLoadStr(buttons[i].tip, buttons[i].text), 0, 32, 1);
    }
    buttons_[3]->SetWindowText(CLoadStr(kDeleteCaption, L"Delete"));
    selectedRow_ = 0;
    UpdateButtons();
    UpdateData(FALSE);
    return TRUE;
}

void CChainEditor::SetChain(ChainQV* chain, AlignmentQV* alignment, CAlignEditor* owner) {
    chain_ = chain;
    alignment_ = alignment;
    owner_ = owner;
    backup_ = chain_ ? std::make_unique<ChainQV>(*chain_) : nullptr;
    FillList();
}

CgPoint* CChainEditor::findPoint(const CString& name) const {
    LXDoc* document = chain_ ? chain_->GetLXDocParent() : nullptr;
    return document ? document->ResolvePntRef(name) : nullptr;
}

void CChainEditor::AddPoint(const CString& name, int refresh) {
    if (!chain_ || name.IsEmpty()) return;
    std::vector<CString>& names = chain_->getList();
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    chain_->AddPointName(name);
    if (!refresh) return;
    FillList();
    UpdateButtons();
}

void CChainEditor::AddPickedLine(const SegmentPnt* first) {
    for (const SegmentPnt* node = first; node; node = node->next)
        AddPoint(node->pnt.GetIdTxt(), 0);
    ShowModeless(1);
    FillList();
    UpdateButtons();
}

void CChainEditor::OnLinePicked(void* figure) {
    const auto* line = static_cast<const FigInfo*>(figure);
    AddPickedLine(line ? line->firstNode : nullptr);
}

void CChainEditor::OnPointPicked(int code, CgPoint* point) {
    CChainEditor* editor = theEditor;
    if (code != kPointAccepted) CRoadEditorServices::Current().SelectPoint(0, CString(), nullptr);
    if (!editor) return;
    if (point) editor->AddPoint(point->getName(), 1);
    editor->ShowModeless(1);
}

void CChainEditor::FillList() {
    roadedit::ResetGrid(
        grid_,
        {CLoadStr(kNameHeader, L"Point"), CLoadStr(kNorthHeader, L"North"), CLoadStr(kEastHeader, L"East")},
        0, true);
    if (chain_) {
        for (const CString& name : chain_->getList()) {
            const int row = grid_.InsertRow(name);
            CgPoint* point = findPoint(name);
            if (!point) {
                grid_.SetItemImage(row, 0, kMissingIcon);
                continue;
            }
            grid_.SetItemImage(row, 0, point->getPointGeometry() == kCurveGeometry ? kCurveIcon : kPointIcon);
            grid_.SetItemText(row, 1, roadedit::LengthText(point->getNorthing()));
            grid_.SetItemText(row, 2, roadedit::LengthText(point->getEasting()));
        }
    }
    for (int row = 0; row < grid_.GetRowCount(); ++row)
        grid_.SetRowHeight(row, dlgscale::Y(18));
    // Whole northings: the easting's column takes what is left of the width.
    if (grid_.GetRowCount() > 1) grid_.AutoSizeColumn(1);
    SetLayoutPending();
    if (GetSafeHwnd()) Invalidate();
    grid_.Refresh();
    highlight(0);
}

void CChainEditor::UpdateButtons() {
    if (!GetSafeHwnd()) return;
    if (CWnd* ok = GetFooterButton(IDOK))
        ok->EnableWindow(chain_ && chain_->AllPointsResolve() ? TRUE : FALSE);
    if (CWnd* remove = GetDlgItem(kDeletePoint)) remove->EnableWindow(selectedRow_ >= 1 ? TRUE : FALSE);
}

void CChainEditor::OnGridClick(int row, int col) {
    selectedRow_ = 0;
    if (row < 1) return;
    selectedRow_ = row;
    grid_.SetSelectedRange(row, 0, row, 2);
    UpdateButtons();
}

void CChainEditor::OnPickPoints() {
    CRoadEditorServices::Current().SelectPoint(1, CLoadStr(kPickPrompt, L"Pick the chain's points"),
                                               &CChainEditor::OnPointPicked);
    CloseModeless();
}

void CChainEditor::OnPickLine() {
    CRoadEditorServices::Current().SelectLine(1, this);
    CloseModeless();
}

void CChainEditor::OnClearAll() {
    if (!chain_) return;
    CPrompt box(CLoadStr(kClearTitle, L"Clear"), this, 4);
    if (box.AskYesNo(CLoadStr(kClearQuestion, L"Remove every point from the chain?")) != 1) return;
    chain_->getList().clear();
    FillList();
}

void CChainEditor::OnDeletePoint() {
    if (!chain_ || selectedRow_ < 1 || selectedRow_ >= grid_.GetRowCount()) return;
    const CString name = grid_.GetItemText(selectedRow_, 0);
    CString question;
    question.Format(CLoadStr(kDeleteQuestion, L"Remove point %s from the chain?").GetString(),
                    name.GetString());
    CPrompt box(CLoadStr(kDeleteTitle, L"Delete point"), this, 4);
    if (box.AskYesNo(question) != 1) return;
    std::vector<CString>& names = chain_->getList();
    if (auto at = std::find(names.begin(), names.end(), name); at != names.end()) names.erase(at);
    FillList();
}

void CChainEditor::highlight(int clearOnly) {
    {
        roadedit::AlignmentLayer selected(true);
        if (selected.IsOpen()) {
            plg::FlushContents(".", "everything");
            if (!clearOnly && chain_) {
                plg::SetColorByIndex("geometry", kHighlightColour);
                chain_->DrawLinework();
            }
        }
    }
    CAlignmentDisplayServices::Current().UpdateMap();
}

int CChainEditor::CreateProfileFromPoints() {
    if (!chain_ || !alignment_) return 0;
    ProfileCollection& profiles = alignment_->GetProfiles();
    CString name;
    for (int n = 1;; ++n) {
        name.Format(CLoadStr(kDefaultName, L"Profile %d").GetString(), n);
        if (!profiles.Find(name)) break;
    }
    CPrompt ask(CLoadStr(kNameTitle, L"Profile name"), this, 4);
    if (ask.AskText(CLoadStr(kNameMessage, L"Name of the new profile"), name, kProfileNameLength) != 1)
        return 0;
    name = ask.GetInputText();
    if (name.IsEmpty()) return 0;
    if (profiles.Find(name)) {
        CString question;
        question.Format(CLoadStr(kReplaceQuestion, L"A profile %s exists. Replace it?").GetString(),
                        name.GetString());
        CPrompt replace(CLoadStr(kNameTitle, L"Profile name"), this, 4);
        if (replace.AskYesNo(question) != 1) return 0;
        Profile* old = profiles.RemoveKey(name);
        if (old && old->getNDCkey()) plg::DeleteByKey(old->getNDCkey());
        delete old;
    }
    auto* container = new Profile(&profiles);
    container->setName(name);
    profiles.Adopt(name, container);
    auto* profile = new ProfAlignQV(&container->ProfAligns());
    profile->setName(name);
    container->ProfAligns().Adopt(name, profile);
    alignment_->SetVerticalProfileName(name);
    alignment_->m_workTexts[0] = name;
    double station = chain_->getStaStart();
    CgPoint* last = nullptr;
    for (const CString& pointName : chain_->getList()) {
        CgPoint* point = findPoint(pointName);
        if (!point) continue;
        auto* pvi = new PVI(profile);
        profile->PVIElements().AddTail(pvi);
        pvi->setElevation(point->getElevation());
        if (last) station += point->Distance(last, 0);
        pvi->setStation(station);
        last = point;
    }
    return 1;
}

void CChainEditor::OnOK() {
    CPrompt ask(CLoadStr(kProfileTitle, L"Profile"), this, 4);
    if (ask.AskYesNo(CLoadStr(kProfileQuestion, L"Make a vertical profile from the chain's points?")) == 1)
        CreateProfileFromPoints();
    closeEditor();
}

void CChainEditor::OnCancel() {
    if (chain_ && backup_) *chain_ = *backup_;
    closeEditor();
}

void CChainEditor::Abandon() {
    if (chain_ && backup_) *chain_ = *backup_;
    owner_ = nullptr;
    closeEditor();
}

void CChainEditor::closeEditor() {
    double change = 0.0;
    if (backup_ && chain_) change = chain_->GetFirstLegAzimuth() - backup_->GetFirstLegAzimuth();
    backup_.reset();
    CRoadEditorServices::Current().SelectPoint(0, CString(), nullptr);
    highlight(1);
    CloseModeless();
    if (!owner_) return;
    CAlignEditor* owner = owner_;
    owner->ShowModeless(1);
    owner->OnElementEdited(chain_, std::fabs(change) >= kChangedAzimuth ? change : 0.0);
}

void CChainEditor::OnLayout(const CRect& body) {
    const int w = body.Width() / 3 - 1;
    const int rowHeight = 64;
    CWnd* upper[] = {GetDlgItem(kPickPoints), GetDlgItem(kDeletePoint), GetDlgItem(kPickLine)};
    CWnd* lower[] = {GetFooterButton(IDOK), GetDlgItem(kClearAll), GetFooterButton(IDCANCEL)};
    for (int i = 0; i < 3; ++i) {
        if (upper[i]) upper[i]->MoveWindow(body.left + 1 + i * (w + 1), body.bottom - 65, w, rowHeight);
        if (lower[i])
            lower[i]->MoveWindow(body.left + 1 + i * (w + 1), body.bottom, w, CXGDialog::GetButtonHeight());
    }
    grid_.MoveWindow(body.left + 1, body.top + 2, body.Width() - 2, std::max(body.Height() - 70, 0));
    grid_.ExpandLastColumn();
}
