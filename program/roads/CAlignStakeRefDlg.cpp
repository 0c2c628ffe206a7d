/*
 * Lets the user set station, interval, offsets and direction for staking along a reference
 * alignment, and passes the resulting design point to the stake bar. The numbers live in a
 * CAlignStakeRefLogic that SetLogic supplies; the dialog holds only their texts and the options.
 * ApplyToLogic carries the user's input into the logic, and LoadFromLogic brings the options back
 * and repaints the fields. A handler that changes a value applies the input first, lets the logic
 * work, then copies the new text before reloading. Station and offset texts that were edited but
 * not yet applied are remembered by pending flags between calls.
 */
#include "program/roads/CAlignStakeRefDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CRoadStakeServices.h"
#include "program/roads/RoadEditText.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>

namespace {

enum Text : UINT {
    kErrorTitle = 15459,
    kTitle = 16381,
    kStakeCaption = 16382,
    kForward = 16383,
    kBackward = 16384,
};

constexpr int kOkCancel = 3;

CRoadStakeServices& services() {
    return CRoadStakeServices::Current();
}

} // namespace

// The control objects exist before the window does, because DoDataExchange attaches them to the
// window's controls. The template depends on the screen's shape, and the code elsewhere allows for
// controls that one of them lacks.
CAlignStakeRefDlg::CAlignStakeRefDlg()
    : CXGDialog(roadedit::IsWideScreen() ? kTemplateWide : kTemplate, nullptr),
      direction_(std::make_unique<CComboEx>()) {
    for (auto& field : fields_)
        field = std::make_unique<CEditEx>();
    MapCommand(kPrevious, [this] { OnStep(0); });
    MapCommand(kNext, [this] { OnStep(1); });
    MapCommand(kOffsetMinus, [this] { OnOffset(0); });
    MapCommand(kOffsetPlus, [this] { OnOffset(1); });
    MapControl(BN_CLICKED, kAutoAdvance, [this] { OnOptionChanged(); });
    MapControl(BN_CLICKED, kKeyStations, [this] { OnOptionChanged(); });
    MapControl(CBN_SELCHANGE, kDirection, [this] { OnOptionChanged(); });
}

CAlignStakeRefDlg::~CAlignStakeRefDlg() = default;

// The dialog keeps the pointer without owning it, so the logic must outlive its use here. Set it
// before the window is created, as OnInitDialog takes the alignment's name for the title. It does
// not repaint an open window.
void CAlignStakeRefDlg::SetLogic(CAlignStakeRefLogic* logic) {
    logic_ = logic;
    fillTexts();
}

// The texts now equal the logic's values, so nothing is left pending. With no logic the old texts
// stay.
void CAlignStakeRefDlg::fillTexts() {
    pendingStation_ = pendingHorz_ = pendingVert_ = 0;
    if (!logic_) return;
    texts_ = {logic_->GetStationText(), logic_->GetIntervalText(), logic_->GetHorzOffsetText(),
              logic_->GetOffsetStepText(), logic_->GetVertOffsetText()};
}

int CAlignStakeRefDlg::ShowModeless(int show) {
    const int shown = CXGDialog::ShowModeless(show);
    LoadFromLogic();
    return shown;
}

BOOL CAlignStakeRefDlg::OnInitDialog() {
    CString title = CLoadStr(kTitle, L"Reference line: ");
    if (logic_ && logic_->GetAlignment()) title += logic_->GetAlignment()->getName();
    SetTitle(title);
    SetButtonLayout(kOkCancel);
    SetOkButton(CLoadStr(kStakeCaption, L"Stake"), 637, 3103);
    SetHelpPage(L"StakeRefAlign.htm");
    CXGDialog::OnInitDialog();
    // The fields get their windows during the base OnInitDialog through the data exchange, so the
    // keypad can be set up only after it.
    for (auto& field : fields_)
        if (field->GetSafeHwnd()) field->Init(CEditEx::kKeypad, this);
    if (direction_->GetSafeHwnd()) {
        // The order matters: index 0 is forward and 1 is backward, and ApplyToLogic and
        // LoadFromLogic pass this index as the direction. The entries must be in place before
        // LoadFromLogic selects one.
        direction_->ResetContent();
        direction_->AddString(CLoadStr(kForward, L"Forward"));
        direction_->AddString(CLoadStr(kBackward, L"Backward"));
    }
    SetLayoutPending();
    LoadFromLogic();
    return TRUE;
}

