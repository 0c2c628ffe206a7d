#include "program/map/CSelectLineToolbar.h"

#include "platform/framework/WaitCursor.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CMapBarServices.h"
#include "program/points/CFigures.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

constexpr int kModeSelectLine = 11;
constexpr int kToolPoint = 2;
constexpr int kToolFigure = 3;
constexpr int kToolAlignment = 10;
constexpr short kSmoothFigure = 6;
constexpr UINT kPointFieldModes = CEditEx::kKeypad | CEditEx::kStorePoint | CEditEx::kBrowsePoint;
// Texts.
constexpr UINT kTextKinds[] = {32051, 32084, 32052, 32053};
constexpr int kKinds[] = {CSelectLineToolbar::kFigure, CSelectLineToolbar::kAlignmentKind,
                          CSelectLineToolbar::kSegment, CSelectLineToolbar::kPoints};
constexpr UINT kTextSubKinds[] = {32054, 32055, 32056, 32057};
constexpr UINT kPromptFigure = 32071;
constexpr UINT kPromptSegment = 32072;
constexpr UINT kPromptAlignment = 32085;
constexpr UINT kPromptPoints[] = {32077, 32078, 32079};
constexpr UINT kCaptionThirdPoint = 32073;
constexpr UINT kCaptionCentre = 32074;
constexpr UINT kTitleFigure = 32059;
constexpr UINT kTitleSegment = 32065;
constexpr UINT kTitleAlignment = 32086;
constexpr UINT kFormatType = 32061;
constexpr UINT kTypeFigure = 32058;
constexpr UINT kTypeSmooth = 32060;
constexpr UINT kFormatStart = 32062;
constexpr UINT kFormatEnd = 32063;
constexpr UINT kFormatLength = 32064;
constexpr UINT kRefusedSmoothNode = 32080;
constexpr UINT kRefusedSmoothFigure = 32082;
// Buttons.
constexpr UINT kIconAccept = 559;
constexpr UINT kIconAcceptDisabled = 3219;
constexpr UINT kIconCancel = 593;
constexpr int kSmallIcon = 16;
// Preview styles.
constexpr int kLineColour = 1;
constexpr int kRadiusColour = 5;
constexpr const char* kPattern = "----";

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

NDCView* mapView() {
    return app() ? app()->GetNDCView() : nullptr;
}

NDCModel* mapModel() {
    NDCView* view = mapView();
    return view ? view->GetNDCModel() : nullptr;
}

CSurveyUtility& utility() {
    return CMapBarServices::Current().Utility();
}

bool hasSmoothNode(const FigInfo* figure) {
    for (const SegmentPnt* n = figure ? figure->firstNode : nullptr; n; n = n->next)
        if (n->nodeType == SegmentPnt::kSmooth) return true;
    return false;
}

const SegmentPnt* lastNode(const FigInfo* figure) {
    const SegmentPnt* n = figure ? figure->firstNode : nullptr;
    while (n && n->next)
        n = n->next;
    return n;
}

CString nameOf(const Object* alignment) {
    const auto* named = dynamic_cast<const Alignment*>(alignment);
    return named ? named->getName() : CString();
}

CString idOf(const SegmentPnt* node) {
    return node ? node->pnt.idTxt : CString();
}

CString formatted(UINT format, const CString& value) {
    CString text;
    text.Format(CLoadStr(format).GetString(), value.GetString());
    return text;
}

Pnt pntOf(const CgPoint* point) {
    Pnt p;
    point->getPnt(p);
    return p;
}

// The number of nodes after the start that a segment of the type spans.
int segmentSpan(int type) {
    return type >= 1 && type <= 3 ? 2 : 1;
}

} // namespace

void CSelectLineToolbar::FigureDeleter::operator()(FigInfo* figure) const {
    SegmentPnt* n = figure->firstNode;
    while (n) {
        SegmentPnt* next = n->next;
        delete n;
        n = next;
    }
    delete figure;
}

CSelectLineToolbar::CSelectLineToolbar() {
    mapMessages();
}

