// Attributes set by option strings: inheritance, override, unset, the colour lock, and option strings
// that do not parse.
#include "GraphicsFixture.h"
#include "outside/plgraphics/OptionString.h"
#include "outside/plgraphics/Traversal.h"

using namespace plg;

namespace {

State StateAt(const char* path) {
    Segment* s = Engine::Get().Resolve(path, false);
    EXPECT_NE(s, nullptr) << path;
    return s ? NetState(*s) : State();
}

TEST_F(GraphicsTest, AttributesInheritOverrideAndUnset) {
    const std::vector<float> map(256 * 3, 0.5f);
    OpenSegment("/");
    SetColorMap(map);
    CloseSegment();
    OpenSegment("/p");
    SetVisibility("everything=off, markers=on, lines=on");
    SetMarkerSymbol("+");
    SetColorByIndex("markers,text", 1);
    SetSelectability("everything = off");
    OpenSegment("c");
    SetVisibility("lines=off");
    SetMarkerSize(4);
    SetSelectability("geometry=on");
    OpenSegment("g");
    CloseSegment();
    CloseSegment();
    CloseSegment();
    const State g = StateAt("/p/c/g");
    EXPECT_TRUE(g.visible[kMarkers]);
    EXPECT_FALSE(g.visible[kLines]) << "the child overrides";
    EXPECT_FALSE(g.visible[kFaces]) << "from the parent";
    EXPECT_EQ(g.markerSymbol, "+");
    EXPECT_EQ(g.markerSize, 4);
    EXPECT_EQ(g.color[kMarkers].index, 1);
    EXPECT_EQ(g.ColorOf(kText).r, 0.5f);
    EXPECT_TRUE(g.selectable[kMarkers]);
    EXPECT_FALSE(g.selectable[kWindows]);
    OpenSegment("/p/c");
    EXPECT_EQ(ShowSelectability(), "faces=on,edges=on,lines=on,markers=on,text=on,images=on");
    UnsetOneVisibility("lines");
    UnsetSelectability();
    CloseSegment();
    EXPECT_TRUE(StateAt("/p/c/g").visible[kLines]);
    EXPECT_FALSE(StateAt("/p/c/g").selectable[kMarkers]);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GraphicsTest, ColourLockForcesTheSegmentColourOnItsSubtree) {
    OpenSegment("/model");
    SetColorByIndex("geometry", 8);
    SetRenderingOptions("attribute lock=color");
    OpenSegment("layer");
    SetColorByIndex("markers", 1);
    SetColor("lines=red");
    CloseSegment();
    CloseSegment();
    EXPECT_EQ(StateAt("/model/layer").color[kMarkers].index, 8);
    EXPECT_EQ(StateAt("/model/layer").color[kLines].index, 8);
    OpenSegment("/model");
    UnsetRenderingOptions();
    CloseSegment();
    EXPECT_EQ(StateAt("/model/layer").color[kMarkers].index, 1);
    EXPECT_EQ(StateAt("/model/layer").color[kLines].rgb.r, 1.f);
}

TEST_F(GraphicsTest, StylesApplyBeforeTheSegmentsOwnAttributes) {
    OpenSegment("?style library/mapfont");
    SetTextFont("name = tahoma, size = 1oru");
    SetColorByIndex("text", 3);
    CloseSegment();
    OpenSegment("/work");
    StyleSegment("?style library/mapfont");
    SetColorByIndex("text", 4);
    CloseSegment();
    const State s = StateAt("/work");
    EXPECT_EQ(s.fontName, "tahoma");
    EXPECT_EQ(s.fontUnit, FontUnit::ObjectRelative);
    EXPECT_EQ(s.color[kText].index, 4);
}

TEST_F(GraphicsTest, TheMapsOptionStringsAllParse) {
    OpenSegment("/v");
    SetHeuristics("related selection limit=5");
    SetHeuristics("no backplane culls, no concave polygons, hidden surfaces=on");
    SetHeuristics("no concave polygons, no hidden surfaces, no backplane culls, no quick moves");
    SetDriverOptions("selection proximity=0.650000");
    SetDriverOptions("physical size = (11.707317, 15.609756)");
    SetDriverOptions("no double-buffering, debug=80, disable input, no update interrupts");
    SetRenderingOptions("no lighting interpolation, hsra = software z buffer, technology = sfb");
    SetRenderingOptions("no color interpolation, no lighting interpolation, quantization=threshold");
    SetVisibility("lines=on, faces=on, text=on, edges=on, markers=on");
    SetVisibility("lights=off, markers=on, faces=on, edges=on, lines=on, text=on, images=on");
    SetSelectability("everything=off,geometry=on");
    SetColor("ambient=white");
    SetColorByIndex("lines,edges,markers,text", 255);
    SetColorByIndex("windows", 0);
    SetTextFont("name=DejaVu Sans, size=12pt, transforms=off, rotation=follow path");
    SetTextFont("name = tahoma, size=14px, transforms=off");
    SetTextAlignment("<v");
    SetTextAlignment(".>");
    SetLinePattern("- -");
    SetLinePattern("....");
    SetMarkerSymbol("\\./");
    SetHandedness("right");
    SetCallback("draw dc marker = sketch_marker");
    SetCallback("draw dc polyline = arrow_line");
    SetUserOptions("qstin=on");
    SetSystemOptions("font directory = windows");
    CloseSegment();
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    const State s = StateAt("/v");
    EXPECT_EQ(s.relatedLimit, 5);
    EXPECT_FALSE(s.hiddenSurfaces);
    EXPECT_FLOAT_EQ(s.proximity, 0.65f);
    EXPECT_FALSE(s.leftHanded);
    EXPECT_EQ(s.linePattern, LinePattern::Dotted);
}

TEST_F(GraphicsTest, OptionStringsThatDoNotParseChangeNothing) {
    OpenSegment("/v");
    SetVisibility("markers=off");
    SetMarkerSymbol("+");
    SetHeuristics("related selection limit=2");
    struct Case {
        const char* name;
        void (*set)(std::string_view);
        const char* text;
    };
    const Case cases[] = {
        {"unknown type", SetVisibility, "markers=on, widgets=off"},
        {"bad switch", SetVisibility, "markers=maybe"},
        {"no name", SetVisibility, "=on"},
        {"unbalanced", SetDriverOptions, "physical size = (1, 2"},
        {"two numbers", SetDriverOptions, "physical size = (1)"},
        {"negative", SetDriverOptions, "selection proximity=-1"},
        {"symbol", SetMarkerSymbol, "<>>"},
        {"limit", SetHeuristics, "related selection limit=many"},
        {"lock", SetRenderingOptions, "attribute lock=everything"},
        {"font size", SetTextFont, "size=0px"},
        {"alignment", SetTextAlignment, "<<<<"},
        {"colour", SetColor, "lines=nocolour"},
    };
    for (const Case& c : cases) {
        errors.clear();
        c.set(c.text);
        EXPECT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors.empty() ? 0 : errors[0].category, kErrorOption) << c.name;
    }
    std::string nested = "a=";
    for (int i = 0; i < 10; ++i)
        nested += "(";
    errors.clear();
    SetUserOptions(nested);
    EXPECT_EQ(errors.size(), 1u);
    CloseSegment();
    const State s = StateAt("/v");
    EXPECT_FALSE(s.visible[kMarkers]);
    EXPECT_TRUE(s.visible[kLines]);
    EXPECT_EQ(s.markerSymbol, "+");
    EXPECT_EQ(s.relatedLimit, 2);
}

