#pragma once
// What the design objects need of the project's point and figure stores: storing a computed point
// at its position, adding it to a figure, saving the figure, and the figures with their LandXML
// writer. The default stores points in the open project's point store; the figures lie above the
// models, and the application's store reaches them. Without them nothing is added or written;
// tests install their own.
#include "platform/framework/CString.h"

class CFiguresBase;
class FigInfo;
class FStream;
class Pnt;

class CDesignFigureServices {
public:
    // Line commands of a figure's vertices.
    static constexpr int kStraight = 2332;
    static constexpr int kPointArc = 2334;
    static constexpr int kCentreArc = 2336;

    virtual ~CDesignFigureServices() = default;
    static CDesignFigureServices& Current();
    // Null puts the default back. The caller keeps ownership.
    static void Install(CDesignFigureServices* store);

    // Stores the point under the next point id (or takes an existing point at its position after
    // the store's question); the stored id goes into the record. 1 on success.
    virtual int StoreAtPosition(Pnt& point, const CString& note);
    // Adds a vertex to the figure, making one when none is given; the figure, or null.
    virtual FigInfo* AddPoint(const Pnt& point, int command, FigInfo* figure) { return nullptr; }
    virtual void SaveFigure(FigInfo* figure, int closed) {}
    // The project's figures; null without a project.
    virtual CFiguresBase* GetFigures() { return nullptr; }
    virtual void WriteFigure(FStream& stream, const FigInfo* figure) {}
};
