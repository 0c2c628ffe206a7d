#pragma once
// Walks a window's tree with the attributes and camera in force at each segment, through includes.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/View.h"

#include <functional>
#include <utility>

namespace plg {

struct Visit {
    const Segment& segment;
    const State& state;
    const View& view;
    const std::vector<Key>& path; // window first, this segment last, include keys between
};

Camera NetCamera(const Segment& s);
State NetState(const Segment& s);
// The size of the window a segment is drawn in: its nearest owner with a size, else 640 by 480.
std::pair<int, int> WindowSize(const Segment& s);
View NetView(const Segment& s);
// Adds a segment's styles and own attributes to the state.
void ApplySegment(const Segment& s, State& state);
void Traverse(const Segment& window, int width, int height, const std::function<void(const Visit&)>& visit);

} // namespace plg
