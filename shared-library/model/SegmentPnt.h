#pragma once
// One node of a figure: a copy of the point it stands on, how the figure runs through it, its
// place in the chain and the graphics key of the piece drawn from it. One record of the figure
// table each.
#include "shared-library/computation/Pnt.h"

class FigInfo;

class SegmentPnt {
public:
    // How the figure runs through a node.
    enum NodeType : short {
        kStraight = 0,
        kArcCentreShort = 1, // centre of an arc of less than half a circle
        kArcCentreLong = 2,  // centre of an arc of more than half a circle
        kPointOnArc = 3,
        kSmooth = 6, // consecutive smooth nodes form one curve
    };
    // A node that belongs to an arc: its centre (either sweep) or a point on it.
    static bool IsArcNode(int type) {
        return type == kArcCentreShort || type == kArcCentreLong || type == kPointOnArc;
    }

    SegmentPnt() { InitSegmentPnt(); }
    // Copies keep the links of their source.
    SegmentPnt(const SegmentPnt&) = default;
    SegmentPnt& operator=(const SegmentPnt&) = default;
    ~SegmentPnt() = default;

    void InitSegmentPnt();

    SegmentPnt* prev;
    SegmentPnt* next;
    FigInfo* owner;
    Pnt pnt; // the point's id is what the table stores
    short nodeType;
    short segKind; // read by the owner when it turns the figure into elements; not stored
    short nodeNum; // 1 for the first node
    long ndcKey;   // 0 when nothing is drawn from this node
};
