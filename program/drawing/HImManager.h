#pragma once
// Names the drawing callbacks that segments ask for with "draw dc marker" and "draw dc polyline".
#include "outside/plgraphics/Graphics.h"

#include <set>
#include <string>

class HImManager {
public:
    static HImManager& GetCurrentHImManager();

    void RegisterOneCallback(const char* name, plg::MarkerCallback callback);
    void RegisterOneCallback(const char* name, plg::PolylineCallback callback);
    bool IsRegistered(const char* name) const { return names_.count(name) > 0; }

private:
    std::set<std::string> names_;
};
