#include "program/roads/CAlignEditor.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/roads/CChainEditor.h"
#include "program/roads/CCurveEditor.h"
#include "program/roads/CLineEditor.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CSCSEditor.h"
#include "program/roads/CSpiralEditor.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 20063,
    kEditTip = 20064,
    kEditCaption = 20065,
    kAddTip = 20066,
    kAddCaption = 20067,
    kViewTip = 20068,
    kToggleTip = 20070,
    kDeleteTip = 20071,
    kDeleteCaption = 20072,
    kTitlePrefix = 20074,
    kShowMap = 20077,
    kHideMap = 20078,
    kKindHeader = 20079,
    kLengthHeader = 20080,
    kEndHeader = 20081,
    kDeleteTitle = 20088,
    kDeleteQuestion = 20089,
    kUnknownKind = 20090,
    kBackPrefix = 16161,
    kAheadPrefix = 16162,
};

constexpr const wchar_t* kHelpPage = L"manual_entry_alignment_c_l.htm";
constexpr UINT kIconStrip = 3173;
constexpr int kKindImage = 28;
constexpr UINT kOkIcon = 594;
constexpr UINT kCancelIcon = 595;
constexpr UINT kAddIcon = 723;
constexpr int kFooterOkCancel = 3;
constexpr COLORREF kEvenRows = 0xFFFFFF;
constexpr COLORREF kOddRows = 0xFFF5F5;
constexpr double kZeroRotation = 1e-12;

// Kinds the backup copies back on Cancel.
bool isCopiedKind(const CoordGeomType* element) {
    const LandXMLElemType type = element->getType();
    return type == kChain || type == kSpiral || type == kCurve || type == kLine;
}

// The program-wide first showing of the preview sets up its camera.
int firstShowing = 1;

void drawElement(CoordGeomType* element) {
    if (auto* chain = dynamic_cast<ChainQV*>(element)) return chain->DrawLinework();
    if (auto* spiral = dynamic_cast<SpiralQV*>(element)) spiral->CreateSegment();
    if (auto* curve = dynamic_cast<CurveQV*>(element)) curve->CreateSegment();
    if (auto* line = dynamic_cast<LineQV*>(element)) line->CreateSegment();
}

bool isDegenerate(CoordGeomType* element) {
    if (auto* equation = dynamic_cast<StaEquation*>(element)) return !equation->IsValid();
    const double length = element->getLength();
    return !roadedit::IsDefined(length) || length == 0.0;
}

} // namespace

CAlignEditor::CAlignEditor() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kAddLine, [this] { OnAddLine(); });
    MapCommand(kAddCurve, [this] { OnAddCurve(); });
    MapCommand(kAddSpiral, [this] { OnAddSpiral(); });
    MapCommand(kAddSpiralCurveSpiral, [this] { OnAddSpiralCurveSpiral(); });
    MapCommand(kAddChain, [this] { OnAddChain(); });
    MapCommand(kAddStationEquation, [this] { OnAddStationEquation(); });
    MapCommand(kEditButton, [this] { OnEdit(); });
    MapCommand(kDeleteButton, [this] { OnDelete(); });
    MapCommand(kMapToggle, [this] { OnToggleMap(); });
    MapCommand(kViewInMap, [this] { OnViewInMap(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridDblClick(view->iRow, view->iColumn);
    });
    addMenu_.CreatePopupMenu();
    const struct {
        UINT command;
        const wchar_t* text;
    } items[] = {{kAddLine, L"Line"},         {kAddCurve, L"Curve"},
                 {kAddSpiral, L"Spiral"},     {kAddSpiralCurveSpiral, L"Spiral-curve-spiral"},
                 {kAddChain, L"Point chain"}, {kAddStationEquation, L"Station equation"}};
    for (const auto& item : items)
        addMenu_.AppendMenu(MF_STRING, item.command, CLoadStr(item.command, item.text));
}

CAlignEditor::~CAlignEditor() = default;

