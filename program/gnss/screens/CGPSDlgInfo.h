#pragma once
// What the connected receiver reports about itself: once after opening the screen asks the driver
// for its information and lists every item the receiver model names a label for.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class G2;

class CGPSDlgInfo : public CXGDialog {
public:
    static constexpr UINT kTemplate = 418;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kQueryMessage = WM_USER + 2;
    static constexpr unsigned kSettleMs = 1000;

    explicit CGPSDlgInfo(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnQueryReceiver();
    void FillInfo();

    CGridCtrl& Grid() { return grid_; }
    int Queries() const { return queries_; }

private:
    void OnLayout(const CRect& body) override;

    G2& manager_;
    CGridCtrl grid_;
    int queryDone_ = 0;
    int queries_ = 0;
};
