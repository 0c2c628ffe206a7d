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
    };

    LXDocQV();
    ~LXDocQV() override;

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

protected:
    void lowInit() override;

private:
    void deleteMembers();
    void writeRootTag(FStream& stream) const;

    std::unique_ptr<AlignmentsCollectionQV> alignments_;
    std::unique_ptr<GradeModelCollectionQV> gradeModels_;
    std::unique_ptr<SurfacesCollectionQV> surfaces_;
    std::unique_ptr<PlanFeaturesCollectionQV> planFeatures_;
    std::unique_ptr<ParcelsCollectionQV> parcels_;
    std::unique_ptr<CgPointsCollectionQV> pointGroups_;
    std::unique_ptr<CHexPointCollection> hexPoints_;
    std::unique_ptr<FiguresCollectionQV> figures_;
    Application* application_ = nullptr; // belongs to the application collection
};
