/*
 * Turns button clicks and key presses into jog commands for the total station's driver. Both
 * routes end in Move, which sends the command and then records direction, step and whether the
 * instrument is stopped. The key handler reads that record to choose between changing speed and
 * stopping, and the closing handlers read it to decide whether a stop must be sent. One table ties
 * button ids, directions, steps and colours together.
 */
#include "program/totalstation/screens/CT2JoystickDlg.h"

#include "platform/framework/VirtualKeys.h"
#include "platform/framework/WaitCursor.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextTitle = 15246;
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;
constexpr int kNormalColour = 2, kFocusColour = 4;

struct Key {
    UINT id;
    int direction;
    int step;
    COLORREF colour;
};
constexpr COLORREF kStep1 = RGB(102, 102, 255), kStep2 = RGB(64, 64, 255), kStep3 = RGB(0, 0, 255);
// In the order the buttons are set up.
constexpr Key kKeys[] = {{1499, 0, 0, RGB(255, 0, 0)}, {1160, 40, 1, kStep1}, {1163, 40, 2, kStep2},
                         {1164, 40, 3, kStep3},        {1157, 38, 1, kStep1}, {1158, 38, 2, kStep2},
                         {1159, 38, 3, kStep3},        {1153, 39, 1, kStep1}, {1155, 39, 2, kStep2},
                         {1156, 39, 3, kStep3},        {1154, 37, 1, kStep1}, {1161, 37, 2, kStep2},
                         {1162, 37, 3, kStep3}};

bool isArrow(WPARAM key) {
    return key >= WPARAM(CT2JoystickDlg::kLeft) && key <= WPARAM(CT2JoystickDlg::kDown);
}

} // namespace

CT2JoystickDlg::CT2JoystickDlg() : CXGDialog(kTemplate, nullptr) {
    for (const Key& key : kKeys)
        MapCommand(key.id, [this, key] { Move(key.direction, key.step); });
}

// A pair missing from the table, such as step 4, yields the stop button.
UINT CT2JoystickDlg::ButtonOf(int direction, int step) {
    for (const Key& key : kKeys)
        if (key.direction == direction && key.step == step) return key.id;
    return kStopButton;
}

BOOL CT2JoystickDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    CXGDialog::OnInitDialog();
    // The table and buttons_ both hold 13 entries and are walked by one index, so a button added
    // to one has to be added to the other.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        CBtn& button = buttons_[i];
        button.Initialize(this, kKeys[i].id, 0, CString(), 0, 32, 1);
        button.SetColor(kNormalColour, kKeys[i].colour, FALSE);
        button.SetColor(kFocusColour, kKeys[i].colour, FALSE);
    }
    stopped_ = true;
    return TRUE;
}

void CT2JoystickDlg::Move(int direction, int step) {
    step = std::clamp(step, 0, kSteps);
    // Without a driver nothing is sent, yet the state below still changes, so the keys go on
    // stepping as usual.
    if (T2* driver = CT2Services::Current().GetDriver()) {
        CWaitCursor wait;
        driver->Jog(direction, step);
    }
    stopped_ = step == 0;
    direction_ = direction;
    step_ = step;
}

void CT2JoystickDlg::focus(UINT id) {
    if (CWnd* button = GetDlgItem(int(id))) button->SetFocus();
}

void CT2JoystickDlg::stop() {
    focus(kStopButton);
    Move(0, 0);
}

BOOL CT2JoystickDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || !(msg->wParam == VK_RETURN || isArrow(msg->wParam)))
        return CXGDialog::PreTranslateMessage(msg);
    const int key = int(msg->wParam);
    // While turning, an arrow other than the current one only stops; it takes a second press to
    // turn that way.
    if (key == VK_RETURN || (direction_ != 0 && key != direction_)) {
        stop();
    } else {
        // From rest the step is 1; the same arrow again gives 2, then 3, then 3 % 3 + 1 = 1.
        const int step = direction_ == 0 ? 1 : step_ % kSteps + 1;
        focus(ButtonOf(key, step));
        Move(key, step);
    }
    // Neither the Enter-to-Tab handling nor the focused control sees the key.
    msg->message = 0;
    return CXGDialog::PreTranslateMessage(msg);
}

void CT2JoystickDlg::OnOK() {
    if (!stopped_) Move(0, 0);
    CXGDialog::OnOK();
}

void CT2JoystickDlg::OnCancel() {
    if (!stopped_) Move(0, 0);
    CXGDialog::OnCancel();
}
