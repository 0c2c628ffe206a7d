// Windows and their update.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/Renderer.h"
#include "outside/plgraphics/Traversal.h"

#include <cstdio>

namespace plg {

namespace {

// Accepts the key of any segment, and reports the error itself so that callers need only return on
// null.
Segment* Window(Key key) {
    Segment* s = Engine::Get().FindSegment(key);
    if (!s) Error(kErrorKey, 6, "not a window segment's key");
    return s;
}

} // namespace

void BindWindow(Key key, WindowOutput* output) {
    // The raw pointer is kept, so the output must live until UnbindWindow.
    if (!Window(key) || !output) return;
    Engine::Get().outputs[key] = output;
    // Without a record of its last drawing, the window is drawn at the next UpdateDisplay even if
    // nothing has changed.
    Engine::Get().drawnAt.erase(key);
}

void UnbindWindow(Key key) {
    Engine::Get().outputs.erase(key);
    Engine::Get().drawnAt.erase(key);
    Engine::Get().keptPictures.erase(key);
}

void RenderWindow(Key key, const PixelBuffer& buffer) {
    Segment* window = Window(key);
    if (!window || !buffer.data || buffer.width <= 0 || buffer.height <= 0) return;
    Engine::Get().windowSizes[key] = {buffer.width, buffer.height};
    // The first render of a key creates an empty kept picture, which later renders of that key are
    // handed again.
    Engine::Get().drawnTexts[key] = Renderer::Render(*window, buffer, Engine::Get().keptPictures[key]);
}

std::vector<DrawnText> ShowDrawnTexts(Key window) {
    const auto& texts = Engine::Get().drawnTexts;
    const auto found = texts.find(window);
    // A window that has not been rendered gives an empty list, not an error.
    return found == texts.end() ? std::vector<DrawnText>{} : found->second;
}

void SetWindowSize(Key key, int width, int height) {
    if (!Window(key)) return;
    if (width <= 0 || height <= 0) {
        Error(kErrorGeometry, 10, "a window has a size of at least one pixel");
        return;
    }
    Engine::Get().windowSizes[key] = {width, height};
}

void UpdateDisplay() {
    Engine& e = Engine::Get();
    // A copy: an output may bind or unbind while it draws.
    const auto outputs = e.outputs;
    for (const auto& [key, output] : outputs) {
        const auto drawn = e.drawnAt.find(key);
        // An equal count means that nothing has changed since this window was drawn, so it is
        // skipped; a window with no record is drawn.
        if (drawn != e.drawnAt.end() && drawn->second == e.Changes()) continue;
        const PixelBuffer buffer = output->BeginDraw();
        RenderWindow(key, buffer);
        e.drawnAt[key] = e.Changes();
        output->EndDraw();
    }
}

void ControlUpdate(Key key, std::string_view options) {
    if (!Window(key)) return;
    if (Lower(options) != "redraw everything") {
        Error(kErrorOption, 2, "unknown update control");
        return;
    }
    // The window is drawn again; what did not change comes from the picture kept of it.
    Engine::Get().Redraw();
}

std::string ShowDeviceInfo(Key key, std::string_view item) {
    Segment* window = Window(key);
    if (!window) return {};
    if (Lower(item) != "window aspect ratio") {
        Error(kErrorOption, 2, "unknown device information");
        return {};
    }
    const auto [w, h] = WindowSize(*window);
    char text[32];
    // A window of 800 by 600 gives "1.333333". A height of 0 gives "1.000000" instead of a
    // division by zero.
    std::snprintf(text, sizeof text, "%.6f", h > 0 ? double(w) / h : 1.0);
    return text;
}

} // namespace plg
