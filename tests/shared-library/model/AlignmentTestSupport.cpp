/*
 * Gives the alignment tests surroundings to run in: a simple station parser, a host that needs no
 * text resources, and an alignment that can be read from XML and written back. AlignmentProject
 * swaps its parser and host into the running application and restores the former ones when it
 * goes. readAlignments drives an AlignmentReader, whose stack of open elements tells it which
 * object a tag belongs to. The resulting TestAlignment adds up element lengths to find the element
 * that answers for a station or a point.
 */
#include "AlignmentTestSupport.h"
#include "XmlTestReader.h"

#include "shared-library/model/AttributeScan.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Spiral.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/StringObject.h"

#include "platform/framework/FormatArg.h"

#include <fstream>
#include <iterator>
#include <vector>

// Drops plus signs and one final m, so 1+050.5m reads as 1050.5. What is left may hold digits and
// points after an optional minus; a blank, another letter, an empty text or a lone minus is
// refused. A refusal returns 0.0, the same as a real zero, so callers tell them apart by the error
// text, which may be null and is left alone on success.
double StationParser::ParseUnitLen(const CString& text, int, int, int, CString* error, int, int) {
    CString plain = text;
    plain.Remove(L'+');
    if (!plain.IsEmpty() && plain[plain.GetLength() - 1] == L'm') plain = plain.Left(plain.GetLength() - 1);
    double value = 0.0;
    const std::wstring& s = plain.str();
    const size_t digits = s.empty() || s[0] != L'-' ? 0 : 1;
    const bool numeric =
        s.size() > digits && s.find_first_not_of(L"0123456789.", digits) == std::wstring::npos;
    if (numeric && scanDouble(plain, &value)) return value;
    if (error) *error = L"Not a length";
    return 0.0;
}

// Created by AlignmentProject when no application object is running yet.
class AlignmentProject::App : public CQVBaseApp {};

namespace {
// The survey utility slot of the running application, reached as a derived class may.
struct UtilitySlot : CQVBaseApp {
    static CSurveyUtilityBase*& of(CQVBaseApp* app) {
        // Naming the member through the derived class satisfies its protected access, and the
        // resulting pointer to member works on a plain CQVBaseApp without a cast. of returns a
        // reference so that callers can assign to the slot as well as read it.
        static constexpr CSurveyUtilityBase* CQVBaseApp::*slot = &UtilitySlot::m_pSurveyUtility;
        return app->*slot;
    }
};
} // namespace

// Answers with the number itself, for example #57 for id 57, so no resources have to be loaded.
CString AlignmentProject::Host::LoadText(unsigned id) const {
    return CString(FormatText(L"#%u", id));
}

// The order matters: an application must exist before its slot is read, and the former parser and
// host must be noted before they are replaced. The application now points at members of this
// object, so it has to outlive their use.
AlignmentProject::AlignmentProject(ModelHost::LengthUnit unit) {
    if (!CQVBaseApp::Current()) ownApp_ = std::make_unique<App>();
    CQVBaseApp* app = CQVBaseApp::Current();
    savedUtility_ = app->UtilBase();
    UtilitySlot::of(app) = &parser_;
    host_.unit = unit;
    previousHost_ = &ModelHost::Current();
    ModelHost::Install(&host_);
}

// Puts back what the constructor found. An application created here still exists at this point, as
// members are destroyed after the body. Nested projects must end in reverse order, or an ended
// one's host would be installed again.
AlignmentProject::~AlignmentProject() {
    ModelHost::Install(previousHost_);
    UtilitySlot::of(CQVBaseApp::Current()) = savedUtility_;
}

TestCoordGeom::TestCoordGeom(TestAlignment* alignment) : CoordGeom(alignment) {}

// Null when the parent is not an alignment.
Alignment* TestCoordGeom::GetAlignmentFromParent() const {
    return dynamic_cast<Alignment*>(getParent());
}

// Writes name and start station when set, then geometry and equations; other attributes such as
// the state are left out. The cast is needed because staequation() is not const.
void TestAlignment::toXml(FStream& stream) const {
    stream.write(L"<Alignment");
    if (hasValue_Name()) {
        stream.write(L" name=\"");
        StringObject::streamOut(getName(), stream);
        stream.write(L"\"");
    }
    if (hasValue_StaStart()) {
        stream.write(L" staStart=\"");
        stream.write(FormatText(L"%.8f", getStaStart()));
        stream.write(L"\"");
    }
    stream.write(L">");
    geometry.toXml(stream);
    const_cast<TestAlignment*>(this)->staequation()->toXml(stream);
    stream.write(L"</Alignment>");
}

CoordGeomType* TestAlignment::GetElementByIdx(int index) {
    return dynamic_cast<CoordGeomType*>(geometry.GeomList().GetAt(index));
}

// Adds the lengths of the elements before this one to the start station: with lengths 100, 100 and
// 50 from 1000, the third starts at 1200. An element that is not in the list gets the alignment's
// end. Station equations play no part.
double TestAlignment::GetInternalStartSta_Element(CoordGeomType* element) {
    double station = getStaStart();
    for (int i = 0; i < GetElementCount() && GetElementByIdx(i) != element; ++i)
        station += GetElementByIdx(i)->getLength();
    return station;
}

double TestAlignment::GetInternalEndSta_Element(CoordGeomType* element) {
    return GetInternalStartSta_Element(element) + element->getLength();
}

