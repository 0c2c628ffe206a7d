#pragma once
// One calibration of the receiver's tilt sensor (mode 0) or compass (mode 1): the instruction,
// the start in the receiver (after a five-second countdown for the tilt sensor), then either the
// progress the driver reports, once a second, or a finish button when the user finishes it. The
// end tells a finished calibration, a timed-out one and a failed one apart; giving up after 180
// ticks without a way to cancel sends the driver's cancel.
#include "program/ui/CXGDialog.h"

#include "platform/framework/CProgressCtrl.h"

class G2;
class G2Base;

class CGPSDlgLevelCalib : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3468;
    static constexpr UINT kTemplateWide = 3469;
    static constexpr UINT kText = 2799;
    static constexpr UINT kPercent = 3726;
    static constexpr UINT kProgress = 3470;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kTimerMs = 1000;
    static constexpr int kModeTilt = 0;
    static constexpr int kModeCompass = 1;
    static constexpr int kTickLimit = 180;
    static constexpr int kFullTicks = 3;
    // How a calibration ended.
    enum class Outcome { Running, Finished, TimedOut, Failed, GaveUp };

    explicit CGPSDlgLevelCalib(G2& manager, CWnd* parent = nullptr);

    virtual int RunWithMode(int mode);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // One progress tick; the outcome it reached.
    Outcome OnTimerTick();

    int m_nMode = 0;
    UINT_PTR m_nTimer = 0;
    int m_nTicks = 0;
    int m_nFullTicks = 0;
    int m_bCancellable = 0;
    int m_bUserFinish = 0;
    CString m_strText;

private:
    G2Base* driver();
    void setText(const CString& text);
    void end(Outcome outcome);
    void tell(const CString& message);

    G2& manager_;
    CProgressCtrl progress_;
};
