/*
 * Turns XML text into profiles, templates, road groups and surfaces for the tests. The base reader
 * calls startElement and endElement as it walks the text; a start tag creates the element, hangs
 * it on the element around it and passes on the attributes, and an end tag passes on the collected
 * text. A stack of open elements links the two and tells each new element its parent. Ownership
 * lies with the returned RoadElements for the outer elements, while inner ones go into their
 * parents' collections.
 */
#include "RoadsTestSupport.h"
#include "XmlTestReader.h"

#include "shared-library/model/CircCurve.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/Roadway.h"
#include "shared-library/model/UnsymParaCurve.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneHinge.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"

namespace {

class RoadReader : public XmlTestReader {
public:
    RoadElements elements;

private:
    // The list takes ownership at once, before any attribute is read, and the plain pointer is
    // returned just for filling the element.
    template <class T> static T* top(std::vector<std::unique_ptr<T>>& list, T* made) {
        list.emplace_back(made);
        return made;
    }

    Object* make(const CString& name, const wchar_t* const* attrs) {
        // The parent is null at the root and also inside an element that was not recognised. The
        // casts below then fail, so the content of an unknown element is skipped, except for the
        // four outer kinds, which are matched by name at any depth.
        Object* parent = open_.empty() ? nullptr : open_.back();
        if (name == L"ProfAlign") return read(top(elements.profiles, new ProfAlign(nullptr)), attrs);
        if (name == L"Zones") return read(top(elements.templates, new Zones(nullptr)), attrs);
        if (name == L"Roadways") return read(top(elements.roadways, new Roadways(nullptr)), attrs);
        if (name == L"ProfSurf") return read(top(elements.surfaces, new ProfSurf(nullptr)), attrs);
        if (auto* profile = dynamic_cast<ProfAlign*>(parent)) return vertical(profile, name, attrs);
        if (auto* zones = dynamic_cast<Zones*>(parent)) return templateChild(zones, name, attrs);
        if (auto* zone = dynamic_cast<Zone*>(parent)) return zoneEntry(zone, name, attrs);
        if (auto* group = dynamic_cast<Roadways*>(parent); group && name == L"Roadway")
            return road(group, attrs);
        if (auto* surface = dynamic_cast<ProfSurf*>(parent); surface && name == L"PntList2D")
            return attach(surface->getPntList2D(), new PntList2D(surface), attrs);
        return nullptr;
    }

    template <class T> static T* read(T* element, const wchar_t* const* attrs) {
        element->OnStartElement(attrs);
        return element;
    }
    // Adding at the tail keeps document order, and the element is already in its list when it
    // receives its attributes.
    template <class List, class T> static T* attach(List& list, T* element, const wchar_t* const* attrs) {
        list.AddTail(element);
        return read(element, attrs);
    }

    static Object* vertical(ProfAlign* profile, const CString& name, const wchar_t* const* attrs) {
        PVIElementCollection& list = profile->PVIElements();
        if (name == L"PVI") return attach(list, new PVI(profile), attrs);
        if (name == L"ParaCurve") return attach(list, new ParaCurve(profile), attrs);
        if (name == L"UnsymParaCurve") return attach(list, new UnsymParaCurve(profile), attrs);
        if (name == L"CircCurve") return attach(list, new CircCurve(profile), attrs);
        return nullptr;
    }

    static Object* templateChild(Zones* zones, const CString& name, const wchar_t* const* attrs) {
        if (name == L"Zone") return attach(zones->zone(), new Zone(zones), attrs);
        if (name == L"ZoneHinge") return attach(zones->zonehinge(), new ZoneHinge(zones), attrs);
        return nullptr;
    }

    static Object* zoneEntry(Zone* zone, const CString& name, const wchar_t* const* attrs) {
        if (name == L"ZoneWidth") return attach(zone->zonewidth(), new ZoneWidth(zone), attrs);
        if (name == L"ZoneSlope") return attach(zone->zoneslope(), new ZoneSlope(zone), attrs);
        if (name == L"ZoneCutFill") return attach(zone->zonecutfill(), new ZoneCutFill(zone), attrs);
        return nullptr;
    }

    // The reader names a road before it hands over the start tag.
    static Object* road(Roadways* group, const wchar_t* const* attrs) {
        // A road is stored under its name, so the name has to be fetched before the road can enter
        // the group. Roadway reads no attributes in OnStartElement, which is why it is set here by
        // hand.
        auto* road = new Roadway(group);
        CString name;
        Object::xmlGetAttr(name, L"name", attrs);
        road->setName(name);
        // When the group does not take the road, it still belongs to this function and is deleted
        // here. The null result makes the reader skip whatever the road contains.
        if (!group->Roadway().SetAt(name, road)) {
            delete road;
            return nullptr;
        }
        return read(road, attrs);
    }

    void startElement(const CString& name, const wchar_t* const* attrs) override {
        // Null is pushed too, so that each end tag pops the entry of its own start tag.
        open_.push_back(make(name, attrs));
    }

    void endElement(const CString&, const CString& text) override {
        Object* closing = open_.back();
        open_.pop_back();
        // An unknown element is null here, and a cast of null stays null, so its text goes
        // nowhere.
        if (auto* vertical = dynamic_cast<VerticalElement*>(closing)) vertical->OnEndElement(text);
        if (auto* list = dynamic_cast<PntList2D*>(closing)) list->OnEndElement(text);
        if (auto* surface = dynamic_cast<ProfSurf*>(closing)) surface->OnEndElement(text);
    }

    // Holds plain pointers that own nothing; the elements belong to their lists.
    std::vector<Object*> open_;
};

} // namespace

RoadElements readRoadElements(const std::string& xml) {
    RoadReader reader;
    if (!reader.parse(xml)) return {};
    // The move is required: a member is not moved implicitly on return, and vectors of unique_ptr
    // cannot be copied. After a failed parse, elements already built are destroyed with the
    // reader.
    return std::move(reader.elements);
}
