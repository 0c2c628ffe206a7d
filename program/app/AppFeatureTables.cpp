/*
 * Holds one attribute database for the points and figures of a project and carries edits to it. It
 * comes into being with the first LoadFeatureFile and goes with Clear; in between, the edit and
 * delete calls work on it, and without it they do nothing or return 0. Point attributes go through
 * three steps, reset, edit and commit, while a figure's are edited and saved in one call. The
 * other methods read the folder, points and figures from the current document each time.
 */
#include "program/app/AppFeatureTables.h"

#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"

AppFeatureTables::AppFeatureTables() = default;

AppFeatureTables::~AppFeatureTables() = default;

int AppFeatureTables::LoadFeatureFile(const CString& path, int forPoints) {
    // Point and figure definitions share one database, so a second load adds to the object made by
    // the first and does not replace it.
    if (!tables_) tables_ = std::make_unique<CFeatureDB>();
    return tables_->LoadDefinitions(path, forPoints ? CFeatureDB::kPoints : CFeatureDB::kFigures);
}

void AppFeatureTables::DeletePointAttributes(const CString& id) {
    if (tables_) tables_->DeletePointAttributes(id, CFeatureDB::kPoints);
}

void AppFeatureTables::Clear() {
    // The remembered table is dropped together with the database, so the next edit does not start
    // from a table that belonged to the old one.
    storeTable_ = nullptr;
    tables_.reset();
}

void AppFeatureTables::EditPointAttributes(const CString& id, const CString& code, int existing) {
    // The address of storeTable_ is passed so that the choice made in this edit is still there for
    // the next one.
    if (tables_) tables_->EditAttributes(existing, CFeatureDB::kPoints, id, code, &storeTable_);
}

void AppFeatureTables::ResetPointAttributes() {
    storeTable_ = nullptr;
    // The remembered table is forgotten in any case, but pending values are reset only while the
    // document reports attribute tables.
    if (tables_ && TablesLoaded()) tables_->ResetPending();
}

void AppFeatureTables::CommitPointAttributes(const CString& id) {
    if (tables_) tables_->SaveAttributes(id, CFeatureDB::kPoints);
}

int AppFeatureTables::EditFigureAttributes(const CString& key, const CString& code) {
    if (!tables_) return 0;
    // A local variable, so that editing a figure leaves the store dialog's remembered table alone.
    FeatureTable* table = nullptr;
    if (!tables_->EditAttributes(1, CFeatureDB::kFigures, key, code, &table)) return 0;
    // Saved at once, since a figure has no later commit step as a point has in
    // CommitPointAttributes. If the edit returns 0, nothing is saved.
    tables_->SaveAttributes(key, CFeatureDB::kFigures);
    return 1;
}

int AppFeatureTables::ExportShapefiles(int shapeType, int message) {
    if (tables_) return tables_->ExportShapefiles(shapeType, message);
    // A temporary database without definitions does the export, so tables_ stays null and the
    // project still counts as having no tables.
    CFeatureDB none;
    return none.ExportShapefiles(shapeType, message);
}

int AppFeatureTables::TablesLoaded() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // Both conditions are needed: the database has been made here, and the document reports
    // attribute tables.
    return tables_ && doc && doc->HasAttributeTables() ? 1 : 0;
}

CString AppFeatureTables::GetProjectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->GetProjectFolder() : CString();
}

CString AppFeatureTables::GetPointTablePath() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->GetProjectFiles().MakePathName(L".dbf") : CString();
}

void AppFeatureTables::ForEachPoint(const std::function<void(const CString& name, const Pnt& point)>& visit) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (!group) return;
    // One Pnt is refilled for each visit, so a visitor that wants to keep a point has to copy it.
    Pnt pnt;
    group->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        point->getPnt(&pnt);
        visit(point->getName(), pnt);
    });
}

CCgPointDB* AppFeatureTables::GetPointTable() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    // Points into the group and passes no ownership; the caller must not delete it or keep it
    // beyond the group's life.
    return group ? &group->GetTable() : nullptr;
}

CFiguresBase* AppFeatureTables::GetFigures(int reload) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc || !doc->IsProjectOpen()) return nullptr;
    // Reopening comes before the pointer is fetched, so the caller gets the figures as they are
    // after the reload.
    if (reload)
        if (CSvPnts* store = CQuovaleDoc::OpenPoints()) CFeatureCodeServices::Current().OpenFigures(*store);
    return doc->GetFiguresBase();
}

void AppFeatureTables::Tell(const CString& title, const CString& text, const CString& helpPage) {
    CPrompt prompt(title);
    if (!helpPage.IsEmpty()) prompt.SetHelpPage(helpPage);
    prompt.ShowMessage(text);
}
