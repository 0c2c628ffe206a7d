/*
 * Takes a DXF test from code and value pairs to coordinates it can compare. PairsText or
 * EntitiesFile makes the text, Read writes it under the device root and gives its device path to
 * the collection's reader, and Shapes turns what arrived in a layer back into plain points. A
 * layer is found by its name together with the file it came from, so a test that reads under
 * another file name must pass that name to Layer as well; Shapes looks only at the default one.
 */
#pragma once
// Drawings for the DXF tests: a device root of their own, DXF text made from pairs, and the map
// geometry a read left in a layer, in project coordinates.
#include "MapFixture.h"
#include "platform/system/DeviceRoot.h"
#include "program/dxf/NDCDxf.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/projectmodel/DXFObjectQV.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using Pairs = std::vector<std::pair<int, std::string>>;

// Code and value each take a line of their own, so {0, "EOF"} becomes "0\nEOF\n"; an empty list
// gives an empty text.
inline std::string PairsText(const Pairs& pairs) {
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

// The pairs as the body of an ENTITIES section of a whole file.
inline std::string EntitiesFile(const Pairs& entities) {
    return PairsText({{0, "SECTION"}, {2, "ENTITIES"}}) + PairsText(entities) +
           PairsText({{0, "ENDSEC"}, {0, "EOF"}});
}

// The type is the engine's own word for the item, such as "polyline" or "circular arc". The points
// stay empty for a type that ShapesOf does not unpack.
struct Shape {
    std::string type;
    std::vector<double> points; // project coordinates, x y z per point
    std::string text = {};      // only a text entity's
};

class DxfTest : public MapTest {
public:
    using MapTest::MapTest;
    void SetUp() override {
        MapTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's files.
        // Tests within one process use the same folder in turn, which is why TearDown removes it
        // whole.
        root = std::filesystem::temp_directory_path() / ("dxf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        DeviceRoot::SetRoot(root);
        collection = std::make_unique<DXFCollectionQV>();
    }
    void TearDown() override {
        // The steps of SetUp in reverse: the collection goes first, then the files it read, then
        // the base fixture.
        collection->CacheUnload();
        collection.reset();
        std::filesystem::remove_all(root);
        MapTest::TearDown();
    }

    // Written in binary so that the line ends stay as given. The result is the device path,
    // "\\drawing.dxf" by default; the name is widened one char at a time, so it has to be plain
    // ASCII.
    CString Put(const std::string& text, const char* name = "drawing.dxf") {
        std::ofstream(root / name, std::ios::binary) << text;
        return CString(L"\\") + CString(std::wstring(name, name + std::strlen(name)));
    }
    int Read(const std::string& text, CString* error = nullptr, const char* name = "drawing.dxf") {
        return collection->GetDxf().Read(model, Put(text, name), error);
    }
    DXFObjectQV* Layer(const wchar_t* name, const char* file = "drawing.dxf") {
        return collection->Lookup(name,
                                  CString(L"\\") + CString(std::wstring(file, file + std::strlen(file))));
    }

    // Every item below the segment, included blocks not followed.
    static std::vector<plg::Key> Items(plg::Key segment) {
        std::vector<plg::Key> items;
        // The segment is open only for the search and is closed before the recursion below opens
        // the inner ones, so no level works inside another's open segment.
        plg::OpenSegmentByKey(segment);
        const std::vector<plg::Key> contents = plg::FindContents(".", "everything");
        plg::CloseSegment();
        for (plg::Key key : contents) {
            if (plg::ShowKeyType(key) != "segment") {
                items.push_back(key);
                continue;
            }
            for (plg::Key inner : Items(key))
                items.push_back(inner);
        }
        return items;
    }

    // A layer that does not exist gives an empty list, so a test sees a wrong count instead of
    // following a null pointer.
    std::vector<Shape> Shapes(const wchar_t* layer) {
        DXFObjectQV* object = Layer(layer);
        return object ? ShapesOf(object->getNDCkey(), true) : std::vector<Shape>{};
    }

    // With shifted set, the model's origin is added to each coordinate: an origin easting of 1000
    // and a stored x of 5 give 1005. Without it the points come back as the engine holds them.
    std::vector<Shape> ShapesOf(plg::Key segment, bool shifted) {
        std::vector<Shape> shapes;
        const double o[3] = {shifted ? model->OriginEasting() : 0, shifted ? model->OriginNorthing() : 0,
                             shifted ? model->OriginElevation() : 0};
        auto add = [&](Shape& s, const double* p, int count) {
            for (int i = 0; i < count * 3; ++i)
                s.points.push_back(p[i] + o[i % 3]);
        };
        for (plg::Key key : Items(segment)) {
            Shape s{plg::ShowKeyType(key), {}, {}};
            if (s.type == "polyline") {
                int n = 0;
                // The first call passes no buffer and only learns the count; the second fills a
                // buffer of three doubles per point.
                hoops_show_polyline(key, &n, nullptr);
                std::vector<double> p(std::size_t(n) * 3);
                hoops_show_polyline(key, &n, p.data());
                add(s, p.data(), n);
            } else if (s.type == "circular arc") {
                double p[9];
                hoops_show_arc(key, p, p + 3, p + 6);
                add(s, p, 3);
            } else if (s.type == "marker") {
                double p[3];
                hoops_show_marker(key, p, p + 1, p + 2);
                add(s, p, 1);
            } else if (s.type == "text") {
                plg::Point at;
                plg::ShowText(key, at, s.text);
                const double p[3] = {at.x, at.y, at.z};
                add(s, p, 1);
            } else if (s.type == "circle") {
                plg::Point a, b, c;
                plg::ShowCircle(key, a, b, c);
                const double p[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
                add(s, p, 3);
            }
            // Added even when no branch matched, so the number of shapes is the number of items.
            shapes.push_back(s);
        }
        return shapes;
    }

    std::filesystem::path root;
    std::unique_ptr<DXFCollectionQV> collection;
};
