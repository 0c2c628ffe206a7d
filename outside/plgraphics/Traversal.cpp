#include "outside/plgraphics/Traversal.h"

namespace plg {

namespace {

constexpr int kMaxDepth = 64;

void ApplyStyles(const Segment& s, State& state, int depth) {
    if (!s.styleCount) return;
    for (const auto& item : s.items) {
        if (item->type != ItemType::Style) continue;
        const Segment* style = Engine::Get().FindSegment(item->target);
        if (!style || depth >= kMaxDepth) continue;
        ApplyStyles(*style, state, depth + 1);
        state.Apply(style->attributes);
    }
}

std::vector<const Segment*> Chain(const Segment& s) {
    std::vector<const Segment*> chain;
    for (const Segment* p = &s; p; p = p->owner)
        chain.insert(chain.begin(), p);
    return chain;
}

void Walk(const Segment& s, const State& inherited, const View& inheritedView, std::vector<Key>& path,
          int depth, const std::function<void(const Visit&)>& visit) {
    if (depth >= kMaxDepth) return;
    State state = inherited;
    ApplySegment(s, state);
    const std::pair<int, int> size{inheritedView.Width(), inheritedView.Height()};
    const View view = s.camera ? View(*s.camera, state.leftHanded, size.first, size.second) : inheritedView;
    path.push_back(s.key);
    visit({s, state, view, path});
    for (const auto& item : s.items) {
        if (!s.includeCount) break;
        if (item->type != ItemType::Include) continue;
        const Segment* target = Engine::Get().FindSegment(item->target);
        if (!target) continue;
        path.push_back(item->key);
        Walk(*target, state, view, path, depth + 1, visit);
        path.pop_back();
    }
    for (const auto& child : s.children)
        Walk(*child, state, view, path, depth + 1, visit);
    path.pop_back();
}

} // namespace

void ApplySegment(const Segment& s, State& state) {
    ApplyStyles(s, state, 0);
    state.Apply(s.attributes);
}

Camera NetCamera(const Segment& s) {
    for (const Segment* p = &s; p; p = p->owner)
        if (p->camera) return *p->camera;
    return Camera();
}

State NetState(const Segment& s) {
    State state;
    for (const Segment* p : Chain(s))
        ApplySegment(*p, state);
    return state;
}

std::pair<int, int> WindowSize(const Segment& s) {
    const auto& sizes = Engine::Get().windowSizes;
    for (const Segment* p = &s; p; p = p->owner) {
        const auto it = sizes.find(p->key);
        if (it != sizes.end()) return it->second;
    }
    return {640, 480};
}

View NetView(const Segment& s) {
    const auto [w, h] = WindowSize(s);
    // The handedness in force where the camera is set.
    const Segment* withCamera = &s;
    while (withCamera->owner && !withCamera->camera)
        withCamera = withCamera->owner;
    return View(NetCamera(s), NetState(*withCamera).leftHanded, w, h);
}

void Traverse(const Segment& window, int width, int height, const std::function<void(const Visit&)>& visit) {
    State state = window.owner ? NetState(*window.owner) : State();
    const Segment* withCamera = window.owner;
    while (withCamera && !withCamera->camera)
        withCamera = withCamera->owner;
    const View view(withCamera ? *withCamera->camera : Camera(), state.leftHanded, width, height);
    std::vector<Key> path;
    Walk(window, state, view, path, 0, visit);
}

} // namespace plg
