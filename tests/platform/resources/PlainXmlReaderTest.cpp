#include "platform/resources/PlainXmlReader.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <random>
#include <string>

namespace {

// The element as the parser reads it: its name, its attributes in order, then its child elements or
// else its text, in brackets.
void ParsedTree(const tinyxml2::XMLElement* e, std::string& out) {
    out += "[";
    out += e->Name();
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        out += std::string(" ") + a->Name() + "=" + a->Value();
    if (const tinyxml2::XMLElement* child = e->FirstChildElement()) {
        for (; child; child = child->NextSiblingElement())
            ParsedTree(child, out);
    } else if (const char* text = e->GetText()) {
        out += std::string("|") + text;
    }
    out += "]";
}

// None on a parse error.
std::optional<std::string> Parsed(const std::string& text) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(text.data(), text.size());
    if (doc.Error() || !doc.RootElement()) return std::nullopt;
    std::string out;
    ParsedTree(doc.RootElement(), out);
    return out;
}

// The same as the reader reads it; the elements named Leaf are read for their text, the others for
// their children.
void Walk(PlainXmlReader& xml, const PlainXmlReader::Element& e, std::string& out, bool textInside) {
    out += "[" + std::string(e.name);
    for (std::size_t k = 0; k < e.attributeCount; ++k)
        out += " " + std::string(e.attributes[k].name) + "=" + e.attributes[k].value;
    if (!e.closed) {
        if (textInside) {
            if (const auto text = xml.Text(); text && !text->empty()) out += "|" + std::string(*text);
        } else {
            for (const PlainXmlReader::Element* child = xml.Child(); child; child = xml.Child())
                Walk(xml, *child, out, child->name == "Leaf");
        }
    }
    out += "]";
}

// What the reader reads of the text (elements named Leaf hold text); none when it fails.
std::optional<std::string> Plain(const std::string& text) {
    PlainXmlReader xml(text);
    const PlainXmlReader::Element* root = xml.Root();
    if (!root) return std::nullopt;
    std::string out;
    Walk(xml, *root, out, root->name == "Leaf");
    if (!xml.Finished()) return std::nullopt;
    return out;
}

TEST(PlainXmlReader, ReadsWhatTheParserReads) {
    struct Case {
        std::string text;
        const char* read; // the reader's tree, or null when it leaves the text to the parser
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- a -->\n<Root a=\"1\" b='two'>\n  <Leaf id=\"5\">  five  </Leaf>\n"
         "  <!-- -- -->\n  <Item x = \"3\"\t/>\n</Root>\n<!-- after -->\n",
         "[Root a=1 b=two[Leaf id=5|  five  ][Item x=3]]"},
        // Entities and references resolved as the parser resolves them.
        {"<Leaf v=\"&lt;&amp;&gt;&quot;&apos;\">&#65;&#x42;&#xe9;&#233;&#x20AC;&#x1F600;&#10;</Leaf>",
         "[Leaf v=<&>\"'|AB\xc3\xa9\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\n]"},
        // White space alone is no text; with other characters it is all kept.
        {"<Root><Leaf> \n\t</Leaf><Leaf>\n x \n</Leaf><Leaf/><Leaf></Leaf></Root>",
         "[Root[Leaf][Leaf|\n x \n][Leaf][Leaf]]"},
        {"<Root></Root >", "[Root]"},
        {"<?a?><?b?><Root/>", "[Root]"},
        {"<Root v=\"\xc3\xa9\" w=\"a > b\"/>", "[Root v=\xc3\xa9 w=a > b]"},
        // Refused, though the parser may read them: left to it.
        {"<!-- a --><?xml version=\"1.0\"?><Root/>", nullptr}, // the parser refuses this too
        {"\xef\xbb\xbf<Root/>", nullptr},
        {"<Root>\r\n</Root>", nullptr},
        {std::string("<Root a=\"\0\"/>", 13), nullptr},
        {"<Root><![CDATA[x]]></Root>", nullptr},
        {"<!DOCTYPE r><Root/>", nullptr},
        {"<Root a=\"1\" a=\"2\"/>", nullptr},
        {"<Root a=\"&#0;\"/>", nullptr},
        {"<Root a=\"&#X41;\"/>", nullptr},
        {"<Root a=\"&#x;\"/>", nullptr},
        {"<Root a=\"&#x200000;\"/>", nullptr},
        {"<Root a=\"&nbsp;\"/>", nullptr},
        {"<Root a=\"&amp\"/>", nullptr},
        {"<Root>text<Leaf/></Root>", nullptr},
        {"<Root/><Root/>", nullptr},
        {"<Root><Leaf>x</Leaf>", nullptr},
        {"<Root></Rot>", nullptr},
        {"<Root><Leaf>x<!-- c --></Leaf></Root>", nullptr},
        {"<R\xc3\xa9/>", nullptr},
        {"< Root/>", nullptr},
        {"<Root a=1/>", nullptr},
        {"<Root a=\"1/>", nullptr},
        {"<Root>", nullptr},
        {"<Root><!-- open </Root>", nullptr},
        {"", nullptr},
        {" ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto plain = Plain(c.text);
        EXPECT_EQ(plain.has_value(), c.read != nullptr);
        if (!c.read) continue;
        EXPECT_EQ(*plain, c.read);
        EXPECT_EQ(Parsed(c.text), plain);
    }
}

// Whatever the reader reads of a damaged file, the parser reads alike: a resource file with one
// byte changed, dropped or added at every place, each of a few bytes that matter to XML.
TEST(PlainXmlReader, ADamagedFileIsReadAsTheParserReadsItOrLeftToIt) {
    const std::string sample = "<?xml version=\"1.0\"?>\n<!-- texts -->\n<Root>\n"
                               "  <Leaf id=\"1\" note='a'>One &amp; &#65;</Leaf>\n"
                               "  <Item id=\"2\" class=\"Button\" style=\"WS_CHILD|WS_VISIBLE\"/>\n"
                               "  <Group><Item x=\"-1\"/></Group>\n</Root>\n";
    ASSERT_TRUE(Plain(sample).has_value());
    const std::string bytes = "<>/=\"'&;#!?- x\n\r";
    int read = 0;
    for (std::size_t at = 0; at <= sample.size(); ++at)
        for (char b : bytes)
            for (int edit = 0; edit < 3; ++edit) {
                std::string text = sample;
                if (edit == 0 && at < text.size()) text[at] = b;
                if (edit == 1 && at < text.size()) text.erase(at, 1);
                if (edit == 2) text.insert(at, 1, b);
                const auto plain = Plain(text);
                if (!plain) continue;
                ++read;
                ASSERT_EQ(Parsed(text), plain) << text;
            }
    EXPECT_GT(read, 0);
}

} // namespace
