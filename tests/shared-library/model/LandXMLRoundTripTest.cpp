/*
 * Reads LandXML text into a document through a small element reader, writes the document out and
 * compares the bytes. Reading the written text once more must give the same bytes, which shows
 * that nothing is lost or altered on the way. The reader covers the root, units, projects and
 * applications, and a last test hands the output to xmllint as an independent judge.
 */
#include "ModelTestSupport.h"
#include "XmlTestReader.h"

#include "shared-library/model/Application.h"
#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/Imperial.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/Project.h"
#include "shared-library/model/ProjectCollection.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A small reader over expat for the elements of the document frame; the project's own reader
// does the same for the whole model.
class FrameReader : public XmlTestReader {
public:
    explicit FrameReader(TestDoc& doc) : doc_(doc) {}

private:
    // Each start tag pushes exactly one slot, so each end tag can pop one without looking at the
    // name.
    void endElement(const CString&, const CString&) override { units_.pop_back(); }

    void startElement(const CString& name, const wchar_t* const* attrs) override {
        // Must be taken before the push below, while the top slot still belongs to the enclosing
        // element.
        Units* current = units_.empty() ? nullptr : units_.back();
        units_.push_back(nullptr);
        if (name == L"LandXML") return readRoot(attrs);
        if (name == L"Units") {
            // Fills this element's own slot, so a direct child finds the record as current. An
            // Imperial or Metric anywhere else finds null and is skipped.
            units_.back() = new Units(doc_.units());
            doc_.units()->AddUnits(units_.back());
        } else if (name == L"Imperial" && current) {
            auto* imperial = new Imperial(current);
            imperial->OnStartElement(attrs);
            current->setSelectedUnits(imperial);
        } else if (name == L"Metric" && current) {
            auto* metric = new Metric(current);
            metric->OnStartElement(attrs);
            current->setSelectedUnits(metric);
        } else if (name == L"Project") {
            auto* project = new Project();
            // The attributes have to be read before SetAt, because the name they carry is the key.
            project->OnStartElement(attrs);
            // A project that the collection refuses stays with the reader, which must delete it.
            if (!doc_.project().SetAt(project->getName(), project)) delete project;
        } else if (name == L"Application") {
            auto* application = new Application();
            application->OnStartElement(attrs);
            doc_.application().AddTail(application);
        }
    }

    // Calls a setter only for an attribute that is present, so the flags of absent ones stay as
    // the document set them up and the writer leaves out those still off. For readOnly, any text
    // other than "true" is stored as false.
    void readRoot(const wchar_t* const* attrs) {
        CString value;
        if (Object::xmlGetAttr(value, L"date", attrs)) doc_.setDate(value);
        if (Object::xmlGetAttr(value, L"time", attrs)) doc_.setTime(value);
        if (Object::xmlGetAttr(value, L"version", attrs)) doc_.setVersion(value);
        if (Object::xmlGetAttr(value, L"language", attrs)) doc_.setLanguage(value);
        if (Object::xmlGetAttr(value, L"readOnly", attrs)) doc_.setReadOnly(value == L"true");
    }

    TestDoc& doc_;
    // The Units record open at each depth, null for other elements.
    std::vector<Units*> units_;
};

// A file that cannot be opened gives an empty string, not an error.
std::string fixture(const char* name) {
    return readBytes(std::filesystem::path(PL_TEST_DATA) / "landxml" / name);
}

std::string writeDoc(const TestDoc& doc) {
    return written([&](FStream& s) { doc.toXml(s); });
}

// The document read from the text and written again.
std::string reread(const std::string& text) {
    TestDoc doc;
    FrameReader reader(doc);
    if (!reader.parse(text)) return "<parse failed>";
    return writeDoc(doc);
}

} // namespace

TEST(LandXMLRoundTripTest, FrameIsReadAndWrittenBack) {
    TestDoc doc;
    FrameReader reader(doc);
    ASSERT_TRUE(reader.parse(fixture("imperial-project-application.xml")));

    ASSERT_EQ(doc.units()->GetUnitsCount(), 1u);
    EXPECT_EQ(doc.IsMetric(nullptr), 0);
    // The US survey foot is defined as 1200/3937 metre, about 0.3048006, slightly longer than the
    // international foot of 0.3048.
    EXPECT_DOUBLE_EQ(doc.units()->GetUnitsByIdx(0)->getLinearScale(), 1200.0 / 3937.0);
    Project* project = nullptr;
    ASSERT_EQ(doc.project().Lookup(L"Route 9 & Main", project), 1);
    EXPECT_EQ(project->getDesc(), L"Caf\u00e9 <north> \"A\"");
    EXPECT_EQ(project->getState(), EnumStateType::kProposed);
    ASSERT_EQ(doc.application().GetCount(), 1);
    EXPECT_EQ(doc.application().GetAt(0)->getManufacturerURL(), L"http://example.com/?a=1&b=2");

    std::string out = writeDoc(doc);
    // No language attribute appears: the document would answer "English", but its flag was never
    // turned on.
    EXPECT_EQ(out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<LandXML date=\"2024-03-01\" time=\"10:15:00\" version=\"1.2\" readOnly=\"false\">"
              "<Units><Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" volumeUnit=\"cubicYard\" "
              "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" diameterUnit=\"inch\" widthUnit=\"foot\" "
              "heightUnit=\"foot\" angularUnit=\"decimal degrees\" directionUnit=\"decimal dd.mm.ss\">"
              "</Imperial></Units>"
              "<Project name=\"Route 9 &amp; Main\" desc=\"Caf\xC3\xA9 &lt;north&gt; &quot;A&quot;\" "
              "state=\"proposed\"></Project>"
              "<Application name=\"Field Collector\" desc=\"Field\" manufacturer=\"Example Surveys\" "
              "version=\"2.1\" manufacturerURL=\"http://example.com/?a=1&amp;b=2\" "
              "timeStamp=\"2024-03-01T10:15:00\"></Application>"
              "</LandXML>");
    // The expected text above fixes one writing; this fixes that reading it again changes nothing.
    EXPECT_EQ(reread(out), out) << "what is written reads back to the same document";
}

TEST(LandXMLRoundTripTest, MetricUnitsAndControlCharactersSurvive) {
    // Already the rewritten form, so the last check compares two outputs and does not depend on
    // how the fixture is laid out.
    std::string first = reread(fixture("metric-all-units.xml"));
    EXPECT_NE(first.find("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\""), std::string::npos)
        << first;
    EXPECT_EQ(first.find("directionUnit"), std::string::npos) << "a text in other case is no unit";
    EXPECT_NE(first.find("angularUnit=\"grads\""), std::string::npos);
    // Tab and line feed must leave as character references, since an XML parser turns the bare
    // characters in an attribute value into spaces.
    EXPECT_NE(first.find("name=\"Tab&#9;and&#10;line\""), std::string::npos) << first;
    EXPECT_EQ(reread(first), first);
}

TEST(LandXMLRoundTripTest, WrittenFileIsWellFormedForXmllint) {
    ASSERT_TRUE(outside::Program("xmllint"));
    for (const char* name : {"imperial-project-application.xml", "metric-all-units.xml"}) {
        ScratchFolder folder;
        auto path = folder.file("out.xml");
        // Rereading makes a scratch folder of its own and moves the device root for a while. This
        // path is a plain file system path, so it still points into the outer folder.
        writeBytes(path, reread(fixture(name)));
        std::string command = "xmllint --noout '" + path.string() + "' 2>&1";
        // xmllint exits with 0 only when it could parse the file; its messages go to the test
        // output.
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
}
