#pragma once
// The GNSS screens with the measurement ones added: the point measurement screen for the
// manager's measurement commands, the offset screen, the tilt-offset screen (kept between uses,
// shown again for every command 37), the electronic bubble screen and the link status screen. Everything else
// is the set-up screens'.
#include "program/gnss/setup/CGnssSetupScreens.h"

#include <memory>

class CGPSDlgTiltOffset;

class CGnssMeasureScreens : public CGnssSetupScreens {
public:
    explicit CGnssMeasureScreens(G2& manager);
    ~CGnssMeasureScreens() override;

    int RunTask(Task screen, int argument, G2& manager, CWnd* parent) override;
    int RunLevel(int modelCode, CWnd* parent) override;
    // The link, radio and L-band status screen for the status kind.
    int RunLinkInfo(int kind, int transformationUsed) override;
    CGPSDlgTiltOffset* GetTiltOffset() const { return tiltOffset_.get(); }

private:
    G2& manager_;
    std::unique_ptr<CGPSDlgTiltOffset> tiltOffset_;
};
