#pragma once
// Helpers of the alignment tests: a project alignment as the project model derives it, a reader
// of alignment elements over expat, and the running application's length parser and texts.
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/ModelHost.h"

#include <memory>
#include <string>

// Reads plain numbers, one plus sign dropped ("12+345.678" is 12345.678), with an optional
// trailing "m"; anything else is an error, as the program's parser reports it.
class StationParser : public CSurveyUtilityBase {
public:
    double ParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError, CString* error, int a,
                        int b) override;
};

// Installs the parser as the running application's survey utility (making an application when
// none runs), a host with numbered texts "#<id>" and the project's length unit, for one test.
class AlignmentProject {
public:
    explicit AlignmentProject(ModelHost::LengthUnit unit = ModelHost::LengthUnit::Metric);
    ~AlignmentProject();
    AlignmentProject(const AlignmentProject&) = delete;
    AlignmentProject& operator=(const AlignmentProject&) = delete;
    CSurveyUtilityBase& utility() { return parser_; }

private:
    class Host : public ModelHost {
    public:
        LengthUnit unit = LengthUnit::Metric;
        LengthUnit ProjectLengthUnit() const override { return unit; }
        CString LoadText(unsigned id) const override;
    };
    class App;
    const ModelHost* previousHost_ = nullptr;

    StationParser parser_;
    Host host_;
    std::unique_ptr<App> ownApp_;
    CSurveyUtilityBase* savedUtility_ = nullptr;
};

class TestAlignment;

// The coordinate geometry knows its alignment, as the project model's does.
class TestCoordGeom : public CoordGeom {
public:
    explicit TestCoordGeom(TestAlignment* alignment);
    Alignment* GetAlignmentFromParent() const override;
};

// An alignment with one coordinate geometry, stationed from staStart along its elements, and
// written as the project model writes it.
class TestAlignment : public Alignment {
public:
    TestAlignment() : Alignment(nullptr), geometry(this) {}

    void toXml(FStream& stream) const override;
    CoordGeomType* GetElementByIdx(int index) override;
    int GetElementCount() override { return geometry.GeomList().GetCount(); }
    double GetInternalStartSta_Element(CoordGeomType* element) override;
    double GetInternalEndSta_Element(CoordGeomType* element) override;
    // Adds an element to the geometry and returns it.
    template <class T> T* add(T* element) {
        element->setParent(&geometry);
        geometry.GeomList().AddTail(element);
        return element;
    }
    // The point at an internal station and offset, and back, over all elements.
    int pointAt(double station, double offset, double* easting, double* northing);
    int stationOf(double easting, double northing, double* station, double* offset);

    TestCoordGeom geometry;
};

// Reads Alignment elements (with their coordinate geometry, points and station equations) from
// LandXML text into new alignments; returns them in document order.
std::vector<std::unique_ptr<TestAlignment>> readAlignments(const std::string& xml);
// The bytes of a fixture file under tests/data.
std::string fixture(const char* name);