CSelectLineToolbar::~CSelectLineToolbar() = default;

void CSelectLineToolbar::mapMessages() {
    MapControl(CBN_SELCHANGE, kKind, [this] { applyKind(); });
    MapControl(CBN_SELCHANGE, kSubKind, [this] { applySubKind(); });
    MapControl(CBN_SELCHANGE, kAlignment, [this] { chooseAlignment(); });
    for (UINT id : {kKind, kSubKind})
        MapControl(CBN_SETFOCUS, id, [this] {
            if (kind_ == kPoints) clearPick();
        });
    const UINT ids[] = {kFirst, kSecond, kThird};
    for (int i = 0; i < 3; ++i) {
        MapControl(EN_SETFOCUS, ids[i], [this, i] { armPick(i); });
        MapControl(EN_KILLFOCUS, ids[i], [this, i] { resolveField(i); });
    }
    MapCommand(kAccept, [this] { accept(); });
    MapCommand(kCancel, [this] { cancel(); });
    MapCommand(kReverse, [this] { reverse(); });
    // Enabling and disabling keeps the focus where it was.
    MapUpdateCommandUI(kAccept, [this](CCmdUI* ui) {
        HWND focus = ::GetFocus();
        ui->Enable(previewDrawn_ ? TRUE : FALSE);
        if (::IsWindow(focus) && ::GetFocus() != focus) ::SetFocus(focus);
    });
    MapUpdateCommandUI(kCancel, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kReverse, [this](CCmdUI* ui) {
        HWND focus = ::GetFocus();
        ui->Enable(previewDrawn_ && reverseAllowed_ ? TRUE : FALSE);
        if (::IsWindow(focus) && ::GetFocus() != focus) ::SetFocus(focus);
    });
}

void CSelectLineToolbar::setUpControls() {
    buttons_[0].Initialize(this, kAccept, kIconAccept, CString(), 0, kSmallIcon, 1);
    buttons_[0].SetDisabledIcon(kIconAcceptDisabled);
    buttons_[1].Initialize(this, kCancel, kIconCancel, CString(), 0, kSmallIcon, 1);
    buttons_[2].Initialize(this, kReverse, 0, CString(), 0, 0, 1);
    kindList_.SubclassDlgItem(kKind, this);
    subKindList_.SubclassDlgItem(kSubKind, this);
    alignmentList_.SubclassDlgItem(kAlignment, this);
    descriptionBox_.SubclassDlgItem(kDescription, this);
    for (int i = 0; i < 4; ++i)
        kindList_.SetItemData(kindList_.AddString(CLoadStr(kTextKinds[i])), DWORD_PTR(kKinds[i]));
    kindList_.SetCurSelByData(kind_);
    for (int i = 0; i < 4; ++i)
        subKindList_.SetItemData(subKindList_.AddString(CLoadStr(kTextSubKinds[i])), DWORD_PTR(i));
    subKindList_.SetCurSelByData(subKind_);
    const UINT ids[] = {kFirst, kSecond, kThird};
    for (int i = 0; i < 3; ++i) {
        field(i).SubclassDlgItem(ids[i], this);
        field(i).Init(kPointFieldModes, this);
    }
    SetInitialized(1);
    setUp_ = true;
}

void CSelectLineToolbar::Start() {
    if (!setUp_) setUpControls();
    SetLayoutNeeded(1);
    applyKind();
    applySubKind();
    reresolvePoints();
    Invalidate();
}

void CSelectLineToolbar::setPrompt(UINT text) {
    if (NDCView* view = mapView()) view->SetPromptText(text ? CString(CLoadStr(text)) : CString(), 0);
}

void CSelectLineToolbar::clearPick() {
    setPrompt(0);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ClearToolState();
}