// Runs in both directions: UpdateData(TRUE) reads the window into the members, UpdateData(FALSE)
// writes them out. The order of kFields decides which fields_ entry belongs to which control.
void CAlignStakeRefDlg::DoDataExchange(CDataExchange* dx) {
    static constexpr UINT kFields[] = {kStation, kInterval, kHorzOffset, kOffsetStep, kVertOffset};
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (GetDlgItem(int(kFields[i]))) DDX_Control(dx, int(kFields[i]), *fields_[i]);
    if (GetDlgItem(kDirection)) DDX_Control(dx, kDirection, *direction_);
    DDX_Text(dx, kStation, texts_.station);
    DDX_Text(dx, kInterval, texts_.interval);
    DDX_Text(dx, kHorzOffset, texts_.horz);
    DDX_Text(dx, kOffsetStep, texts_.step);
    DDX_Text(dx, kVertOffset, texts_.vert);
    DDX_Check(dx, kAutoAdvance, autoAdvance_);
    DDX_Check(dx, kKeyStations, keyStations_);
    if (GetDlgItem(kDirection)) DDX_CBIndex(dx, kDirection, directionIndex_);
}

// Only the options are fetched from the logic. The fields are repainted from texts_, so typing not
// yet applied survives; a caller that changed a number must update its text first.
void CAlignStakeRefDlg::LoadFromLogic() {
    if (!logic_) return;
    autoAdvance_ = logic_->GetAutoAdvance();
    keyStations_ = logic_->GetStopAtKeyStations();
    directionIndex_ = logic_->GetBackward();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// An error pointer also tells how strict the call is. Station, horizontal and vertical offset are
// applied only if stationError is given; a bad interval or step stops the call only if its own
// pointer is given. The options are stored before any text is checked, so they hold even when 0 is
// returned.
int CAlignStakeRefDlg::ApplyToLogic(CString* stationError, CString* intervalError, CString* stepError,
                                    int* field) {
    if (field) *field = kNoField;
    if (!logic_) return 0;
    // The copy taken before the window is read is what reveals which texts the user has edited.
    const Texts kept = texts_;
    if (GetSafeHwnd() && !UpdateData(TRUE)) return 0;
    logic_->SetAutoAdvance(autoAdvance_);
    logic_->SetStopAtKeyStations(keyStations_);
    logic_->SetBackward(directionIndex_ == 1 ? 1 : 0);
    // A text edited since it was last read stays to be applied until the station group is.
    pendingStation_ |= texts_.station != kept.station;
    // For example, an offset typed before ticking an option is read by that handler, which applies
    // no offsets. The next call sees no difference in the text, and only this flag still gets it
    // applied.
    pendingHorz_ |= texts_.horz != kept.horz;
    pendingVert_ |= texts_.vert != kept.vert;
    if (stationError) {
        const struct {
            int* pending;
            const CString& text;
            int (CAlignStakeRefLogic::*set)(const CString&, CString*);
            int which;
        } group[] = {
            {&pendingStation_, texts_.station, &CAlignStakeRefLogic::SetStationFromText, kStationField},
            {&pendingHorz_, texts_.horz, &CAlignStakeRefLogic::SetHorzOffsetFromText, kHorzField},
            {&pendingVert_, texts_.vert, &CAlignStakeRefLogic::SetVertOffsetFromText, kVertField}};
        // Applied in the order station, horizontal, vertical. The first rejected text ends the
        // call with its flag and the later ones still set, so the next attempt tries them again
        // even if the text is unchanged.
        for (const auto& entry : group) {
            if (!*entry.pending) continue;
            if (!(logic_->*entry.set)(entry.text, stationError)) {
                if (field) *field = entry.which;
                return 0;
            }
            *entry.pending = 0;
        }
    }
    CString ignored;
    if (texts_.interval != kept.interval &&
        !logic_->SetIntervalFromText(texts_.interval, intervalError ? intervalError : &ignored) &&
        intervalError) {
        if (field) *field = kIntervalField;
        return 0;
    }
    if (texts_.step != kept.step &&
        !logic_->SetOffsetStepFromText(texts_.step, stepError ? stepError : &ignored) && stepError) {
        if (field) *field = kStepField;
        return 0;
    }
    return 1;
}

// Returns 0 for kNoField, and showError then shows the message without moving the focus.
UINT CAlignStakeRefDlg::fieldControl(int field) const {
    switch (field) {
    case kStationField:
        return kStation;
    case kHorzField:
        return kHorzOffset;
    case kVertField:
        return kVertOffset;
    case kIntervalField:
        return kInterval;
    case kStepField:
        return kOffsetStep;
    default:
        return 0;
    }
}

// The field is focused after the message box closes, with its whole text selected so that typing
// replaces it.
void CAlignStakeRefDlg::showError(const CString& message, int field) {
    CPrompt box(CLoadStr(kErrorTitle, L"Error"), this);
    box.ShowMessage(message);
    const UINT id = fieldControl(field);
    CWnd* control = id && GetSafeHwnd() ? GetDlgItem(int(id)) : nullptr;
    if (!control) return;
    control->SetFocus();
    control->SendMessage(EM_SETSEL, 0, -1);
    control->SendMessage(EM_SCROLLCARET);
}

// The input is checked before anything is closed, so a rejected station or offset leaves the
// dialog open at the field. A bad interval does not stop staking, since no pointer is passed for
// it.
void CAlignStakeRefDlg::OnOK() {
    if (!logic_) return;
    CString error;
    int field = kNoField;
    if (!ApplyToLogic(&error, nullptr, nullptr, &field)) {
        showError(error, field);
        return;
    }
    services().EndWorkerTool();
    services().CloseAlignmentsDlg();
    // Without a ready instrument and an orientation the dialog closes and no staking starts.
    if (services().IsInstrumentReady() != 1 || services().RequireOrientation() != 1) {
        CloseModeless();
        return;
    }
    CloseModeless();
    Pnt design;
    double station = 0.0, offset = 0.0;
    // logic_ and this are still used after CloseModeless, so the object has to outlive its window.
    // A failure here is reported with the dialog already closed.
    if (!logic_->ComputeDesignPoint(&design, &station, &offset, &error)) {
        CPrompt box(CString(), this);
        box.ShowMessage(error);
        return;
    }
    services().ActivateStakeBar(logic_->GetAlignment(), design, station, offset, logic_);
}

// Typed values are applied first, so the step starts from the station in the field and uses the
// interval shown there.
void CAlignStakeRefDlg::OnStep(int forward) {
    if (!logic_) return;
    CString stationError, intervalError;
    int field = kNoField;
    if (!ApplyToLogic(&stationError, &intervalError, nullptr, &field)) {
        showError(stationError.IsEmpty() ? intervalError : stationError, field);
        return;
    }
    if (forward)
        logic_->StepForward();
    else
        logic_->StepBackward();
    // Without this copy LoadFromLogic would write the old station back into the field.
    texts_.station = logic_->GetStationText();
    LoadFromLogic();
}

// No station pointer is passed, so an unfinished station text does not block an offset step; it
// stays pending.
void CAlignStakeRefDlg::OnOffset(int plus) {
    if (!logic_) return;
    CString stepError;
    int field = kNoField;
    if (!ApplyToLogic(nullptr, nullptr, &stepError, &field)) {
        showError(stepError, kStepField);
        return;
    }
    // The step moves the offset in the field: one typed there first is taken when it reads.
    CString ignored;
    if (pendingHorz_) logic_->SetHorzOffsetFromText(texts_.horz, &ignored);
    // Cleared even if the text could not be read: the step then goes from the logic's own offset,
    // and the resulting text replaces what was typed.
    pendingHorz_ = 0;
    if (plus)
        logic_->IncreaseOffset();
    else
        logic_->DecreaseOffset();
    texts_.horz = logic_->GetHorzOffsetText();
    LoadFromLogic();
}

// Passing no error pointers keeps half-typed numbers from raising a message when only an option
// changes. The call then fails only without a logic or when the window cannot be read.
void CAlignStakeRefDlg::OnOptionChanged() {
    int field = kNoField;
    if (ApplyToLogic(nullptr, nullptr, nullptr, &field)) LoadFromLogic();
}

void CAlignStakeRefDlg::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    // The width is capped so that fields do not stretch across a wide screen. At a scale of 1 and
    // a body 500 wide starting at 0, l is 2, r is 398 and the label column is 158.
    const int width = std::min(int(body.Width()), X(400));
    const int l = body.left + X(2), r = body.left + width - X(2);
    const int row = Y(22), gap = Y(3), button = Y(26);
    const int label = (r - l) * 2 / 5;
    auto place = [this](UINT id, int x, int y, int w, int h) {
        // Controls the template lacks are skipped, and a very narrow body gives zero sizes instead
        // of negative ones.
        if (CWnd* control = GetDlgItem(int(id))) control->MoveWindow(x, y, std::max(w, 0), std::max(h, 0));
    };
    int y = body.top + gap;
    // A field with a step button either side, or a plain labelled field.
    auto stepped = [&](UINT labelId, UINT minus, UINT field, UINT plus) {
        place(labelId, l, y + Y(3), label, row - Y(3));
        place(minus, l + label, y, button, row);
        // The field takes what the label and two buttons with their gaps leave: with those numbers
        // 396 - 158 - 58 = 180, from 189 to 369, and the plus button starts at 372.
        place(field, l + label + button + gap, y, r - l - label - 2 * (button + gap), row);
        place(plus, r - button, y, button, row);
        y += row + gap;
    };
    auto plain = [&](UINT labelId, UINT field, int height) {
        place(labelId, l, y + Y(3), label, row - Y(3));
        place(field, l + label, y, r - l - label, height);
        y += row + gap;
    };
    stepped(1301, kPrevious, kStation, kNext);
    plain(1302, kInterval, row);
    // A combo box's height includes its dropped list, hence 120 for the control, while y still
    // advances by a single row.
    plain(1303, kDirection, Y(120));
    stepped(1304, kOffsetMinus, kHorzOffset, kOffsetPlus);
    plain(1305, kOffsetStep, row);
    plain(1306, kVertOffset, row);
    place(kAutoAdvance, l, y, r - l, row);
    y += row + gap;
    place(kKeyStations, l, y, r - l, row);
}
