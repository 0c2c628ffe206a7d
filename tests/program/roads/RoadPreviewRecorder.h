/*
 * Takes the place of the preview service for as long as it lives: the constructor installs it, the
 * destructor removes it, and in between markers, framed windows and map updates are collected for
 * a test to look at.
 */
#pragma once
// The road editors' map marks and preview framing, recorded instead of drawn.
#include "program/roads/RoadEditGraphics.h"
#include "shared-library/computation/Pnt.h"

#include <map>
#include <vector>

class RoadPreviewRecorder : public roadedit::RoadPreviewServices {
public:
    struct Marker {
        Pnt point;
        int bitmap, kind;
    };
    struct Frame {
        double left, bottom, right, top;
    };
    RoadPreviewRecorder() { Install(this); }
    ~RoadPreviewRecorder() override { Install(nullptr); }
    void ClearMarkers(int kind) override {
        // Marks of other kinds stay, so an editor clearing its own does not touch the rest.
        std::erase_if(markers, [kind](const Marker& m) { return m.kind == kind; });
    }
    void InsertMarker(const Pnt& point, int bitmap, int kind) override {
        markers.push_back({point, bitmap, kind});
    }
    void ViewWindow(CNDCControl&, double left, double bottom, double right, double top) override {
        frames.push_back({left, bottom, right, top});
    }
    void UpdateMap() override { ++updates; }
    // The first marker of the kind, or null while none is set.
    const Marker* Find(int kind) const {
        for (const Marker& m : markers)
            if (m.kind == kind) return &m;
        return nullptr;
    }

    std::vector<Marker> markers;
    std::vector<Frame> frames;
    int updates = 0;
};