void CSelectLineToolbar::applyKind() {
    const int selection = kindList_.GetCurSel();
    if (selection >= 0) kind_ = int(kindList_.GetItemData(selection));
    CMainFrame* frame = CMainFrame::Instance();
    CMapBarServices& services = CMapBarServices::Current();
    if (kind_ == kFigure || kind_ == kSegment) {
        setPrompt(kind_ == kFigure ? kPromptFigure : kPromptSegment);
        if (frame) frame->SetToolState(kToolFigure, this);
        if (kind_ == kSegment || !services.IsRoadLinePick()) services.SetCurrentAlignment(nullptr);
    } else if (kind_ == kPoints) {
        clearPick();
        services.SetCurrentAlignment(nullptr);
    } else if (kind_ == kAlignmentKind) {
        setPrompt(kPromptAlignment);
        if (frame) frame->SetToolState(kToolAlignment, this);
        if (alignment_) services.SetCurrentAlignment(alignment_);
        fillAlignments();
        reverseAllowed_ = 0;
    }
    const bool figures = kind_ == kFigure || kind_ == kSegment;
    const bool points = kind_ == kPoints;
    const bool alignments = kind_ == kAlignmentKind;
    ShowControl(kDescription, figures || alignments);
    for (UINT id : {kSubKind, kFirstCaption, kSecondCaption, kThirdCaption, kFirst, kSecond, kThird})
        ShowControl(id, points);
    // The kinds of line and the alignments list their own names and take their captions' place.
    ShowControl(kSubKindCaption, false);
    ShowControl(kAlignmentCaption, false);
    ShowControl(kAlignment, alignments);
    figure_ = nullptr;
    segment_ = nullptr;
    points_.fill(nullptr);
    for (CString& text : texts_)
        text.Empty();
    suffix_.Empty();
    writeTexts();
    preview();
}

void CSelectLineToolbar::fillAlignments() {
    CMapBarServices& services = CMapBarServices::Current();
    Object* current = services.GetCurrentAlignment();
    alignmentList_.ResetContent();
    for (Object* alignment : services.CollectAlignments()) {
        const int row = alignmentList_.AddString(nameOf(alignment));
        if (alignment == current) alignmentList_.SetCurSel(row);
    }
}

void CSelectLineToolbar::applySubKind() {
    const int selection = subKindList_.GetCurSel();
    if (selection >= 0) subKind_ = int(subKindList_.GetItemData(selection));
    const bool centre = subKind_ == kArcCentreClockwise || subKind_ == kArcCentreCounterClockwise;
    SetDlgItemText(kThirdCaption, CLoadStr(centre ? kCaptionCentre : kCaptionThirdPoint));
    if (CWnd* third = GetDlgItem(kThird)) third->EnableWindow(subKind_ != kStraight);
    reresolvePoints();
}

void CSelectLineToolbar::readTexts() {
    for (int i = 0; i < 3; ++i)
        if (field(i).GetSafeHwnd()) field(i).GetWindowTextW(texts_[size_t(i)]);
}

void CSelectLineToolbar::writeTexts() {
    for (int i = 0; i < 3; ++i)
        if (field(i).GetSafeHwnd()) field(i).SetWindowText(texts_[size_t(i)]);
}

void CSelectLineToolbar::reresolvePoints() {
    CSurveyUtility& u = utility();
    for (size_t i = 0; i < 3; ++i) {
        CgPoint* point = points_[i];
        if (u.RecallPoint(texts_[i], &point, 0)) {
            points_[i] = point;
        } else {
            texts_[i].Empty();
            points_[i] = nullptr;
        }
    }
    writeTexts();
    preview();
}

void CSelectLineToolbar::armPick(int index) {
    if (GetInitialized() != 1 || (index == 2 && subKind_ == kStraight)) return;
    setPrompt(kPromptPoints[index]);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(kToolPoint, this);
    pickTarget_ = index;
}