BOOL CAlignEditor::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Alignment"));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kFooterOkCancel);
    if (!roadedit::IsWideScreen()) {
        SetOkButton(CString(), kOkIcon, 0);
        SetCancelButton(CString(), kCancelIcon, 0);
    }
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    CXGDialog::OnInitDialog();
    if (images_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&images_);
    const struct {
        UINT id;
        UINT tip;
        const wchar_t* tipText;
        UINT caption;
        const wchar_t* captionText;
    } buttons[] = {
        {kEditButton, kEditTip, L"Edit the element", kEditCaption, L"Edit"},
        {kAddButton, kAddTip, L"Add an element", kAddCaption, L"Add"},
        {kViewInMap, kViewTip, L"View in the map", 0, nullptr},
        {kMapToggle, kToggleTip, L"Show or hide the map", 0, nullptr},
        {kDeleteButton, kDeleteTip, L"Delete the element", kDeleteCaption, L"Delete"},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons_[i] = std::make_unique<CBtn>();
        const UINT icon = buttons[i].id == kAddButton ? kAddIcon : 0;
        buttons_[i]->Initialize(this, buttons[i].id, icon, CLoadStr(buttons[i].tip, buttons[i].tipText), 0,
                                12, 1);
        if (buttons[i].captionText)
            buttons_[i]->SetWindowText(CLoadStr(buttons[i].caption, buttons[i].captionText));
        if (buttons[i].id == kAddButton) buttons_[i]->SetMenu(&addMenu_, this);
    }
    if (GetDlgItem(kPreview)) preview_.SubclassDlgItem(kPreview, this);
    SetLayoutPending();
    updateButtons();
    return TRUE;
}

int CAlignEditor::EditAlignment(AlignmentQV* alignment, CRoadEditorOwner* owner) {
    alignment_ = alignment;
    owner_ = owner;
    selected_ = nullptr;
    selectedRow_ = -1;
    if (!alignment_) return 0;
    SetTitle(CString(CLoadStr(kTitlePrefix, L"Alignment: ")) + alignment_->getName());
    live_ = alignment_->GetCoordGeoms().GetFirst();
    const ObjectCollection& list = live_->GeomList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* element = dynamic_cast<const CoordGeomType*>(list.GetAt(i));
        if (element && isCopiedKind(element)) continue;
        CPrompt box(GetTitle(), this, 4);
        box.ShowSingleChoice(
            CLoadStr(kUnknownKind, L"This alignment holds elements that cannot be edited here."));
        alignment_ = nullptr;
        live_ = nullptr;
        closeEditor();
        return 0;
    }
    backup_ = std::make_unique<CoordGeomQV>(live_->getParent());
    static_cast<CoordGeomQV&>(*backup_).CopyFrom(*live_);
    // The copies draw nothing of their own: their segments are made when they come back.
    for (int i = 0; i < backup_->GeomList().GetCount(); ++i)
        if (Object* copy = backup_->GeomList().GetAt(i)) copy->setNDCkey(0);
    equationBackup_ = std::make_unique<StaEquationCollection>(alignment_);
    *equationBackup_ = *alignment_->staequation();
    FillElementList();
    updateButtons();
    drawPreview(1);
    for (int i = 0; i < list.GetCount(); ++i)
        if (Object* element = list.GetAt(i); element && element->getNDCkey())
            plg::FlushContents(plg::ShowSegmentPath(element->getNDCkey()), "geometry");
    CAlignmentDisplayServices::Current().UpdateMap();
    return 1;
}

void CAlignEditor::FillElementList() {
    roadedit::ResetGrid(grid_,
                        {CLoadStr(kKindHeader, L"Element"), CLoadStr(kLengthHeader, L"Length"),
                         CLoadStr(kEndHeader, L"End station")},
                        0, true);
    if (alignment_) {
        for (const AlignmentQV::StationedEntry& entry : alignment_->CollectElementsByStation()) {
            const int row = grid_.InsertRow(entry.element->GetTypeStr());
            grid_.SetItemImage(row, 0, kKindImage);
            grid_.SetItemData(row, 0, LPARAM(entry.element));
            if (entry.equation) {
                auto* equation = static_cast<StaEquation*>(entry.element);
                grid_.SetItemText(
                    row, 1, CString(CLoadStr(kBackPrefix, L"Back ")) + roadedit::StationText(entry.display));
                grid_.SetItemText(row, 2,
                                  CString(CLoadStr(kAheadPrefix, L"Ahead ")) +
                                      roadedit::StationText(equation->getStaAhead()));
                continue;
            }
            CString length;
            const double value = entry.element->getLength();
            if (roadedit::IsDefined(value)) length.Format(L"%.4f", value);
            grid_.SetItemText(row, 1, length);
            grid_.SetItemText(row, 2, roadedit::StationText(entry.display));
        }
    }
    grid_.SetRowColors(kEvenRows, kOddRows);
    selectedRow_ = -1;
    for (int row = 1; row < grid_.GetRowCount(); ++row) {
        if (selected_ && grid_.GetItemData(row, 0) == LPARAM(selected_)) {
            grid_.SetSelectedRange(row, 0, row, 2);
            selectedRow_ = row - 1;
        }
    }
    SetLayoutPending();
    grid_.Refresh();
}

