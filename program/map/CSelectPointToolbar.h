#pragma once
// The bar through which the user chooses one survey point for whatever asked for it: a tap on a
// point in the map, a typed id, the point list or a new point keyed in. It shows the point's
// coordinates and code, marks it in the map and hands it back to the requester's callback, or
// leaves it for the main frame to hand to the asking field.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/model/Object.h"

#include <array>
#include <memory>

class CgPoint;

class CSelectPointToolbar : public CMapBarBase, public Object {
public:
    using Callback = void (*)(int code, CgPoint* point);
    static constexpr UINT kTemplate = 2069;
    enum Control : UINT {
        kField = 1619,
        kFieldCaption = 2916,
        kAccept = 1,
        kList = 1158,
        kNewPoint = 2807,
        kCancel = 52,
        kAtOnce = 1402,
        kLabel0 = 2912,
        kLabel1 = 2913,
        kLabel2 = 2914,
        kValue0 = 2869,
        kValue1 = 2870,
        kValue2 = 2871,
        kCodeCaption = 2915,
        kCode = 2872,
    };
    // Result codes handed to the callback; the first is also the map pick's code.
    static constexpr int kChosen = 2382;
    static constexpr int kCancelled = 2472;
    static constexpr const char* kSketch = "selectpointtoolbar";
    // Questions before a foreign point can be chosen.
    static constexpr UINT kAskStoreDrawingPoint = 23810;
    static constexpr UINT kAskStoreLayerPoint = 23812;

    CSelectPointToolbar();
    ~CSelectPointToolbar() override;

    void Start(const CString& prompt, const CString& initial, Callback callback, int askToStore,
               int listFilter);
    void InputCallback(int code, void* data, long value, unsigned int extra) override;
    void toXml(FStream&) const override {}

    CgPoint* GetSelectedPoint() const { return selected_; }
    // The chosen point's name, or the initial text when none was chosen.
    CString GetResultText() const;
    // A temporary drawing point the bar adopted; the requester may keep it beyond the bar's run.
    std::shared_ptr<CgPoint> GetAdoptedPoint() const { return adopted_; }
    int GetAcceptAtOnce() const { return atOnce_; }

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return GetInitialized() == 1 && setUp_; }

private:
    void mapMessages();
    void setUpControls();
    void resolveField();
    void markPoint(CgPoint* point);
    void endSketch();
    void accept();
    void cancel();
    void pointList();
    void newPoint();
    void mapPick(CgPoint* picked);
    CgPoint* adopt(CgPoint* picked);
    void takePoint(CgPoint* point);
    void finish(int code, CgPoint* point);
    // Enabling or disabling a button never takes the focus out of the point field.
    void enableKeepingFocus(CCmdUI* ui, bool on);
    CString fieldText() const;

    CEditEx field_;
    std::array<CBtn, 4> buttons_;
    CgPoint* selected_ = nullptr;
    std::shared_ptr<CgPoint> adopted_;
    CString prompt_;
    CString initial_;
    Callback callback_ = nullptr;
    int askToStore_ = 0;
    int listFilter_ = 0;
    int savedColourMode_ = 1;
    int atOnce_ = 0;
    bool setUp_ = false;
};
