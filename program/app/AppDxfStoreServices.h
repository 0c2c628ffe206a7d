#pragma once
// A drawing's figure records stored in the program: the figures of the figure services, and the
// feature-code library's definitions for the measuring bar's code and the layer names.
#include "program/projectmodel/DXFObjectQV.h"

class AppDxfStoreServices : public CDxfStoreServices {
public:
    FigInfo* AddFigurePoint(const Pnt& point, int command, FeatureControl* feature, FigInfo* figure) override;
    void SaveFigure(FigInfo* figure) override;
    FeatureControl* CurrentCodeFeature() override;
    FeatureControl* FindFeature(const CString& code) override;
};
