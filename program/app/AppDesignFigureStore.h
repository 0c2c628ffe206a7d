#pragma once
// The design objects' figures in the program: the figure services' store, else the open
// document's.
#include "program/projectmodel/CDesignFigureServices.h"

class AppDesignFigureStore : public CDesignFigureServices {
public:
    FigInfo* AddPoint(const Pnt& point, int command, FigInfo* figure) override;
    void SaveFigure(FigInfo* figure, int closed) override;
    CFiguresBase* GetFigures() override;
    void WriteFigure(FStream& stream, const FigInfo* figure) override;
};
