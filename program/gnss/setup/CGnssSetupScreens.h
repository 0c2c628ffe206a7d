#pragma once
// The GNSS set-up screens as the profile set and the GNSS manager open them: the profile pages,
// the correction link page with its modem and radio pages, and, from the task menu, the
// mountpoint choice and the L-band service. Other screens are left to the defaults.
#include "program/gnss/CGnssScreens.h"

class CGnssSetupScreens : public CGnssScreens {
public:
    explicit CGnssSetupScreens(G2& manager) : manager_(manager) {}

    int RunReceiverPage(CGPSConfig& set, CWnd* parent) override;
    int RunAntennaPage(CGPSConfig& set, CWnd* parent) override;
    int RunReferencePage(CGPSConfig& set, CWnd* parent) override;
    int RunAutoRecordPage(CGPSConfig& set, CWnd* parent) override;
    int RunTolerancePage(CGPSConfig& set, int tolerance, CWnd* parent) override;
    int RunModemPage(CGPSConfig& set, CWnd* parent) override;
    int RunCorrectionLinkPage(CGPSConfig& set, CWnd* parent) override;
    int RunRadioPage(CGPSConfig& set, int correctionMode, CWnd* parent) override;
    int RunReceiverRadio(CGPSConfig& set, CWnd* parent) override;
    int RunTask(Task screen, int argument, G2& manager, CWnd* parent) override;
    int RunSeed(int mode, G2DataPosition& position, CWnd* parent) override;

private:
    G2& manager_;
};
