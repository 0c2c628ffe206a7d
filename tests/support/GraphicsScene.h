#pragma once
// A small scene that shows most of what the graphics engine draws: markers of every symbol, dashed and
// weighted lines, aligned text, a coloured cube whose hidden faces must not show, an image and a
// heads-up item. Built under the window segment given.
#include "outside/plgraphics/Graphics.h"

#include <cstdint>
#include <vector>

inline void BuildGraphicsScene(plg::Key window) {
    using namespace plg;
    OpenSegmentByKey(window);
    SetColor("windows=white, geometry=black");
    SetHandedness("right");
    SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 100, 100, Projection::Orthographic});
    OpenSegment("scene");
    OpenSegment("markers");
    const char* symbols[] = {"+", "x", ".", "()", "(*)", "\\./"};
    SetColor("markers=blue");
    SetMarkerSize(1.5f);
    for (int i = 0; i < 6; ++i) {
        OpenSegment(EscapeName(symbols[i]));
        SetMarkerSymbol(symbols[i]);
        InsertMarker({-40.f + 16 * i, 40, 0});
        CloseSegment();
    }
    CloseSegment();
    OpenSegment("lines");
    SetColor("lines=red");
    SetLinePattern("- -");
    InsertPolyline(std::vector<Point>{{-45, 28, 0}, {45, 28, 0}});
    OpenSegment("heavy");
    SetLinePattern("----");
    SetLineWeight(4);
    SetColor("lines=green");
    InsertPolyline(std::vector<Point>{{-45, 20, 0}, {0, 14, 0}, {45, 20, 0}});
    CloseSegment();
    InsertCircularArc({-45, -40, 0}, {-35, -30, 0}, {-25, -40, 0});
    CloseSegment();
    OpenSegment("text");
    SetTextFont("name = tahoma, size=12px, transforms=off");
    SetColor("text=black, markers=red");
    SetMarkerSymbol("+");
    const char* alignments[] = {"<v", "<^", ".>", "**"};
    for (int i = 0; i < 4; ++i) {
        OpenSegment("");
        SetTextAlignment(alignments[i]);
        InsertText({-20.f + 0, 6.f - 8 * i, 0}, alignments[i]);
        InsertMarker({-20.f, 6.f - 8 * i, 0});
        CloseSegment();
    }
    CloseSegment();
    OpenSegment("cube");
    TranslateObject(22, -12, 0);
    RotateObject(30, 35, 0);
    SetColor("edges=black");
    const std::vector<Point> corners = {{-10, -10, -10}, {10, -10, -10}, {10, 10, -10}, {-10, 10, -10},
                                        {-10, -10, 10},  {10, -10, 10},  {10, 10, 10},  {-10, 10, 10}};
    const std::vector<int> faces = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                    4, 2, 3, 7, 6, 4, 1, 2, 6, 5, 4, 0, 4, 7, 3};
    const Key cube = InsertShell(corners, faces);
    const int colours[] = {1, 2, 3, 4, 5, 6};
    for (int f = 0; f < 6; ++f)
        SetFaceColorByIndex(cube, f, colours[f]);
    CloseSegment();
    OpenSegment("image");
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(x * 16));
            rgb.push_back(static_cast<std::uint8_t>(y * 16));
            rgb.push_back(128);
        }
    InsertImage({-30, -20, 0}, "rgb", 16, 16, rgb);
    CloseSegment();
    CloseSegment();
    OpenSegment("hud");
    SetHandedness("left");
    SetCameraByVolume("stretched", -1, 1, -1, 1);
    SetColor("faces=magenta, edges=black");
    InsertPolygon(std::vector<Point>{{0.8f, -0.95f, 0}, {0.95f, -0.95f, 0}, {0.875f, -0.75f, 0}});
    CloseSegment();
    CloseSegment();
}

// The 256 colours of the map's first entries that the scene's face colours use.
inline void SetSceneColourMap() {
    std::vector<float> map(256 * 3, 0.5f);
    const float first[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 3; ++c)
            map[i * 3 + c] = first[i][c];
    plg::OpenSegment("/");
    plg::SetColorMap(map);
    plg::CloseSegment();
}
