#pragma once
// What the drawing export writes of the open project: its points, its figures, the layers and
// colours of their feature codes, and the contours of the surfaces the map shows. The
// application installs it as the writer's source.
#include "program/dxf/NDCDxf.h"

class NDCProjectDxfSource : public NDCDxfExportServices {
public:
    int GetPointCount() override;
    void VisitPoints(const std::function<bool(const Point&)>& visit) override;
    FigInfo* GetFirstFigure() override;
    int GetFigureCount() override;
    bool FindCodeStyle(const CString& code, CodeStyle& style) override;
    std::vector<CString> DeclaredLayers() override;
    std::vector<std::string> ContourSurfaces() override;
};
