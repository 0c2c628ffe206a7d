#pragma once
// The DXF reader and writer of the background drawings and the drawing export.
//
// Reading: ASCII DXF, pairs of a group-code line and a value line. Sections HEADER (only
// $DWGCODEPAGE is looked at), TABLES (LAYER, LTYPE), BLOCKS and ENTITIES; other sections are
// skipped. Entities LINE, POINT, CIRCLE, ARC, TEXT, INSERT, POLYLINE/VERTEX/SEQEND and LWPOLYLINE
// become map geometry; 3DFACE, TRACE, SHAPE and meshes are read over; other names are counted for
// the report. Coordinates in an entity's own plane (its extrusion, by the arbitrary-axis rule) are
// taken to world coordinates: arcs, circles, polylines, text insertion points, and an insert's
// whole placement (scales, rotation about the plane's normal, insertion point). Every layer becomes
// a layer object of the drawing collection; blocks become segments of "?include library/block",
// named by the block name under the engine's name escape, so no name from a file reaches another
// place of the segment tree. Texts are kept as UTF-8: a text that is not valid UTF-8 is decoded by
// $DWGCODEPAGE, else as Windows-1252. Bad input never crashes: a pair that cannot be read fails the
// read with a message, and only the layers of the failed file are removed.
//
// Writing (NDCDxfWriter.cpp): R12-style DXF of the project's points with label texts, figures as
// 3D polylines and contours, written through a temporary file that replaces the target only when
// every write succeeded.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CDxfInsert;
class CProgressWnd;
class DxfLayerTarget;
class FigInfo;
class NDCModel;

struct DxfLayerEntry {
    CString name;
    CString lineType;
    int flags = 0;
    int colour = 7; // negative: the layer is off
};

struct DxfLineType {
    CString name;
    CString description;
    int flags = 0;
};

// What the writer exports. The application installs the project's; tests install their own. The
// defaults give the map model's origin and curve resolution, but no points, figures, code styles
// or contours.
class NDCDxfExportServices {
public:
    struct Point {
        CString id, code, note;
        double easting = 0, northing = 0, elevation = 0;
    };
    struct CodeStyle {
        CString layer; // as the definition holds it, before sanitising
        int pointColour = 0;
        int lineColour = 0;
    };
    virtual ~NDCDxfExportServices() = default;
    static NDCDxfExportServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(NDCDxfExportServices* source);

    virtual int GetPointCount();
    // Calls visit for every project point in the point map's order; stops when it returns false.
    virtual void VisitPoints(const std::function<bool(const Point&)>& visit);
    virtual FigInfo* GetFirstFigure();
    virtual int GetFigureCount();
    // The definition of the code (without regard to case; the empty code gives the first one);
    // false when the library has none.
    virtual bool FindCodeStyle(const CString& code, CodeStyle& style);
    // The layer names of the library's definitions that declare their layer, in library order.
    virtual std::vector<CString> DeclaredLayers();
    // The surfaces whose contour lines are shown (single-byte names for the surface library).
    virtual std::vector<std::string> ContourSurfaces();
    virtual void GetOrigin(double& easting, double& northing, double& elevation);
    virtual int GetCurveResolution();
};

class NDCDxf {
public:
    static constexpr int kBlockResult = 2;

    explicit NDCDxf(DxfLayerTarget* layers);
    NDCDxf(const NDCDxf&) = delete;
    NDCDxf& operator=(const NDCDxf&) = delete;
    virtual ~NDCDxf();

    // 1 when the file was read to its end or its EOF pair; 0 with the error text set otherwise.
    int Read(NDCModel* model, const CString& path, CString* error);
    // 0 when nothing was unsupported (text unchanged); else the report and 1.
    int GetUnsupportedReport(CString& text) const;
    CDxfInsert* FindInsert(const CString& segmentName) const;
    void ClearTables();
    const std::vector<DxfLayerEntry>& GetLayerEntries() const { return layers_; }
    const std::vector<DxfLineType>& GetLineTypes() const { return lineTypes_; }
    int GetDrawGate() const { return drawGate_; }

    // 1 when the file was written whole; 0 (the target unchanged) otherwise. Null layer names and
    // height take their defaults.
    int Write(const CString& path, int figures, int points, int idFlag, const CString* idLayer, int elevFlag,
              const CString* elevLayer, int descFlag, const CString* descLayer, int noteFlag,
              const CString* noteLayer, const CString* textHeight, int contours);
    CString GetCodeLayer(const CString& code);
    int GetCodePointColor(const CString& code);
    int GetCodeLineColor(const CString& code);