void CSelectLineToolbar::resolveField(int index) {
    if (GetInitialized() != 1) return;
    const CString before = texts_[size_t(index)];
    readTexts();
    const CString text = texts_[size_t(index)];
    CSurveyUtility& u = utility();
    CgPoint* point = points_[size_t(index)];
    if (u.RecallPoint(text, &point, 1)) {
        points_[size_t(index)] = point;
        preview();
        // A straight line ends at its second point; the arcs go on to their third.
        const int last = subKind_ == kStraight ? 1 : 2;
        if (index < last && text != before) field(index + 1).SetFocus();
        return;
    }
    points_[size_t(index)] = nullptr;
    preview();
    if (!text.IsEmpty()) {
        field(index).SetFocus();
        field(index).SetSel(0, -1);
    }
}

void CSelectLineToolbar::InputCallback(int code, void* data, long, unsigned int) {
    if (code != kPicked) return;
    reverseAllowed_ = 1;
    if (kind_ == kFigure || kind_ == kSegment) pickFigure(static_cast<SegmentPnt*>(data));
    if (kind_ == kPoints) pickPoint(static_cast<CgPoint*>(data));
    if (kind_ == kAlignmentKind) pickAlignment(static_cast<Object*>(data));
}

void CSelectLineToolbar::pickFigure(SegmentPnt* segment) {
    FigInfo* figure = segment ? segment->owner : nullptr;
    alignment_ = nullptr;
    suffix_.Empty();
    UINT refusal = 0;
    if (hasSmoothNode(figure)) refusal = kRefusedSmoothNode;
    if (kind_ == kSegment && figure && figure->figType == kSmoothFigure) refusal = kRefusedSmoothFigure;
    if (refusal) {
        suffix_ = CLoadStr(refusal);
        figure = nullptr;
        segment = nullptr;
    }
    figure_ = figure;
    segment_ = kind_ == kSegment ? segment : nullptr;
    reresolvePoints();
}

void CSelectLineToolbar::pickPoint(CgPoint* point) {
    alignment_ = nullptr;
    if (point) field(pickTarget_).SetWindowText(point->getName());
    clearPick();
    resolveField(pickTarget_);
}

void CSelectLineToolbar::pickAlignment(Object* alignment) {
    suffix_.Empty();
    segment_ = nullptr;
    alignment_ = alignment;
    if (!alignment) {
        previewDrawn_ = 0;
        return;
    }
    int row = alignmentList_.FindStringExact(-1, nameOf(alignment));
    if (row < 0) row = alignmentList_.AddString(nameOf(alignment));
    alignmentList_.SetCurSel(row);
    CMapBarServices::Current().SetCurrentAlignment(alignment);
    reverseAllowed_ = 0;
    previewDrawn_ = 1;
    describe();
}

void CSelectLineToolbar::chooseAlignment() {
    CMapBarServices& services = CMapBarServices::Current();
    const int row = alignmentList_.GetCurSel();
    if (row < 0) {
        services.SetCurrentAlignment(nullptr);
        return;
    }
    const std::vector<Object*> alignments = services.CollectAlignments();
    if (size_t(row) >= alignments.size()) return;
    alignment_ = alignments[size_t(row)];
    services.SetCurrentAlignment(alignment_);
}

