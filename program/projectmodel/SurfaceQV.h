#pragma once
// A TIN surface of the project: brought in line with its visibility flags by triangulating it in
// the surface library (from its LandXML definition or from the project's points and figures) or
// dropping it there, drawn as a triangle shell and contours, and reporting its statistics.
#include "program/projectmodel/ProjectServices.h"
#include "shared-library/model/Surface.h"

#include <vector>

class CWnd;
class Definition;
class FigInfo;
class CProgressWnd;
class SourceDataQV;

// One side of a file triangle that the library's triangulation lacks: end points x, y, z.
struct SurfaceSide {
    double a[3];
    double b[3];
};

// The library's triangulation of the surface being built: its points, its faces and its neighbour
// lists (qsGetNeighboursCurrentSurface).
struct LibraryTriangulation {
    std::vector<double> x, y, z;
    std::vector<int> faceVertices, faceEnds;
    std::vector<int> neighbours, neighbourEnds;
};

// What surfaces need of the settings and of the roads' face keeping: the program settings' colour
// and keep-triangles switches, and the face keeping (by default none: no sides).
class CSurfaceServices : public ProjectServiceSlot<CSurfaceServices> {
public:
    virtual ~CSurfaceServices() = default;
    virtual int SurfaceColours();
    virtual int PreserveTin();
    // Face keeping: each definition point with its id, then the file triangles' sides that the
    // library's triangulation lacks (each once). The count of sides, -1 when they cannot be
    // compared (the point counts differ), 0 when the user cancelled in the progress window.
    virtual void KeepFacesStart() {}
    virtual void KeepFacesPoint(int id, double e, double n, double z) {}
    virtual int KeepFacesSides(const Definition& definition, const LibraryTriangulation& tin,
                               std::vector<SurfaceSide>& sides, CProgressWnd& progress) {
        return 0;
    }
};

class SurfaceQV : public Surface {
public:
    enum Source { kLandXml = 0, kLibraryFile = 1, kProjectPoints = 2 };
    enum : unsigned {
        kTextBuildTitle = 28117,
        kTextBuildText = 28118,
        kTextInfo = 28121,
        kTextFigures = 28221,
        kTextKeepFaces = 15565,
        kTextAskTitle = 15566,
        kTextAskBreaklines = 15567,
        kTextBreaklineProgress = 15568,
        kTextStatsFirst = 15115,
    };
    // More face-keeping breaklines than this need the user's consent.
    static constexpr int kBreaklinesWithoutAsking = 1000;

    explicit SurfaceQV(Object* parent = nullptr) : Surface(parent) {}
    ~SurfaceQV() override;

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override;
    void CreateSegment(const CString& name);

    SourceDataQV* GetSourceData() const { return sourceData_; }
    void SetSourceData(SourceDataQV* data);

    int UpdateDisplay(int force, CWnd* parent);
    bool BuildFromDefinition(CWnd* parent, int keepFaces);
    bool BuildFromProject(CWnd* parent);
    // Builds the surface into the library unless the library already holds it; the library keeps
    // only the surface last chosen in the manager, and a volume or an export may want any other.
    bool BuildIntoLibrary(CWnd* parent);
    void Draw();
    void ColourFaces(int count, const std::vector<int>& colours, const std::vector<int>& faceList);
    void AddFigureBreaklines(const FigInfo* figure);
    void GetStatisticsText(CString& text);

    // The file of the surface group a library-file surface came from.
    CString GetFileName() const;
    int IsFileReadable() const;

private:
    // The project figures' breaklines into the open point list; false when cancelled.
    bool addProjectBreaklines(CProgressWnd& progress);
    int visibleFlagCount() const;
    void resetParentSegment() const;
    bool addFileFaces(CProgressWnd& progress);
    int dropFacesWithMissingPoints();

    SourceDataQV* sourceData_ = nullptr;
};
