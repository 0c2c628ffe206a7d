#include "PointsTestSupport.h"

#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureControl.h"
#include "tests/support/OutsideTools.h"

#include <cstdlib>

class FigureChainTest : public PointsTest {
protected:
    FigureChainTest() {
        for (const wchar_t* id : {L"1", L"2", L"3"})
            services.addPoint(id, 0, 0, 0);
        writeBytes("codes.csv", "KEY\nFENCE,Wire fence\n");
        library.LoadAutomapFile(device("codes.csv"));
        services.library = &library;
    }
    std::string chainOf(const FigInfo& figure, const std::string& file = "chain.xml") {
        {
            FStream stream(device(file));
            figures.WriteFigureXml(stream, &figure);
            EXPECT_EQ(stream.Close(), 1);
        }
        return readBytes(file);
    }

    AutomapCollectionQV automapLibrary;

    CEdFcfDoc library{automapLibrary};
    CFigures figures;
};

TEST_F(FigureChainTest, ChainsNameTheirCodeInstanceAndPoints) {
    MemoryFigure none(services, {{L"1", 0}, {L"2", 0}, {L"3", 0}}, library.GetFeatNoCode());
    EXPECT_EQ(chainOf(none.header),
              "<Chain name=\"NODESC0 \" code=\"NODESC\" DTMAttribute=\"ground\">1 2 3</Chain>");

    FeatureControl* fence = library.FindFeatNotDefault(L"FENCE");
    feature::excludeFromSurface(*fence) = 1;
    MemoryFigure coded(services, {{L"1", 0}, {L"2", 0}}, fence);
    coded.header.grpNum = 2;
    coded.header.desc = L"Back <line> & \"gate\"";
    EXPECT_EQ(chainOf(coded.header),
              "<Chain name=\"FENCE2\" desc=\"Back &lt;line&gt; &amp; &quot;gate&quot;\" "
              "code=\"FENCE\" DTMAttribute=\"feature\">1 2</Chain>");

    services.codedNames = 1;
    services.codes[L"1"] = L"FENCE";
    EXPECT_NE(chainOf(coded.header).find(">FENCE1 NODESC2<"), std::string::npos);
}

TEST_F(FigureChainTest, ChainsValidateAgainstTheSchema) {
    ASSERT_TRUE(outside::Program("xmllint"));
    MemoryFigure none(services, {{L"1", 0}, {L"2", 0}}, library.GetFeatNoCode());
    MemoryFigure coded(services, {{L"1", 0}, {L"3", 0}}, library.FindFeatNotDefault(L"FENCE"));
    coded.header.desc = L"A & B";
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML version=\"1.2\"><Surfaces>"
                            "<Surface name=\"Ground\"><SourceData>" +
                            chainOf(none.header, "a.xml") + chainOf(coded.header, "b.xml") +
                            "</SourceData></Surface></Surfaces></LandXML>";
    writeBytes("doc.xml", doc);
    const std::string command = "xmllint --noout --schema '" PL_TEST_DATA "/landxml/chain-sourcedata.xsd' '" +
                                host("doc.xml").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << doc;
}
