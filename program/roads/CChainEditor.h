#pragma once
// The point chain editor: the ordered point names of a chain element of an alignment, built from
// points and lines picked in the map, with single points removed or the list cleared, each point's
// coordinates shown and the chain highlighted in the map. OK offers a vertical profile from the
// elevations of the chain's points; Cancel restores the chain as it was.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class AlignmentQV;
class CAlignEditor;
class CBtn;
class CgPoint;
class ChainQV;
class SegmentPnt;

class CChainEditor : public CXGDialog, public CPickedLineReceiver {
public:
    static constexpr UINT kTemplate = 2630;
    enum Control : UINT {
        kGrid = 1150,
        kPickPoints = 2607,
        kPickLine = 2606,
        kClearAll = 1602,
        kDeletePoint = 1721,
    };
    // The point tool's code for an accepted point.
    static constexpr int kPointAccepted = 2382;

    CChainEditor();
    ~CChainEditor() override;

    // Starts editing the chain of the alignment for the alignment editor (shown first).
    void SetChain(ChainQV* chain, AlignmentQV* alignment, CAlignEditor* owner);
    int IsEditing() const { return backup_ != nullptr; }
    // Puts the chain back as it was and closes without telling the owner.
    void Abandon();

    // Appends a name not yet in the chain; with refresh the list and buttons follow.
    void AddPoint(const CString& name, int refresh);
    // The names of the picked line's nodes from the first one, in order.
    void AddPickedLine(const SegmentPnt* first);
    void OnLinePicked(void* figure) override;
    static void OnPointPicked(int code, CgPoint* point);
    void FillList();
    void UpdateButtons();
    void OnGridClick(int row, int col);
    void OnPickPoints();
    void OnPickLine();
    void OnClearAll();
    void OnDeletePoint();
    // A vertical profile of the alignment from the chain's found points: 1 when one was made.
    int CreateProfileFromPoints();
    void OnOK() override;
    void OnCancel() override;
    BOOL OnInitDialog() override;

    // For the editor's tests and the script.
    CGridCtrl& Grid() { return grid_; }
    int GetSelectedRow() const { return selectedRow_; }
    ChainQV* GetChain() const { return chain_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void highlight(int clearOnly);
    void closeEditor();
    CgPoint* findPoint(const CString& name) const;

    ChainQV* chain_ = nullptr;
    AlignmentQV* alignment_ = nullptr;
    CAlignEditor* owner_ = nullptr;
    std::unique_ptr<ChainQV> backup_;
    int selectedRow_ = 0;
    CGridCtrl grid_;
    CImageList images_;
    std::unique_ptr<CBtn> buttons_[4];
};
