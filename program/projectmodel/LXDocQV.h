#pragma once
// The program's LandXML design document: the project's own, or one LandXML background layer. It
// owns the design collections, builds the graphics segment tree ("lxdoc%d" with one sub-segment
// per collection) under which every design object draws itself, finds points and alignments for
// its objects, makes sure it has units and writes the LandXML file.
#include "shared-library/model/LXDoc.h"

#include <functional>
#include <memory>

class AlignmentQV;
class AlignmentsCollectionQV;
class Application;
class CgPointsCollectionQV;
class CHexSurvey;
class CProgressWnd;
class CHexPointCollection;
class FiguresCollectionQV;
class GradeModelCollectionQV;
class ParcelsCollectionQV;
class PlanFeaturesCollectionQV;
class SurfacesCollectionQV;

class LXDocQV : public LXDoc {
public:
    // What toXml writes, by the switches of the base.
    enum Include {
        kIncUnits = 0,
        kIncPointGroups = 1,
        kIncProject = 2,
        kIncApplication = 3,
        kIncProjectPoints = 5,
        kIncAlignments = 6,
        kIncGradeModels = 7,
        kIncParcels = 8,
        kIncPlanFeatures = 9,
        kIncSurfaces = 10,
        kIncFigures = 11,
        kIncRoadways = 12,
    };

    LXDocQV();
    ~LXDocQV() override;

    // The whole LandXML file: the root with the included collections and, when a set-up has
    // scans, the survey and its HeXML block.
    void toXml(FStream& stream) const override;
    // Removes the document's segment tree and replaces every collection by an empty one.
    void CacheUnload() override;
    void DeleteInternals() override;
    // A project point before a design point of the same id.
    CgPoint* ResolvePntRef(const CString& id) override;

    AlignmentsCollectionQV& GetAlignments() const { return *alignments_; }
    GradeModelCollectionQV& GetGradeModels() const { return *gradeModels_; }
    SurfacesCollectionQV& GetSurfaces() const { return *surfaces_; }
    PlanFeaturesCollectionQV& GetPlanFeatures() const { return *planFeatures_; }
    ParcelsCollectionQV& GetParcels() const { return *parcels_; }
    CgPointsCollectionQV& GetPointGroups() const { return *pointGroups_; }
    CHexPointCollection& GetHexPoints() const { return *hexPoints_; }
    FiguresCollectionQV& GetFiguresCollection() const { return *figures_; }
    CHexSurvey& GetHexSurvey() const { return *survey_; }
    Application* GetApplication() const { return application_; }

    void SetInclude(Include which, int on) { m_include[which] = on ? 1 : 0; }
    int GetInclude(Include which) const { return m_include[which]; }

    // Every drawable design object: the alignments, parcels and plan features of every group,
    // collection by collection, each in its keyed order.
    void ForEachDrawable(const std::function<void(Object*)>& visit) const;
    // The check after the document was read: every alignment of the first group is chained and
    // stationed again (turned tangent with the ForceTangential setting), reporting what turned.
    // Always 1.
    int CheckAlignments();
    // The first alignment of that name over the groups, or null.
    AlignmentQV* FindAlignment(const CString& name) const;
    // Units from the program's length unit when the document has none: the number of records
    // there were, else the result of adding one; the length-unit base when none is made.
    int EnsureUnits();
    // The segment tree under the map model: "lxdoc%d" with the layer number (0 without one);
    // background documents neither reset the model nor get the drawing layers.
    void CreateSegments(int layer, int background);
    void FillApplication();
    // An empty survey in place of the old one, for the export's replay to fill.
    CHexSurvey& NewHexSurvey();
    // The HeXML block of the survey inside the LandXML root.
    virtual void WriteHeXML(FStream& stream) const;
    // Writes the document to the file, or to the project's "_User.xml" when the name is empty
    // (registered as the project's LandXML layer when it is new). The flags choose the
    // collections; a save of design data also keeps the surfaces, plan features and roadways
    // read with it. 1 when the file holds the document; else the user is told, the old file is
    // left as it was and 0 returned.
    int SaveFile(const CString& fileName, int alignments, int projectPoints, int figures, int pointGroups,
                 int gradeModels, int parcels);

protected:
    void lowInit() override;

private:
    void deleteMembers();
    void writeRootTag(FStream& stream) const;
    void writeContents(FStream& stream, CProgressWnd& progress) const;
    void setSaveIncludes(int alignments, int projectPoints, int figures, int pointGroups, int gradeModels,
                         int parcels);

    std::unique_ptr<AlignmentsCollectionQV> alignments_;
    std::unique_ptr<GradeModelCollectionQV> gradeModels_;
    std::unique_ptr<SurfacesCollectionQV> surfaces_;
    std::unique_ptr<PlanFeaturesCollectionQV> planFeatures_;
    std::unique_ptr<ParcelsCollectionQV> parcels_;
    std::unique_ptr<CgPointsCollectionQV> pointGroups_;
    std::unique_ptr<CHexSurvey> survey_;
    std::unique_ptr<CHexPointCollection> hexPoints_;
    std::unique_ptr<FiguresCollectionQV> figures_;
    Application* application_ = nullptr; // belongs to the application collection
};