void CSelectLineToolbar::preview() {
    NDCModel* model = mapModel();
    if (model) model->ClearSketch(kSketch);
    previewDrawn_ = 0;
    CMainFrame* frame = CMainFrame::Instance();
    if (!model || !frame || frame->GetUIMode() != kModeSelectLine) return;
    const NDCModel::Key layer = model->OpenSketch(kSketch);
    CFigures* figures = CMapBarServices::Current().GetFigures();
    if (kind_ == kFigure && figure_) {
        const NDCModel::Key style = model->SetLineStyle(layer, kLineColour, kPattern, 2);
        if (figures) figures->DrawFigure(figure_, style, 1);
        previewDrawn_ = 1;
    } else if (kind_ == kSegment && segment_) {
        const NDCModel::Key style = model->SetLineStyle(layer, kLineColour, kPattern, 2);
        if (figures) figures->DrawSegment(segment_, style, 1);
        previewDrawn_ = 1;
    } else if (kind_ == kPoints && points_[0] && points_[1]) {
        const Pnt a = pntOf(points_[0]), b = pntOf(points_[1]);
        if (subKind_ == kStraight) {
            model->InsertPointLine(layer, points_[0], points_[1], kLineColour, kPattern, 2, 1);
            previewDrawn_ = 1;
        } else if (points_[2]) {
            const Pnt c = pntOf(points_[2]);
            if (subKind_ == kArcThrough) {
                model->InsertStyledArcThrough(layer, &a, &b, &c, kLineColour, kPattern, 2, 1);
            } else {
                const int direction = subKind_ == kArcCentreClockwise ? 0 : 1;
                model->InsertArc(layer, &a, &b, &c, direction, kLineColour, kPattern, 2, 1);
                model->InsertStyledLine(layer, &c, &a, kRadiusColour, kPattern, 1, 0);
                model->InsertStyledLine(layer, &c, &b, kRadiusColour, kPattern, 1, 0);
            }
            previewDrawn_ = 1;
        }
    } else if (kind_ == kAlignmentKind) {
        previewDrawn_ = 1;
    }
    if (NDCView* view = mapView()) view->UpdateDisplay(0);
    describe();
}

void CSelectLineToolbar::describe() {
    if (kind_ == kPoints) return;
    const UINT title = kind_ == kFigure ? kTitleFigure : kind_ == kSegment ? kTitleSegment : kTitleAlignment;
    CString text = CLoadStr(title);
    const bool chosen = (kind_ == kFigure && figure_) || (kind_ == kSegment && segment_);
    if (chosen && suffix_.IsEmpty()) {
        const bool smooth = figure_->figType == kSmoothFigure;
        text += L"\n" + formatted(kFormatType, CLoadStr(smooth ? kTypeSmooth : kTypeFigure));
        const SegmentPnt* start = kind_ == kFigure ? figure_->firstNode : segment_;
        const SegmentPnt* end = kind_ == kFigure ? lastNode(figure_) : segment_->next;
        if (!smooth) {
            text += L"\n" + formatted(kFormatStart, idOf(start));
            text += L"\n" + formatted(kFormatEnd, idOf(end));
        }
        const double length = kind_ == kFigure ? CFigures::GetFigureLength(figure_, 1)
                                               : CFigures::GetSegmentLength(segment_, 1);
        CSurveyUtility& u = utility();
        text += L"\n" + formatted(kFormatLength, u.FormatUnitLen(length, 0, 0, 0, -1));
    }
    if (!suffix_.IsEmpty()) text += L"\n" + suffix_;
    description_ = text;
    if (descriptionBox_.GetSafeHwnd()) descriptionBox_.SetWindowText(text);
}

void CSelectLineToolbar::buildTemporaryFigure() {
    FigInfo* figure = CFigures::NewFigInfo();
    if (!figure) return;
    temporary_.reset(figure);
    std::vector<std::pair<Pnt, int>> nodes;
    if (kind_ == kSegment) {
        const int span = segmentSpan(CFigures::GetSegmentType(segment_));
        const SegmentPnt* n = segment_;
        for (int i = 0; i <= span && n; ++i, n = n->next)
            nodes.emplace_back(n->pnt, n->nodeType);
    } else {
        const Pnt a = pntOf(points_[0]), b = pntOf(points_[1]);
        nodes.emplace_back(a, SegmentPnt::kStraight);
        if (subKind_ == kArcCentreClockwise || subKind_ == kArcCentreCounterClockwise) {
            const Pnt c = pntOf(points_[2]);
            const int major = CFigures::IsMajorArc(a, c, b, subKind_ == kArcCentreClockwise ? 0 : 1);
            nodes.emplace_back(c, major ? SegmentPnt::kArcCentreLong : SegmentPnt::kArcCentreShort);
        } else if (subKind_ == kArcThrough) {
            nodes.emplace_back(pntOf(points_[2]), SegmentPnt::kPointOnArc);
        }
        nodes.emplace_back(b, SegmentPnt::kStraight);
    }
    SegmentPnt* previous = nullptr;
    for (const auto& [point, type] : nodes) {
        SegmentPnt* node = CFigures::NewSegmentPnt(figure, point, type, previous);
        if (!node) break;
        if (!previous) figure->firstNode = node;
        node->nodeNum = short(++figure->nodeCount);
        previous = node;
    }
    figure_ = figure;
}