void CAlignEditor::InsertElement(CoordGeomType* element) {
    ObjectCollection& list = live_->GeomList();
    int index = -1;
    for (int i = 0; i < list.GetCount(); ++i)
        if (selected_ && list.GetAt(i) == selected_) index = i;
    CoordGeomType* predecessor = nullptr;
    if (index >= 0 && index + 1 < list.GetCount()) {
        list.InsertAt(index + 1, element);
        predecessor = selected_;
    } else {
        if (list.GetCount() > 0) predecessor = dynamic_cast<CoordGeomType*>(list.GetAt(list.GetCount() - 1));
        list.AddTail(element);
    }
    alignment_->ChainElement(element, predecessor);
}

template <class Element> Element* CAlignEditor::addElement() {
    auto* element = new Element(live_);
    if constexpr (requires { element->Init(); }) element->Init();
    InsertElement(element);
    selected_ = element;
    return element;
}

void CAlignEditor::OnAddLine() {
    editElement(addElement<LineQV>());
}

void CAlignEditor::OnAddCurve() {
    editElement(addElement<CurveQV>());
}

void CAlignEditor::OnAddSpiral() {
    editElement(addElement<SpiralQV>());
}

void CAlignEditor::OnAddChain() {
    editElement(addElement<ChainQV>());
}

void CAlignEditor::OnAddSpiralCurveSpiral() {
    SpiralQV* first = addElement<SpiralQV>();
    CurveQV* curve = addElement<CurveQV>();
    SpiralQV* second = addElement<SpiralQV>();
    afterChange();
    CloseModeless();
    CSCSEditor* editor = GetSCSEditor();
    editor->ShowModeless(1);
    editor->SetElements(first, curve, second, alignment_, this);
}

void CAlignEditor::OnAddStationEquation() {
    double internal = 0.0;
    auto* equation = dynamic_cast<StaEquation*>(selected_);
    if (equation)
        internal = equation->getStaInternal();
    else if (selected_)
        internal = alignment_->GetInternalStartSta_Element(selected_);
    editStationEquation(nullptr, internal);
}

void CAlignEditor::editStationEquation(StaEquation* equation, double internalStation) {
    StaEquationCollection* equations = alignment_->staequation();
    StaEquation values(equations);
    if (CRoadEditorServices::Current().EditStationEquation(*alignment_, equation, internalStation, values) !=
        1)
        return;
    if (equation) {
        *equation = values;
    } else {
        auto* added = new StaEquation(values);
        if (!equations->AddStaEquation(added)) delete added;
    }
    afterChange();
}

void CAlignEditor::OnEdit() {
    if (!selected_) return;
    if (auto* equation = dynamic_cast<StaEquation*>(selected_))
        return editStationEquation(equation, equation->getStaInternal());
    editElement(selected_);
}

void CAlignEditor::editElement(CoordGeomType* element) {
    CloseModeless();
    int opened = 0;
    if (auto* chain = dynamic_cast<ChainQV*>(element)) {
        CChainEditor* editor = GetChainEditor();
        editor->ShowModeless(1);
        editor->SetChain(chain, alignment_, this);
        opened = 1;
    } else if (auto* curve = dynamic_cast<CurveQV*>(element)) {
        CCurveEditor* editor = GetCurveEditor();
        editor->ShowModeless(1);
        opened = editor->Edit(curve, this);
    } else if (auto* spiral = dynamic_cast<SpiralQV*>(element)) {
        CSpiralEditor* editor = GetSpiralEditor();
        editor->ShowModeless(1);
        editor->SetSpiral(spiral, alignment_, this);
        opened = 1;
    } else if (auto* line = dynamic_cast<LineQV*>(element)) {
        CLineEditor* editor = GetLineEditor();
        editor->ShowModeless(1);
        editor->SetLine(line, alignment_, this);
        opened = 1;
    }
    if (opened) return;
    // Without its editor the element stays as inserted and the list shows it.
    ShowModeless(1);
    afterChange();
}

