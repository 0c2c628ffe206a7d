#pragma once
// The GNSS set-up screens as the profile set and the GNSS manager open them: the profile pages,
// the correction link page with its modem and radio pages, and, from the task menu, the
// mountpoint choice and the L-band service; from the measurement commands, the reference
// station set-ups, each kept until the next one of its kind replaces it. Other screens are left
// to the defaults.
#include "program/gnss/CGnssScreenServices.h"

#include <memory>

class CGPSDlgRefAuto;
class CGPSDlgRefKnown;

class CGnssSetupScreens : public CGnssScreenServices {
public:
    explicit CGnssSetupScreens(G2& manager);
    ~CGnssSetupScreens() override;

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
    int RunVrsPosition(G2DataPosition& position, CWnd* parent) override;

    CGPSDlgRefAuto* GetReferenceAuto() const { return referenceAuto_.get(); }
    CGPSDlgRefKnown* GetReferenceKnown() const { return referenceKnown_.get(); }

private:
    int runReferenceAuto(int mode, G2& manager, CWnd* parent);
    int runReferenceKnown(G2& manager, CWnd* parent);

    G2& manager_;
    std::unique_ptr<CGPSDlgRefAuto> referenceAuto_;
    std::unique_ptr<CGPSDlgRefKnown> referenceKnown_;
};