void CSelectLineToolbar::accept() {
    clearPick();
    if (NDCModel* model = mapModel()) model->ClearSketch(kSketch);
    if (NDCView* view = mapView()) view->UpdateDisplay(0);
    temporary_.reset();
    if (kind_ == kSegment && segment_) buildTemporaryFigure();
    if (kind_ == kPoints && points_[0] && points_[1]) buildTemporaryFigure();
    endSelection();
}

void CSelectLineToolbar::cancel() {
    figure_ = nullptr;
    clearPick();
    if (NDCModel* model = mapModel()) model->ClearSketch(kSketch);
    if (NDCView* view = mapView()) view->UpdateDisplay(0);
    endSelection();
}

void CSelectLineToolbar::endSelection() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateSelectLineTool(0, nullptr, 0);
}

void CSelectLineToolbar::reverse() {
    if (kind_ == kPoints) clearPick();
    if (!previewDrawn_) return;
    CFigures* figures = CMapBarServices::Current().GetFigures();
    if (kind_ == kFigure && figure_ && figures) {
        CWaitCursor wait;
        figures->ReverseFigure(figure_, nullptr);
    } else if (kind_ == kSegment && segment_ && figures) {
        CWaitCursor wait;
        // The segment's end node starts the same piece once the figure runs the other way.
        SegmentPnt* end = segment_;
        for (int i = segmentSpan(CFigures::GetSegmentType(segment_)); i > 0 && end->next; --i)
            end = end->next;
        figures->ReverseFigure(segment_->owner, nullptr);
        segment_ = end;
    } else if (kind_ == kPoints) {
        readTexts();
        std::swap(texts_[0], texts_[1]);
        std::swap(points_[0], points_[1]);
    }
    reresolvePoints();
}

void CSelectLineToolbar::Layout(const CRect& client) {
    const int width = std::min(int(client.Width()), Scaled(400));
    const int left = Scaled(100);
    const int bottom = client.bottom;
    MoveControl(kKindCaption, 1, Scaled(4), left, Scaled(18));
    MoveControl(kKind, 1, Scaled(23), left, Scaled(21));
    MoveControl(kReverse, 1, Scaled(45), left, Scaled(21));
    const int acceptWidth = int(0.43 * left) - 1;
    MoveControl(kAccept, 1, Scaled(67), acceptWidth, bottom - 1 - Scaled(67));
    MoveControl(kCancel, 1 + acceptWidth + 1, Scaled(67), left - 1 - acceptWidth, bottom - 1 - Scaled(67));
    const bool landscape = app() && app()->IsLandscape();
    const int secondX = 1 + left + 1 + (landscape ? Scaled(20) : 0);
    const int secondWidth = Scaled(60);
    const int row = Scaled(22);
    const UINT captions[] = {kFirstCaption, kSecondCaption, kThirdCaption};
    for (int i = 0; i < 3; ++i)
        MoveControl(captions[i], secondX, (i + 1) * row + Scaled(3), secondWidth, Scaled(18));
    MoveControl(kDescription, secondX, 1, width - 1 - secondX, bottom - 2);
    const int thirdX = secondX + secondWidth + 1;
    const int thirdWidth = width - 1 - thirdX;
    // The first row's lists span the captions' column too, so that they show their entries whole.
    MoveControl(kSubKind, secondX, 1, width - 1 - secondX, Scaled(21));
    MoveControl(kAlignment, secondX, 1, width - 1 - secondX, Scaled(21));
    const UINT fields[] = {kFirst, kSecond, kThird};
    for (int i = 0; i < 3; ++i)
        MoveControl(fields[i], thirdX, (i + 1) * row, thirdWidth, Scaled(21));
}
