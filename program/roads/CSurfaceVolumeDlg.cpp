/*
 * Runs a volume calculation through the surface library and drives the trip to the map and back
 * that defines its area. Refresh fills the base list, UpdateControls derives the second list and
 * the enabled fields from it, and OnOK builds the chosen surfaces into the library before report
 * turns the figures into text. OnDefineArea closes the dialog and starts the map tool, whose picks
 * are stored in the single dialog object; the tool bar's OnDone then shows that dialog again.
 * Corners, elevation and the area switch are therefore kept in members, not in the window.
 */
#include "program/roads/CSurfaceVolumeDlg.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/CDataExchange.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/roads/SurfaceUnits.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cstring>

namespace {

enum Text : UINT {
    kTitle = 26645,
    kOkCaption = 26646,
    kTooFewCorners = 26647,
    kBaseFormat = 26648,
    kSecondFormat = 26649,
    kElevationFormat = 26650,
    kCutFormat = 26651,
    kFillFormat = 26652,
    kNetFormat = 26653,
    kLengthFormat = 26654,
    kAreaFormat = 26655,
    kVolumeFailed = 32117,
    kAlternativeCaption = 26296,
    kDoneCaption = 15078,
    kSegmentTitle = 15079,
    kSegmentRefused = 15080,
};

constexpr const wchar_t* kHelpPage = L"Volume_Calculation.htm";
constexpr int kButtonLayoutTwo = 3;
constexpr int kPickCode = 2382;
constexpr int kToolFigure = 3;
constexpr int kDashed = 1;
constexpr int kSolidDouble = 8;
constexpr int kOutlineColour = 1;
constexpr std::size_t kNameBuffer = 260;

// The value goes to Format as a variable argument, so its type must match the placeholder in the
// string resource; callers pass GetString() and not a CString.
template <class T> CString formatted(UINT id, T value) {
    CString text;
    text.Format(CLoadStr(id).GetString(), value);
    return text;
}

NDCModel* mapModel() {
    return CMapServices::Current().GetMapModel();
}

// The surface's library name as the library's callers hold it: at most 259 bytes and a zero.
std::string boundedName(SurfaceQV& surface) {
    const char* name = surface.getNameChar();
    return std::string(name, strnlen(name, kNameBuffer - 1));
}

} // namespace

CSurfaceVolumeDlg::CSurfaceVolumeDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kToSurface, [this] { UpdateControls(); });
    MapCommand(kToElevation, [this] { UpdateControls(); });
    MapCommand(kUseArea, [this] { OnUseArea(); });
    MapCommand(kAreaButton, [this] { OnDefineArea(); });
    // A new base changes which surfaces the second list may offer.
    MapControl(CBN_SELCHANGE, kBaseList, [this] { UpdateControls(); });
    MapControl(EN_KILLFOCUS, kElevation, [this] { OnElevationKillFocus(); });
}

CSurfaceVolumeDlg::~CSurfaceVolumeDlg() = default;

CSurfaceVolumeDlg& CSurfaceVolumeDlg::Get() {
    static CSurfaceVolumeDlg dialog;
    return dialog;
}

BOOL CSurfaceVolumeDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kButtonLayoutTwo);
    SetOkButton(CLoadStr(kOkCaption));
    SetCancelButton(CLoadStr(kAlternativeCaption), 0, 0);
    CXGDialog::OnInitDialog();
    areaButton_ = std::make_unique<CBtn>();
    areaButton_->Initialize(this, kAreaButton, 0, CString(), 0, 0, 1);
    areaButton_->SetWindowText(kAreaCaption);
    elevationEdit_.SubclassDlgItem(kElevation, this);
    elevationEdit_.Init(CEditEx::kKeypad, nullptr);
    CheckRadioButton(kToSurface, kToElevation, kToElevation);
    UpdateData(FALSE);
    return TRUE;
}

void CSurfaceVolumeDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kSecondList, secondList_);
    DDX_Control(dx, kBaseList, baseList_);
    DDX_Text(dx, kElevation, elevationText_);
    DDX_Check(dx, kUseArea, useArea_);
}

// Needs the window, so it must follow ShowModeless. With no surface OK is disabled, with one only
// the elevation plane can be chosen, and from two on a second surface is offered.
void CSurfaceVolumeDlg::Refresh() {
    if (!GetSafeHwnd()) return;
    CSurfaceMgrDlg::Get().FillSurfaceCombo(baseList_);
    const int count = baseList_.GetCount();
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(count > 0);
    if (CWnd* toSurface = GetDlgItem(kToSurface)) toSurface->EnableWindow(count > 1);
    if (count <= 1) CheckRadioButton(kToSurface, kToElevation, kToElevation);
    UpdateControls();
}

// Null stands for a list without a window as well as for no selection, so callers test only the
// result.
SurfaceQV* CSurfaceVolumeDlg::selectedSurface(const CComboBox& list) const {
    const int at = list.GetSafeHwnd() ? list.GetCurSel() : -1;
    return at < 0 ? nullptr : reinterpret_cast<SurfaceQV*>(list.GetItemData(at));
}

