#pragma once
// The section view bar (UI mode 23): one small map preview, in which the stake bar draws its
// cross-section while staking. The bar has no commands of its own; the main frame makes it once
// with its other bars.
#include "program/map/CMapBarBase.h"
#include "program/map/CNDCControl.h"

class CNDCSectionViewbar : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2636;
    static constexpr UINT kPreview = 2611;
    static constexpr int kUIMode = 23;

    CNDCSectionViewbar();
    ~CNDCSectionViewbar() override;

    // Binds the preview at the first activation; the preview's view segment key, 0 while it has
    // none.
    long Activate();
    CNDCControl& GetPreview() { return m_preview; }

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return GetInitialized() == 1 && m_preview.GetSafeHwnd(); }

private:
    CNDCControl m_preview;
};
