#pragma once
// The program's point group. The project's one table-backed group keeps every point of the
// point table in memory in its id map and writes each change to its record at once; a LandXML
// point group keeps the points of one CgPoints element.
#include "program/projectmodel/CgPointCollectionQV.h"
#include "shared-library/model/CgPoints.h"

#include <memory>
#include <vector>

class AlignmentQV;
class PointLabelWindow;
class CCgPointDB;
class CGridCtrl;
struct GV_DISPINFO;
class CSvPnts_QVBase;
class Pnt;

class CgPointsQV : public CgPoints {
public:
    static constexpr double kCoincidence = 0.0001;

    explicit CgPointsQV(Object* parent);
    ~CgPointsQV() override;

    // 1 when the table at path is open, upgraded from the first schema or created; else 0 after
    // a message.
    int OpenTable(const CString& path);
    // Reads every record into the id map; 1 when done (also for an empty table).
    int LoadPoints();
    // Ids that were in the table more than once at the last load (the first of each is kept).
    const std::vector<CString>& GetDuplicateIds() const { return duplicates_; }

    // The point store's add-or-update: 1 when written. addBarred refuses new ids.
    int StorePoint(CgPoint* point, int addBarred, int mode);
    int UpdatePoint(CgPoint* point);
    // The same write without telling the user: batches tell once for all their points.
    int WritePoint(CgPoint* point);
    // Renames the record only; the store re-keys the id map.
    int RenamePointRecord(CgPoint* point, const CString& newId);
    // Deletes record, id-map entry and the point object.
    void DeletePoint(CgPoint* point);
    CgPoint* FindPoint(const Pnt& pnt) const;
    int FindPointAtPosition(double e, double n, double z, Pnt* pnt) const;
    // Switching flushing on writes what is pending: 0 when that flush failed.
    int SetFlushImmediate(int flush);
    static CString MakeTimeStamp();

    void CreateSegment(const CString& name);
    virtual int getPointCount() const;
    virtual CgPointCollectionQV& GetPointMap() { return map_; }
    const CgPointCollectionQV& GetPointMap() const { return map_; }
    CCgPointDB& GetTable() { return *table_; }
    int IsTableBacked() const { return tableBacked_; }

    void BuildNameOrder();
    long SortedRecordNumber(long position) const;
    void SetSortField(short field) { sortField_ = field; }
    // The point count, the coordinate ranges and the used and free whole-number ids.
    CString GetSummaryText() const;

    // Paints the ids, codes and elevations of the points on the window after a redraw: mode 1
    // every point, unless the window holds too many (counted over the groups of one redraw from a
    // reset); mode 0 only the set-up's station and backsight points.
    void DrawLabels(int reset, int mode, PointLabelWindow& window);

    // The point drawn under the graphics key; null when none is.
    CgPoint* FindPointByKey(long key) const;
    // The nearest point other than one of the probe's id within the radius (a point at the
    // radius counts); of equally near points the first in the id map's order. 3D 1: slope distance.
    CgPoint* FindNearestPoint(double radius, const CgPoint* probe, int threeD) const;
    CgPoint* FindNearestPointAt(double radius, double north, double east, double elevation, int threeD);
    // A list of the points (list mode 1: those with geodetic values) to choose one from; 1 when
    // one was chosen, handed out through point, which is left alone otherwise.
    int ChoosePointFromList(CgPoint** point, int listMode, const CString& title);
    // Every point linked again to the feature definition of its code and drawn afresh.
    void RedrawAllPoints();

    // The point grid in virtual mode: its columns, its set-up, the cells, the header sort and
    // the commands on the selected rows. One grid is served at a time.
    struct GridColumn {
        short field; // a table field; below 0 computed from the current alignment
        int shown;
        CString title;
        int coordinate; // 0 to 2 for the coordinate columns, else -1
        int width;      // base-screen pixels, scaled when the grid is set up
    };
    static const std::vector<GridColumn>& GetGridColumns();
    static int CountGridColumns(const AlignmentQV* alignment);
    // The grid's rows are the table's points, or, given the averaging list's point names, one row
    // a name (an empty name stands for no point).
    void SetupGrid(CGridCtrl* grid, int singleRow, const std::vector<CString>* averagedNames);
    static int GridCellCallback(GV_DISPINFO* info);
    void OnGridHeaderClick(CGridCtrl* grid, int row, int column);
    void DeleteSelectedRows(CGridCtrl* grid);
    CgPoint* GetSelectedPoint(CGridCtrl* grid, int averagingList);
    // The store and edit point dialog on the point of the first selected row; a stored change is
    // recorded in the raw file and the map redrawn.
    void EditSelectedPoint(CGridCtrl* grid);
    short GetSortField() const { return sortField_; }

    void OnStartElement(const wchar_t* const* attrs);
    virtual void OnEndElement();
    void toXml(FStream& stream) const override;
    void CacheUnload() override;

private:
    bool usable() const { return tableBacked_ && IsTableOpen() == 1; }
    int openOrMake(const CString& path, CString* error);
    void attachFeature(CgPoint* point) const;
    // The records a table cut short holds no longer, told to the user.
    void tellMissingRecords() const;
    void tellReadOnly(const CString& path) const;
    void fillCell(GV_DISPINFO& info);
    int gotoRow(int row);
    CString computedCell(short field);

    std::unique_ptr<CCgPointDB> table_;
    CSvPnts_QVBase* store_ = nullptr; // not owned
    CgPointCollectionQV map_;
    int tableBacked_ = 0;
    short sortField_ = 1;
    std::vector<long> nameOrder_;
    int nameAscending_ = 1;
    int gridLive_ = 0;
    long gridRows_ = 0;
    int averagingList_ = 0;
    std::vector<CString> averagedNames_;
    std::vector<CString> duplicates_;
};
