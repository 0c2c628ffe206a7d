#pragma once
// One layer of a background drawing as a project object: its segment holds what the DXF reader
// drew for the layer, and what the user picks in it turns into project data: a marker into a
// point, a polyline, arc or circle into a figure record that can be stored as points and a
// figure. Picked items need their double-precision record in the geometry registry; without one
// nothing is made, so no point lands at the undefined position.
#include "outside/plgraphics/Graphics.h"
#include "shared-library/model/DXFObject.h"

#include <memory>
#include <vector>

class CgPoint;
class FeatureControl;
class FigInfo;
class Pnt;
class SegmentPnt;

// What storing a figure record needs of the point store, the figures and the point tool bar.
// The defaults reach the open project's point store and the map; the figures and the feature
// codes lie above the models, and the application's handler reaches them. Without a project
// nothing is stored.
class CDxfStoreServices {
public:
    virtual ~CDxfStoreServices() = default;
    static CDxfStoreServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CDxfStoreServices* services);

    // The point store's store-at-position: the next id and the note; a project point already at
    // the position may be used instead (asked once in the program's run). 1 stored or used.
    virtual int StorePointAtPosition(Pnt* point, const CString* note);
    // Adds the point to the figure under the line command; the figure to go on with.
    virtual FigInfo* AddFigurePoint(const Pnt& point, int command, FeatureControl* feature, FigInfo* figure) {
        return figure;
    }
    virtual void SaveFigure(FigInfo* figure) {}
    // The point tool bar's current code's definition, null when none.
    virtual FeatureControl* CurrentCodeFeature() { return nullptr; }
    // The feature-code library's definition for the layer name, null when none.
    virtual FeatureControl* FindFeature(const CString& code) { return nullptr; }
    // The map's origin, added to local map coordinates.
    virtual void GetOrigin(double& easting, double& northing, double& elevation);
    // The map's selected item, 0 when none.
    virtual plg::Key SelectedItem();
    // Store points only (1) or also build linework (2); 0 when the user declined.
    virtual int AskStoreMode();
};

class DXFObjectQV : public DXFObject {
public:
    // Node kinds of a figure record.
    static constexpr short kStraight = 0;
    static constexpr short kPointOnArc = 3;
    static constexpr short kCircle = 7;
    static constexpr short kArcSecondKind = 2;
    static constexpr int kFigureType = 6;

    explicit DXFObjectQV(Object* parent);
    ~DXFObjectQV() override;

    void toXml(FStream&) const override {}
    void getHUDInfo(CString& text) const override;
    // A nameless segment under the collection's, leading picks back to the layer.
    void CreateNDCSegment(const CString& name) override;
    // Deletes the layer's segment with its registry records.
    void CacheUnload() override;

    // A new point at the picked marker, owned by the caller; null for another item or a marker
    // without a registry record.
    std::unique_ptr<CgPoint> MakePointFromSelection(plg::Key selected) const;
    // The same point kept by the layer until the next pick or the layer's end, for the map's pick
    // handling, which uses it as the picked point; the layer is the point's parent.
    CgPoint* KeepPointFromSelection(plg::Key selected);
    // The layer's own figure record filled from the selected item; null for markers, other items,
    // no selection or geometry without a registry record.
    FigInfo* MakeFigureFromSelection();
    FigInfo* MakeFigureFromItem(plg::Key item);
    // 1 when every point was stored; 0 for a null record, a declined question or a failed store.
    int StoreFigure(FigInfo* record);
    // Whether the record holds the layer's own nodes: the layer made it.
    bool MadeFigure(const FigInfo* record) const;

    static int IsSelectedMarker();
    static int IsSelectedCircle();
    static int IsSelectedPolyline();
    static int IsSelectedArc();
    // The block name of a selected include: the included segment's name after its last '/'.
    static int GetSelectedInclude(CString& name);

private:
    void clearNodes();
    SegmentPnt* appendNode(double e, double n, double z, short kind, short secondKind, plg::Key key);
    void startRecord();
    int storeWalk(SegmentPnt* first, FeatureControl* feature, int linework);

    std::vector<std::unique_ptr<SegmentPnt>> nodes_;
    std::unique_ptr<CgPoint> picked_;
};
