#pragma once
// The header of one linework figure: its numbers, feature definition, description, state and the
// first node of its chain. The figures store keeps all headers in a singly linked list.
#include "platform/framework/CString.h"

class FeatureControl;
class SegmentPnt;

class FigInfo {
public:
    FigInfo() { InitFigInfo(); }
    // Copies share the list link, the feature and the nodes with their source.
    FigInfo(const FigInfo&) = default;
    FigInfo& operator=(const FigInfo&) = default;
    ~FigInfo() = default;

    void InitFigInfo();
    // "code:group", or "description:group" for a feature without code, or the resource text
    // for a figure without feature. The figure number never shows.
    CString GetDisplayName() const;

    FigInfo* next;
    short figNum;            // 1 to 32766 once stored
    short grpNum;            // running number among the figures of the same feature
    short figType;           // 0 for a figure built from coded points
    FeatureControl* feature; // not owned; null without a feature
    double staStart;
    CString desc;
    int loaded; // set by the owner on every header it creates or loads
    int status; // stored: 1 closed, 0 open
    int closed; // in memory only: the last node stands on the first node's point
    int nodeCount;
    SegmentPnt* firstNode; // not owned
};
