#pragma once
// The project's figures for the tools that reach them: the document's figure store opened against
// its point table, redrawn on request, with its feature-code library and points.
#include "program/points/CFigureServices.h"
#include "program/projectmodel/ProjectServices.h"

class AppFigureServices : public CFeatureCodeServices, public CFigureServices {
public:
    void OpenFigures(CSvPnts& store) override;
    void RedrawFigures() override;
    void RenamePointInFigures(const CString& oldId, const CString& newId, CgPoint& point) override;
    void DeletePointFromFigures(const CString& id) override;
    CEdFcfDocBase* GetFeatureLibrary() override;
    AutomapCollectionQV* GetAutomapCollection() override;
    CFigures* GetFigures() override;
    int GetPoint(const CString& id, Pnt& point) override;
    void SetPointGeometry(const CString& id, int geometry) override;
    CString GetPointCode(const CString& id) override;
    void RelinkAndRedrawPoints() override;
    // The current surface is built again after a code's surface use changed.
    void UpdateCurrentSurface() override;
    // The program settings, the project's length unit and the application's memory check.
    int GetSetting(const CString& key, int fallback) override;
    int GetDistanceUnits() override;
    int UseCodedPointNames() override;
    void CheckFreeMemory(double requiredKB) override;
    // The measuring bar's code.
    void SetCurrentCode(const CString& code) override;
    // The figure tools' boxes.
    void ShowMessage(const CString& title, const CString& text) override;
    int AskYesNo(const CString& title, const CString& text) override;
    // The measurement controller's status record and the application's line command.
    int GetLastFigureNumber() override;
    void SetLineCommand(int command) override;
};
