#pragma once
// The parcel tool bar (UI mode 21): started by a tap on a parcel's boundary in the map, it draws
// the boundary, shows the parcel's description and owner, and offers storing the boundary, the
// parcels list and closing. The main frame makes it once with its other bars.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"

#include <array>

class ParcelQV;

class CParcelTool : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2028;
    static constexpr int kUIMode = 21;
    static constexpr UINT kEnd = 1016, kList = 923, kClose = 52, kStore = 1771, kInfo = 1774,
                          kInfoLine = 1635;
    static constexpr UINT kCmdParcels = 1913;
    static constexpr UINT kTextEnd = 23687, kTextList = 23686, kTextStoreTip = 23688, kTextStore = 23689,
                          kTextClose = 23690, kTextParcel = 23691, kTextOwner = 23692,
                          kTextStoreTitle = 23693, kTextStoreQuestion = 23694;
    static constexpr int kMaxWidth = 400;

    CParcelTool();
    ~CParcelTool() override;

    void Activate(ParcelQV* parcel);
    // The boundary drawn into the map's work area ("stakeline"), then the map redrawn.
    void DrawParcel();
    // Stores the boundary after the question: 1 when stored.
    int Store();
    ParcelQV* GetParcel() const { return m_parcel; }
    const CString& GetInfo() const { return m_info; }

protected:
    void Layout(const CRect& client) override;

private:
    void end();
    void setUp();

    std::array<CBtn, 4> m_buttons;
    CString m_info;
    ParcelQV* m_parcel = nullptr;
    // The buttons are set up once per program run, at the first activation with a window.
    bool m_buttonsReady = false;
};