void CAlignEditor::OnDelete() {
    if (!selected_) return;
    CPrompt box(CLoadStr(kDeleteTitle, L"Delete"), this, 4);
    CString question;
    question.Format(CLoadStr(kDeleteQuestion, L"Delete element %d?").GetString(), selectedRow_ + 1);
    if (box.AskYesNo(question) != 1) return;
    DeleteElement(selected_);
    selected_ = nullptr;
    afterChange();
    Invalidate();
}

void CAlignEditor::DeleteElement(CoordGeomType* element) {
    if (auto* equation = dynamic_cast<StaEquation*>(element)) {
        alignment_->staequation()->DeleteStaEquation(equation);
        return;
    }
    ObjectCollection& list = live_->GeomList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i) != element) continue;
        auto* predecessor = i > 0 ? dynamic_cast<CoordGeomType*>(list.GetAt(i - 1)) : nullptr;
        list.ReleaseAt(i);
        if (element->getNDCkey()) plg::DeleteByKey(element->getNDCkey());
        if (selected_ == element) selected_ = nullptr;
        delete element;
        alignment_->RechainElements(predecessor);
        return;
    }
}

void CAlignEditor::OnElementEdited(CoordGeomType* element, double rotation) {
    alignment_->UpdateFollowingElements(element, rotation,
                                        CRoadEditorServices::Current().DynamicHorizontal());
    selected_ = element;
    if (element && isDegenerate(element)) {
        selected_ = nullptr;
        DeleteElement(element);
    }
    afterChange();
    if (alignment_->getNDCkey())
        plg::FlushContents(plg::ShowSegmentPath(alignment_->getNDCkey()), "geometry");
}

void CAlignEditor::afterChange() {
    FillElementList();
    updateButtons();
    drawPreview(1);
}

void CAlignEditor::updateButtons() {
    if (!GetSafeHwnd()) return;
    const BOOL selected = selected_ ? TRUE : FALSE;
    if (CWnd* edit = GetDlgItem(kEditButton)) edit->EnableWindow(selected);
    if (CWnd* remove = GetDlgItem(kDeleteButton)) remove->EnableWindow(selected);
    if (CWnd* add = GetDlgItem(kAddButton)) add->EnableWindow(TRUE);
    if (CWnd* toggle = GetDlgItem(kMapToggle))
        toggle->SetWindowText(mapShown_ ? CLoadStr(kHideMap, L"List") : CLoadStr(kShowMap, L"Map"));
}

void CAlignEditor::OnGridClick(int row, int col) {
    selectedRow_ = -1;
    if (row > 0) {
        selected_ = reinterpret_cast<CoordGeomType*>(grid_.GetItemData(row, 0));
        selectedRow_ = row - 1;
    }
    updateButtons();
    drawPreview(0);
}

void CAlignEditor::OnGridDblClick(int row, int col) {
    selectedRow_ = -1;
    if (row <= 0 || col != 0) return;
    selected_ = reinterpret_cast<CoordGeomType*>(grid_.GetItemData(row, 0));
    selectedRow_ = row - 1;
    if (selected_) OnEdit();
}

void CAlignEditor::drawPreview(int fromScratch) {
    if (!alignment_) return;
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    if (fromScratch) {
        display.OpenCurrentLayer(0);
        alignment_->CreateElementSegments();
        alignment_->DrawStationMarks(1);
        if (display.CurrentAlignment() == alignment_ &&
            (display.ElementStationLabels() || display.StationMarkInterval()))
            alignment_->DrawStationMarks(0);
        display.CloseCurrentLayer();
    }
    {
        roadedit::AlignmentLayer selected(true);
        if (selected.IsOpen()) {
            plg::FlushContents(".", "geometry");
            plg::SetLineWeight(2.0f);
            plg::SetColorByIndex("geometry", roadedit::kSelectedColour);
            if (selected_ && !dynamic_cast<StaEquation*>(selected_)) drawElement(selected_);
        }
    }
    display.UpdateMap();
}

void CAlignEditor::OnToggleMap() {
    mapShown_ = !mapShown_;
    if (mapShown_ && preview_.GetWindowKey() && firstShowing) {
        firstShowing = 0;
        roadedit::ShowMapIn(preview_);
    }
    SetLayoutPending();
    Invalidate();
    preview_.Redraw();
    updateButtons();
}

void CAlignEditor::OnViewInMap() {
    if (!preview_.GetWindowKey()) return;
    CloseModeless();
    CRoadEditorServices::Current().StartWorkerTool(this);
}

void CAlignEditor::OnOK() {
    result_ = 1;
    closeEditor();
}