TEST_F(GraphicsTest, MarkerSymbolsAreTheFeatureCodesTwentySevenAndTheStakeTriangle) {
    // As the feature codes spell them: names are kept in lower case, blanks around them dropped.
    const char* accepted[] = {"*",    "X",   "+",   ".",   "()",  "(*)", "(.)",  "(+)", "(x)", "(())",
                              "[]",   "[*]", "[.]", "[x]", "<>",  "<*>", "<.>",  "<+>", "/\\", "/*\\",
                              "/.\\", "|>",  "|*>", "<|",  "<*|", "\\/", "\\*/", "\\./"};
    OpenSegment("/m");
    for (const char* name : accepted) {
        SetMarkerSymbol(std::string(" ") + name + " ");
        std::string lower = name;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Engine::Get().Resolve("/m", false)->attributes.markerSymbol, lower) << name;
    }
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    for (const char* wrong : {"", "o", "[+]", "((", "< >", "()()", "\\.", "|>>"}) {
        errors.clear();
        SetMarkerSymbol(wrong);
        ASSERT_EQ(errors.size(), 1u) << wrong;
        EXPECT_EQ(errors[0].category, kErrorOption);
        EXPECT_EQ(errors[0].message, "unknown marker symbol \"" + std::string(wrong) + "\"");
    }
    CloseSegment();
    EXPECT_EQ(StateAt("/m").markerSymbol, "\\./") << "a refused name keeps the last one";
}

TEST(OptionStringTest, SplitsAtTopLevelCommasWithinItsBounds) {
    std::vector<Option> options;
    std::string error;
    ASSERT_TRUE(
        OptionString::Parse("No  Related Selection Limit, physical size = (1, 2), markers", options, error));
    ASSERT_EQ(options.size(), 3u);
    EXPECT_TRUE(options[0].negated);
    EXPECT_EQ(options[0].name, "related selection limit");
    EXPECT_EQ(options[1].value, "(1, 2)");
    EXPECT_FALSE(options[2].hasValue);
    EXPECT_FALSE(OptionString::Parse(std::string(OptionString::kMaxLength + 1, 'a'), options, error));
    std::string many;
    for (std::size_t i = 0; i <= OptionString::kMaxOptions; ++i)
        many += "a,";
    EXPECT_FALSE(OptionString::Parse(many, options, error));
    EXPECT_FALSE(OptionString::Parse("a=)", options, error));
}

} // namespace
