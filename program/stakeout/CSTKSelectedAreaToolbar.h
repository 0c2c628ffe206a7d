#pragma once
// The selected-area tool bar: the user picks project points in the map, one at a time or all in a
// window, while the bar is docked in the main frame (UI mode 32). The picked points are marked in
// the sketch layer "stkselectedarea" and Done hands them, in the order first picked, to the
// callback of whoever started the tool (the stake list).
#include "program/map/CMapBarBase.h"
#include "program/stakeout/CSTKSelectedArea.h"
#include "program/ui/CComboEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/model/Object.h"

#include <memory>
#include <vector>

class CSTKSelectedAreaToolbar : public CMapBarBase, public Object {
public:
    // The result code and the picked objects; the list lives only during the call.
    using Callback = void (*)(int code, const std::vector<Object*>& objects);
    static constexpr UINT kTemplate = 2983;
    enum Control : UINT {
        kCaption = 2996,
        kPickMode = 2779,
        kClear = 2692,
        kDone = 1263,
        kCancel = 1501,
    };
    static constexpr int kPicked = 2382;
    // The main frame's tool states: a window over the map, or a tap on each point.
    static constexpr int kWindowPick = 6;
    static constexpr int kTapPick = 2;
    // The frame's other one-point pick state, which marks at once too.
    static constexpr int kOnePick = 4;
    static constexpr int kUiMode = 32;
    // Kinds of a pick notice: one point, the end of a pick operation.
    static constexpr unsigned kPointPicked = 2;
    static constexpr unsigned kPickEnded = 9;
    static constexpr const char* kSketch = "stkselectedarea";

    CSTKSelectedAreaToolbar();
    ~CSTKSelectedAreaToolbar() override;

    void Start(Callback callback);
    // The markers drawn again, or with clearOnly 1 only removed.
    void Redraw(int clearOnly);
    void InputCallback(int code, void* data, long value, unsigned int kind) override;
    void toXml(FStream&) const override {}

    const CSTKSelectedArea* GetSelection() const { return selection_.get(); }
    int GetToolState() const { return toolState_; }

protected:
    void Layout(const CRect& client) override;

private:
    void mapMessages();
    void setUpControls();
    void startPicking();
    void clear();
    void done();
    void cancel();
    bool hasSelection() const { return selection_ && selection_->GetCount() > 0; }

    CComboEx pickMode_;
    CBtn clearButton_, doneButton_, cancelButton_;
    std::unique_ptr<CSTKSelectedArea> selection_;
    Callback callback_ = nullptr;
    const std::vector<Object*>* resultList_ = nullptr;
    int toolState_ = kWindowPick;
    int savedColorMode_ = 1;
};