void CAlignEditor::OnCancel() {
    if (live_ && backup_) {
        // Nothing may point at the elements that are about to be freed.
        selected_ = nullptr;
        selectedRow_ = -1;
        closeElementEditors();
        const ObjectCollection& list = live_->GeomList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (Object* element = list.GetAt(i); element && element->getNDCkey())
                plg::DeleteByKey(element->getNDCkey());
        static_cast<CoordGeomQV&>(*live_).CopyFrom(*backup_);
    }
    if (alignment_ && equationBackup_) *alignment_->staequation() = *equationBackup_;
    result_ = 0;
    closeEditor();
}

void CAlignEditor::closeElementEditors() {
    if (curveEditor_ && curveEditor_->IsEditing()) curveEditor_->OnCancel();
    if (chainEditor_ && chainEditor_->IsEditing()) chainEditor_->Abandon();
}

void CAlignEditor::closeEditor() {
    backup_.reset();
    equationBackup_.reset();
    if (alignment_) {
        CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
        display.OpenCurrentLayer(0);
        display.CloseCurrentLayer();
        alignment_->UpdateDisplay();
        roadedit::AlignmentLayer selected(true);
        if (selected.IsOpen()) plg::FlushContents(".", "everything");
    }
    CloseModeless();
    if (!owner_) return;
    owner_->ShowOwner();
    owner_->Refresh(alignment_, result_);
}

CCurveEditor* CAlignEditor::GetCurveEditor() {
    if (!curveEditor_) curveEditor_ = std::make_unique<CCurveEditor>();
    return curveEditor_.get();
}

CChainEditor* CAlignEditor::GetChainEditor() {
    if (!chainEditor_) chainEditor_ = std::make_unique<CChainEditor>();
    return chainEditor_.get();
}

CSpiralEditor* CAlignEditor::GetSpiralEditor() {
    if (!spiralEditor_) spiralEditor_ = std::make_unique<CSpiralEditor>();
    return spiralEditor_.get();
}

CSCSEditor* CAlignEditor::GetSCSEditor() {
    if (!scsEditor_) scsEditor_ = std::make_unique<CSCSEditor>();
    return scsEditor_.get();
}

CLineEditor* CAlignEditor::GetLineEditor() {
    if (!lineEditor_) lineEditor_ = std::make_unique<CLineEditor>();
    return lineEditor_.get();
}

void CAlignEditor::OnLayout(const CRect& body) {
    const int h = CXGDialog::GetButtonHeight();
    const int W = body.Width();
    const int w = W / 4 - 4;
    const int l = body.left, t = body.top, r = body.right, b = body.bottom;
    const int gridHeight = mapShown_ ? body.Height() - 3 * (h + 2) : body.Height() - (h + 2);
    grid_.MoveWindow(l + 1, t + 1, W - 2, std::max(gridHeight, 0));
    grid_.ExpandColumnsToFit();
    const int gridBottom = t + 1 + std::max(gridHeight, 0);
    CWnd* add = GetDlgItem(kAddButton);
    CWnd* remove = GetDlgItem(kDeleteButton);
    CWnd* edit = GetDlgItem(kEditButton);
    CWnd* stacked[] = {add, remove, edit};
    if (mapShown_) {
        if (preview_.GetSafeHwnd()) {
            preview_.ShowWindow(SW_SHOW);
            preview_.MoveWindow(l + 2, gridBottom + 1, W - w - 4, std::max(b - 1 - (gridBottom + 1), 0));
        }
        for (int i = 0; i < 3; ++i)
            if (stacked[i]) stacked[i]->MoveWindow(r - w - 1, gridBottom + 1 + i * (h + 1), w, h);
    } else {
        if (preview_.GetSafeHwnd()) preview_.ShowWindow(SW_HIDE);
        for (int i = 0; i < 3; ++i)
            if (stacked[i]) stacked[i]->MoveWindow(l + 1 + i * (w + 1), b - h - 2, w, h);
    }
    CWnd* footer[] = {GetFooterButton(IDOK), GetDlgItem(kMapToggle), GetDlgItem(kViewInMap)};
    for (int i = 0; i < 3; ++i)
        if (footer[i]) footer[i]->MoveWindow(l + 1 + i * (w + 1), b - 1, w, h);
    if (CWnd* cancel = GetFooterButton(IDCANCEL)) {
        const int x = l + 1 + 3 * (w + 1);
        cancel->MoveWindow(x, b - 1, std::max(r - 1 - x, 0), h);
    }
}