// Ends by writing the members to the controls, which overwrites what was typed or ticked. A
// handler that reacts to such input must call UpdateData(TRUE) first, as OnUseArea does.
void CSurfaceVolumeDlg::UpdateControls() {
    if (!GetSafeHwnd()) return;
    CSurfaceMgrDlg::Get().FillSurfaceCombo(secondList_);
    // The base is taken out so that a surface is not compared with itself: with A, B and C built
    // and B as base, the second list offers A and C. If that leaves nothing selected, the first
    // remaining entry is chosen.
    if (const SurfaceQV* base = selectedSurface(baseList_)) {
        for (int i = 0; i < secondList_.GetCount(); ++i)
            if (reinterpret_cast<SurfaceQV*>(secondList_.GetItemData(i)) == base) {
                secondList_.DeleteString(UINT(i));
                break;
            }
        if (secondList_.GetCurSel() < 0 && secondList_.GetCount() > 0) secondList_.SetCurSel(0);
    }
    elevationText_ = surfaceunits::Length(elevation_);
    const bool toSurface = GetCheckedRadioButton(kToSurface, kToElevation) == int(kToSurface);
    secondList_.EnableWindow(toSurface);
    elevationEdit_.EnableWindow(!toSurface);
    if (areaButton_) areaButton_->EnableWindow(useArea_ != 0);
    DrawArea(useArea_ == 0 ? 1 : 0);
    UpdateData(FALSE);
}

void CSurfaceVolumeDlg::OnUseArea() {
    UpdateData(TRUE);
    UpdateControls();
}

void CSurfaceVolumeDlg::OnElevationKillFocus() {
    UpdateData(TRUE);
    // The present elevation is passed along with the text, and UpdateControls then rewrites the
    // field from the number that results.
    elevation_ = surfaceunits::ParseLength(elevationText_, elevation_);
    UpdateControls();
}

void CSurfaceVolumeDlg::OnDefineArea() {
    if (SurfaceQV* base = selectedSurface(baseList_))
        CSurfaceMgrServices::Current().SetCurrentSurface(CString::FromUtf8(base->getNameChar()));
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateSurfaceTool(1);
    CloseModeless();
}

// The position is kept in the dialog, so only one walk can run at a time. With three corners, a
// call with 1 gives the first, two calls with 0 give the others, and the next gives null. The
// pointer lasts only until the area is changed.
const Pnt* CSurfaceVolumeDlg::GetAreaVertex(int first) {
    if (first) walk_ = 0;
    return walk_ < area_.size() ? &area_[walk_++] : nullptr;
}

void CSurfaceVolumeDlg::DrawArea(int hide) {
    NDCModel* model = mapModel();
    if (!model) return;
    // Old lines go first, so repeated calls do not pile up outlines, and hiding is just this
    // clearing plus the redraw.
    model->ClearConstructionLines(0);
    if (!hide && area_.size() > 1) {
        for (std::size_t i = 0; i + 1 < area_.size(); ++i)
            model->DrawConstructionLine(&area_[i], &area_[i + 1], kOutlineColour, kDashed, 0);
        // The closing side has its own style: four corners give three dashed lines and this one
        // from the last corner back to the first.
        model->DrawConstructionLine(&area_.back(), &area_.front(), kOutlineColour, kSolidDouble, 0);
    }
    CMapServices::Current().Redraw();
}

// Replaces the former area, and a null chain leaves it empty. The pick may be any node of the
// figure, so the walk first goes back to the head to keep the corners in figure order. A node of
// another type brings up a message and is left out, while the rest are still taken.
void CSurfaceVolumeDlg::TakePickedChain(const SegmentPnt* picked) {
    ResetArea();
    const SegmentPnt* node = picked;
    while (node && node->prev)
        node = node->prev;
    for (; node; node = node->next) {
        if (node->nodeType == 0 || node->nodeType == 6) {
            AddAreaVertex(node->pnt);
            continue;
        }
        CPrompt prompt{CString(CLoadStr(kSegmentTitle))};
        prompt.ShowMessage(CLoadStr(kSegmentRefused));
    }
    DrawArea(0);
}

