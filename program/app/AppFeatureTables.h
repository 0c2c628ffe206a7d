#pragma once
// The open project's GIS attribute tables: made when a project with attribute definitions loads,
// freed when it closes, and what they read of the project (its folder, points and figures).
#include "program/exchange/features/CFeatureServices.h"
#include "program/projectmodel/ProjectServices.h"

#include <memory>

class CFeatureDB;
struct FeatureTable;

class AppFeatureTables : public CAttributeTableServices, public CFeatureServices {
public:
    AppFeatureTables();
    ~AppFeatureTables() override;

    // The project's tables, or null when it has no definitions.
    CFeatureDB* GetFeatureDB() const { return tables_.get(); }

    int LoadFeatureFile(const CString& path, int forPoints) override;
    void DeletePointAttributes(const CString& id) override;
    void Clear() override;

    // The store point dialog's attribute button, its opening and its store; the figure list's
    // attribute command.
    void EditPointAttributes(const CString& id, const CString& code, int existing);
    void ResetPointAttributes();
    void CommitPointAttributes(const CString& id);
    int EditFigureAttributes(const CString& key, const CString& code);
    // The shapefile export of the points (11) or the figures (13); a project without definitions
    // exports its points and figures alone.
    int ExportShapefiles(int shapeType, int message);

    int TablesLoaded() override;
    CString GetProjectFolder() override;
    CString GetPointTablePath() override;
    void ForEachPoint(const std::function<void(const CString& name, const Pnt& point)>& visit) override;
    CCgPointDB* GetPointTable() override;
    CFiguresBase* GetFigures(int reload) override;
    void Tell(const CString& title, const CString& text, const CString& helpPage) override;

private:
    std::unique_ptr<CFeatureDB> tables_;
    // The table the store dialog chose for its point, kept between presses of its button.
    FeatureTable* storeTable_ = nullptr;
};
