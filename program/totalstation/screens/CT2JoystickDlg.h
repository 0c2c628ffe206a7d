#pragma once
// Turns a motorised total station by hand: twelve buttons turn left, up, right or down at one of
// three speed steps, one stops, and the arrow keys and Enter do the same from the keyboard.
// Every close stops a turn that is still running.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>

class CT2JoystickDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2854;
    static constexpr UINT kStopButton = 1499;
    // Directions are the arrow keys' codes; 0 stops.
    static constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    static constexpr int kSteps = 3;

    CT2JoystickDlg();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    // Direction (an arrow key's code or 0) at step 0 (stop) to 3, clamped.
    void Move(int direction, int step);
    // The button of a direction and step 1 to 3.
    static UINT ButtonOf(int direction, int step);

    int GetDirection() const { return direction_; }
    int GetStep() const { return step_; }
    bool IsStopped() const { return stopped_; }

private:
    void stop();
    void focus(UINT id);

    std::array<CBtn, 13> buttons_;
    int direction_ = 0;
    int step_ = 0;
    bool stopped_ = true;
};