int TestAlignment::pointAt(double station, double offset, double* easting, double* northing) {
    const double distance = StationToDistance(station);
    double before = 0.0;
    for (int i = 0; i < GetElementCount(); ++i) {
        CoordGeomType* element = GetElementByIdx(i);
        const double length = element->getLength();
        // A distance on a joint goes to the earlier element. The last element also takes what lies
        // beyond the end, and the first what lies before the start, so both are extrapolated. An
        // alignment without elements falls through to 0.
        if (distance <= before + length || i + 1 == GetElementCount()) {
            Pnt point;
            if (!element->getPntAtDistanceOffset(&point, distance - before, offset)) return 0;
            *easting = point.east;
            *northing = point.north;
            return 1;
        }
        before += length;
    }
    return 0;
}

int TestAlignment::stationOf(double easting, double northing, double* station, double* offset) {
    double before = 0.0;
    for (int i = 0; i < GetElementCount(); ++i) {
        CoordGeomType* element = GetElementByIdx(i);
        const double length = element->getLength();
        double along = 0.0, across = 0.0;
        // The first element whose own range holds the point wins; there is no search for the
        // nearest. The 0.001 on both sides keeps rounding at a joint from dropping a point between
        // two elements. A point before the start or past the end gives 0, although pointAt
        // extrapolates there.
        if (element->getDistanceOffsetAtPnt(&along, &across, easting, northing) && along >= -0.001 &&
            along <= length + 0.001) {
            *station = DistanceToStation(before + along);
            *offset = across;
            return 1;
        }
        before += length;
    }
    return 0;
}

namespace {

class AlignmentReader : public XmlTestReader {
public:
    std::vector<std::unique_ptr<TestAlignment>> alignments;

private:
    // Null at the top level and also inside a tag that made no object.
    Object* parent() const { return open_.empty() ? nullptr : open_.back(); }

    void startElement(const CString& name, const wchar_t* const* attrs) override {
        Object* owner = parent();
        Object* made = nullptr;
        // Point tags count only directly inside a line, curve or spiral, so the owner is tested
        // for that kind here.
        auto* element = dynamic_cast<CoordGeomType*>(owner);
        if (name == L"Alignment") {
            alignments.push_back(std::make_unique<TestAlignment>());
            alignments.back()->OnStartElement(attrs);
            made = alignments.back().get();
        } else if (name == L"CoordGeom" && current()) {
            // The geometry is a part of the alignment and is filled in place; nothing is created
            // for this tag.
            current()->geometry.OnStartElement(attrs);
            made = &current()->geometry;
        } else if (name == L"Line" && current()) {
            made = readElement(current()->add(new Line), attrs);
        } else if (name == L"Curve" && current()) {
            made = readElement(current()->add(new Curve), attrs);
        } else if (name == L"Spiral" && current()) {
            made = readElement(current()->add(new Spiral), attrs);
        } else if (name == L"StaEquation" && current()) {
            readEquation(attrs);
        } else if (element) {
            made = pointOf(element, name);
            if (auto* point = dynamic_cast<PointType*>(made)) point->OnStartElement(attrs);
        }
        // Pushed even when null, because endElement pops once for each tag; skipping unknown tags
        // would shift the stack.
        open_.push_back(made);
    }

    template <class T> Object* readElement(T* element, const wchar_t* const* attrs) {
        element->OnStartElement(attrs);
        return element;
    }

    // Finds the point of the element that a child tag fills. Center exists for curves alone and PI
    // for curves and spirals; other names, such as PI in a line, give null and are ignored.
    static PointType* pointOf(CoordGeomType* element, const CString& name) {
        if (name == L"Start") return element->getStart();
        if (name == L"End") return element->getEnd();
        if (auto* curve = dynamic_cast<Curve*>(element)) {
            if (name == L"Center") return curve->getCenter();
            if (name == L"PI") return curve->getPI();
        }
        if (auto* spiral = dynamic_cast<Spiral*>(element); spiral && name == L"PI") return spiral->getPI();
        return nullptr;
    }

    void readEquation(const wchar_t* const* attrs) {
        StaEquationCollection* equations = current()->staequation();
        auto* equation = new StaEquation(equations);
        CString internal, ahead, desc;
        Object::xmlGetAttr(internal, L"staInternal", attrs);
        Object::xmlGetAttr(ahead, L"staAhead", attrs);
        Object::xmlGetAttr(desc, L"desc", attrs);
        // A text that cannot be assigned is not offered to the collection. Once added, the
        // equation is left to the collection; in both refused cases it is deleted here.
        if (!equation->AssignFromXML(internal, ahead, desc) || !equations->AddStaEquation(equation))
            delete equation;
    }

    // Child tags close before their parent, so the points have their text by the time Validate
    // runs on the line or spiral, and the elements are finished before the geometry's own end
    // step. A null entry fails the casts and is passed over.
    void endElement(const CString&, const CString& text) override {
        Object* closing = open_.back();
        open_.pop_back();
        if (auto* point = dynamic_cast<PointType*>(closing)) point->OnEndElement(text);
        if (auto* line = dynamic_cast<Line*>(closing)) line->Validate();
        if (auto* spiral = dynamic_cast<Spiral*>(closing)) spiral->Validate();
        if (auto* geometry = dynamic_cast<CoordGeom*>(closing)) geometry->OnEndElement();
    }

    // The alignment begun last, even after its closing tag; null before the first one.
    TestAlignment* current() const { return alignments.empty() ? nullptr : alignments.back().get(); }

    // Borrowed pointers to objects held elsewhere; popping one deletes nothing.
    std::vector<Object*> open_;
};

} // namespace

std::vector<std::unique_ptr<TestAlignment>> readAlignments(const std::string& xml) {
    AlignmentReader reader;
    // A document that fails to parse yields an empty list, even if some alignments had been read
    // by then.
    if (!reader.parse(xml)) return {};
    return std::move(reader.alignments);
}

std::string fixture(const char* name) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string and no error here.
    std::ifstream in(std::string(PL_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