    // A real value line as "%lf" reads it, but only finite numbers: false leaves out unchanged.
    static bool ParseReal(std::string_view line, double& out);
    // \U+XXXX and \u+XXXX escapes of layer names to characters (UTF-8 in, UTF-8 out).
    static std::string DecodeUnicodeEscapes(std::string_view text);
    static std::string EscapeBlockName(std::string_view name);
    static CString SanitizeLayerName(const CString& text);
    static std::string EncodeUnicodeEscapes(const CString& text);
    // The number the next top-level block insert takes ("Ins%d"); the count lasts the program run.
    static int NextInsertNumber();

private:
    struct Vertex {
        double x, y, z, bulge;
    };
    struct Entity;
    class LineSource;
    class Writer;

    // Reading.
    int openFile(CString* error);
    int readLine();
    void pump();
    int readPair();
    int readCodeAndValue();
    std::string value() const;
    std::string textValue() const;
    std::string nameValue() const;
    bool isPair(int code, std::string_view word) const;
    int readSection();
    int skipSection(bool header);
    int readTables();
    int readTable();
    void readLineTypes();
    int readLayers();
    void addLayers();
    void applyLayer(const DxfLayerEntry& entry);
    int readBlocks();
    int readBlock();
    void noteUnsupportedEntity(const std::string& name);
    std::string decodeText(std::string_view raw) const;
    void endRead();

    // Entities.
    int readEntities(int inBlock);
    int skipEntity(Entity& e);
    void beginEntity(Entity& e, int kind);
    void entityCode(Entity& e);
    void completeEntity(Entity& e, int inBlock);
    plg::Key layerSegment(const std::string& name);
    plg::Key cachedLayerSegment();
    std::string_view trimmedLine() const;
    void completeInsert(Entity& e, int inBlock);
    void completeSeqend(Entity& e, int inBlock);
    int setEntityColor(int colour) const;
    void openTarget(plg::Key key, int colour);
    void closeTarget(plg::Key key, int colour);
    plg::Key insertVertexList(plg::Key key, std::vector<Vertex>& list, int colour, const double* extrusion);
    plg::Key insertPolyline(plg::Key key, const std::vector<Vertex>& list, std::size_t first,
                            std::size_t count, int colour, const double* extrusion);
    plg::Key insertBulgeArc(plg::Key key, const Vertex& a, const Vertex& b, double bulge, int colour,
                            const double* extrusion);
    plg::Key insertArc(plg::Key key, const double* centre, double radius, double start, double end,
                       int colour, const double* extrusion);
    plg::Key insertCircle(plg::Key key, const double* centre, double radius, int colour,
                          const double* extrusion);
    plg::Key insertPoint(plg::Key key, const double* p, int colour);
    plg::Key insertText(plg::Key key, std::string text, const double* p, int colour);

    DxfLayerTarget* collection_;
    NDCModel* model_ = nullptr;
    CString fileName_;
    std::unique_ptr<LineSource> file_;
    std::unique_ptr<CProgressWnd> progress_;
    long long charsRead_ = 0;
    long long progressStep_ = 0;
    long long nextProgress_ = 0;
    static constexpr std::chrono::milliseconds kPumpInterval{100};
    std::chrono::steady_clock::time_point lastPump_;
    bool cancelled_ = false;
    long long pairsRead_ = 0;

    int code_ = -1;
    std::string line_;         // a line that did not lie whole in the read buffer
    std::string_view current_; // the last line read without the blanks around it
    std::vector<double> scratch_;
    int intValue_ = 0;
    double realValue_ = 0;
    int drawGate_ = 1;
    std::string codePage_;
    plg::Key blockLibrary_ = 0;
    plg::Key defaultLayer_ = 0;
    std::unordered_map<std::string, plg::Key> layerKeys_;
    std::map<std::pair<plg::Key, int>, plg::Key> colourSegments_;

    std::vector<DxfLayerEntry> layers_;
    std::vector<DxfLineType> lineTypes_;
    std::vector<std::string> unsupportedNames_;
    std::vector<int> unsupportedCounts_;
    // Each unsupported name's index, by its case-folded wide form: names that differ only in case
    // count as one.
    std::unordered_map<std::wstring, std::size_t> unsupportedIndex_;
    std::vector<std::unique_ptr<CDxfInsert>> inserts_;
};
