#pragma once
// The map view bar (UI mode 22): a modeless dialog that lets the user look at the map hides itself
// and starts this bar; its one button ends it, and the frame shows the dialog again.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"

class CMapViewBar : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2578;
    static constexpr int kUIMode = 22;
    static constexpr UINT kBack = 52;
    static constexpr UINT kTextInit = 23131, kTextBack = 23132;

    CMapViewBar();
    ~CMapViewBar() override;

    void Activate(CWnd* dialog);
    void OnBack();
    CWnd* GetDialog() const { return m_dialog; }

protected:
    void Layout(const CRect& client) override;

private:
    CBtn m_back;
    CWnd* m_dialog = nullptr;
};