void CSurfaceVolumeDlg::OnOK() {
    SurfaceQV* base = selectedSurface(baseList_);
    if (!base) return;
    const bool toSurface = GetCheckedRadioButton(kToSurface, kToElevation) == int(kToSurface);
    // Without a second surface its name stays empty, and the elevation passed beside it gives the
    // plane.
    SurfaceQV* second = toSurface ? selectedSurface(secondList_) : nullptr;
    const std::string firstName = boundedName(*base);
    const std::string secondName = second ? boundedName(*second) : std::string();
    // The library fills these in the order report reads them: cut, fill, net, outline length, plan
    // area.
    double results[5] = {};
    // A refusal names the surface as the user knows it: the base, or a surface that would not build.
    auto refusedFor = [&](const SurfaceQV& surface) {
        CPrompt prompt(CLoadStr(kTitle), this);
        prompt.ShowMessage(CString(CLoadStr(kVolumeFailed)) + surface.getName());
    };
    auto refused = [&] { refusedFor(*base); };
    // The library holds only the surface last chosen in the manager; both must be in it.
    if (!base->BuildIntoLibrary(this)) return refused();
    if (second && !second->BuildIntoLibrary(this)) return refusedFor(*second);
    if (useArea_) {
        // Fewer than three corners enclose nothing; the dialog stays open so that an area can be
        // picked.
        if (area_.size() < 3) {
            CPrompt prompt(GetTitle(), this);
            prompt.ShowMessage(CLoadStr(kTooFewCorners));
            return;
        }
        // The library collects the area between start and end: the vertex list is emptied before
        // the corners are added, so none remain from an earlier run, and only the end call yields
        // the results.
        vfVolAreaStart(firstName.c_str(), secondName.c_str(), elevation_);
        vfVolAreaResetVertexList();
        for (const Pnt& corner : area_)
            vfVolAreaAddVertex(corner.north, corner.east, corner.elev);
        if (!vfVolAreaEnd(results)) return refused();
    } else if (!vfVolSurface(firstName.c_str(), secondName.c_str(), elevation_, results)) {
        return refused();
    }
    report(*base, second, results);
}

void CSurfaceVolumeDlg::report(const SurfaceQV& base, const SurfaceQV* second, const double results[5]) {
    CString text = formatted(kBaseFormat, base.getName().GetString());
    text += second ? formatted(kSecondFormat, second->getName().GetString())
                   : formatted(kElevationFormat, surfaceunits::Length(elevation_).GetString());
    text += formatted(kCutFormat, surfaceunits::Volume(results[0]).GetString());
    text += formatted(kFillFormat, surfaceunits::Volume(results[1]).GetString());
    text += formatted(kNetFormat, surfaceunits::Volume(results[2]).GetString());
    text += formatted(kLengthFormat, surfaceunits::Length(results[3]).GetString());
    text += formatted(kAreaFormat, surfaceunits::Area(results[4]).GetString());
    CTextDlg viewer(this);
    viewer.SetHelpPage(kHelpPage);
    viewer.Run(GetTitle(), text, 0, CString());
    // The history receives the same text as the viewer, under the dialog's title.
    CSurfaceMgrServices::Current().AppendCogoHistory(GetTitle() + L"\r\n" + text);
}

// This button leads back to the surface manager. Only the drawn outline is removed; the corners
// stay in the dialog for its next showing.
void CSurfaceVolumeDlg::OnCancel() {
    CloseModeless();
    if (SurfaceQV* base = selectedSurface(baseList_))
        CSurfaceMgrServices::Current().SetCurrentSurface(CString::FromUtf8(base->getNameChar()));
    CSurfaceMgrDlg::Get().ShowModeless(1);
    if (NDCModel* model = mapModel()) model->ClearConstructionLines(0);
    CMapServices::Current().Redraw();
}

CSurfaceToolbar::CSurfaceToolbar() {
    MapCommand(kDoneButton, [this] { OnDone(); });
}

CSurfaceToolbar::~CSurfaceToolbar() = default;

// Runs each time the tool is started, but the button and fonts are set up only once, with done_ as
// the mark. Setting active_ is what lets CanLayout answer true.
void CSurfaceToolbar::Activate() {
    if (!done_) {
        done_ = std::make_unique<CBtn>();
        done_->Initialize(this, kDoneButton, 0, CString(), 0, 0, 1);
        done_->SetWindowText(CLoadStr(kDoneCaption).GetString());
        CQVBaseApp* app = CQVBaseApp::Current();
        if (app && app->IsHD()) {
            done_->SetFont(&m_font);
            if (CWnd* text = GetDlgItem(kText)) text->SetFont(&m_font);
        }
        SetInitialized(1);
    }
    SetLayoutNeeded(1);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(kToolFigure, this);
    active_ = true;
    Invalidate();
}

void CSurfaceToolbar::OnDone() {
    active_ = false;
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->ClearToolState();
        frame->ActivateSurfaceTool(0);
    }
    CSurfaceVolumeDlg& volumes = CSurfaceVolumeDlg::Get();
    // The window has to be there before Refresh, which otherwise returns at once.
    volumes.ShowModeless(1);
    volumes.Refresh();
}

void CSurfaceToolbar::InputCallback(int code, void* data, long, unsigned int) {
    // The code is what tells that data points to a SegmentPnt, so it is tested before the cast.
    // Each further pick replaces the area.
    if (code != kPickCode || !data) return;
    CSurfaceVolumeDlg::Get().TakePickedChain(static_cast<const SegmentPnt*>(data));
}

// At a scale of 1 and a client 480 wide and 40 high, width is capped at 400 and textRight is 337.
// The text then runs from 10 to 337 and the button from there to 399, both 38 high.
void CSurfaceToolbar::Layout(const CRect& client) {
    const int width = std::min(client.Width(), Scaled(400));
    const int textRight = width - Scaled(60) - Scaled(3);
    MoveControl(kText, Scaled(10), Scaled(1), textRight - Scaled(10), client.Height() - Scaled(2));
    MoveControl(kDoneButton, textRight, Scaled(1), width - Scaled(1) - textRight,
                client.Height() - Scaled(2));
}
