#pragma once
// The project's GIS attribute tables: their definitions read from the feature-code file, one
// xBase table per definition and kind (points, figures) with one record per point or figure, the
// pending choice of the attribute dialog, and the export of points, figures and tables as
// shapefiles.
#include "program/exchange/features/FeatureKeyIndex.h"
#include "program/exchange/features/FeatureTable.h"
#include "shared-library/computation/Pnt.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

class CComboBox;
class CFiguresBase;
class CWnd;
class Code4;
class Field4;
class SegmentPnt;

class CFeatureDB {
public:
    // Kinds of table.
    static constexpr int kFigures = 0;
    static constexpr int kPoints = 1;
    // m_chosenTable after the dialog was cancelled.
    static constexpr int kCancelled = -2;

    CFeatureDB();
    virtual ~CFeatureDB();
    CFeatureDB(const CFeatureDB&) = delete;
    CFeatureDB& operator=(const CFeatureDB&) = delete;

    // Definitions. 0 when the file cannot be opened, else 1 whatever it holds.
    int LoadDefinitions(const CString& path, int kind);
    void ClearTables(int kind);
    std::list<FeatureTable>& Tables(int kind) { return kind == kPoints ? m_pointTables : m_figureTables; }

    // The text rules of a definition line.
    static int CountCsvFields(const CString& line);
    static CString GetCsvField(const CString& line, int index);
    static int GetCsvInt(const CString& line, int index);
    static double GetCsvDouble(const CString& line, int index);
    static CString MakeFieldName(const CString& name);

    // Table files and records.
    int OpenTable(FeatureTable& table, CString* error);
    void CloseTable(FeatureTable& table);
    int CreateTable(FeatureTable& table, int kind);
    int WriteValues(FeatureTable& table, const CString& key, int kind);
    int AppendRecord(FeatureTable& table, const CString& key, int kind);
    int UpdateRecord(FeatureTable& table, const CString& key, int kind);
    // 1 when the found record was marked deleted; the table is packed later (PackDeleted).
    int DeleteFoundRecord(FeatureTable& table);
    // Removes the records marked deleted from the table, when it has any.
    void PackDeleted(FeatureTable& table);
    int ReadValues(FeatureTable& table);
    int FindRecord(const CString& key, int kind, FeatureTable** table);
    CString TablePath(const FeatureTable& table) const;

    // The attribute dialog's workflow.
    void ResetPending();
    int EditAttributes(int existing, int kind, const CString& key, const CString& code, FeatureTable** table);
    void SaveAttributes(const CString& key, int kind);
    void DeletePointAttributes(const CString& name, int kind);
    int FillTableCombo(CComboBox& combo, int kind, const FeatureTable* current);
    FeatureTable* GetTable(int index, int kind);
    int IndexOf(const FeatureTable* table, int kind);
    void SetChosenTable(int value) { m_chosenTable = value; }
    int GetChosenTable() const { return m_chosenTable; }
    int GetFoundTable() const { return m_foundTable; }

    // Shapefile export (shape type 11 points, 13 figures).
    int ExportShapefiles(int shapeType, int message);
    // Names of the tables whose export failed since the report began (ExportShapefiles).
    const std::vector<CString>& FailedExports() const { return m_failed; }

    // Arc densification: pieces of the arc whose middle node is given, in steps of degrees.
    int GetArcPieceCount(const SegmentPnt* middle, double step);
    const SegmentPnt* CountLegPieces(const SegmentPnt* node, double step, int& count);
    void GetArcVertex(const SegmentPnt* middle, int index, double step, double& x, double& y, double& z);

    static int IsPointTableField(const char* name);
    // Names, keys, paths and texts pass to the engine and to shapelib in Windows-1252, the code
    // page the attribute files declare; a character it cannot hold becomes '?'.
    static std::string ToAnsi(const CString& text);
    // The field's bytes, each the character of its code, without trailing blanks.
    static CString FieldText(const Field4& field);
    static void TrimSpace(std::string& text);

private:
    void deleteAttributes(FeatureTable& table, const CString& key);
    struct Vertices {
        std::vector<double> x, y, z;
    };
    bool addTableLine(const CString& line, int kind);
    void addAttributeLine(const CString& line, int kind);
    static void addListItems(const CString& line, FeatureAttrib& attribute);
    static void makeFieldNamesValid(FeatureTable& table, int kind);
    int putValue(Field4& field, const FeatureAttrib& attribute);
    int reach(FeatureTable& table, long record);
    int saveChosen(int kind, const CString& key);
    // The key index of the table's file: checked against the file (dropped when it changed since),
    // as held while the table is open, built from the open table, or dropped.
    FeatureKeyIndex* currentKeys(const FeatureTable& table);
    FeatureKeyIndex* heldKeys(const FeatureTable& table);
    FeatureKeyIndex* buildKeys(FeatureTable& table, int kind);
    void forgetKeys(const FeatureTable& table);

    // One shapefile being written: the table, its open data, the output's host path without
    // extension and the project's figures.
    struct ExportTarget {
        FeatureTable& table;
        Data4& data;
        std::string base;
        CFiguresBase* figures;
    };
    void tellReport();
    int exportOne(FeatureTable& table, int shapeType);
    int exportTable(ExportTarget& target, int shapeType);
    int exportPointTable(ExportTarget& target);
    int exportAllFigures(ExportTarget& target);
    int exportFigureTable(ExportTarget& target);
    std::string outputBase(const CString& tablePath) const;
    int gatherVertices(const SegmentPnt* first, Vertices& out);

    Code4* m_codebase = nullptr;
    std::unique_ptr<Code4> m_ownSession; // without an application
    std::list<FeatureTable> m_pointTables;
    std::list<FeatureTable> m_figureTables;
    int m_foundTable = -1;
    int m_chosenTable = -1;
    long m_foundRecord = 0;
    CString m_pendingKey;
    CString m_pendingCode;
    std::vector<CString> m_failed;
    std::vector<CString> m_unwritten; // records whose point was not written: "key (table)"
    bool m_reportShown = false;
    std::set<std::wstring> m_unpacked;              // files of tables with records marked deleted
    std::map<std::wstring, FeatureKeyIndex> m_keys; // by table file

    // The arc being densified.
    int m_arcDir = 0;
    double m_startAzimuth = 0; // degrees
    double m_endAzimuth = 0;   // degrees
    double m_sweep = 0;        // degrees
    Pnt m_centre;
    Pnt m_arcStart;
    Pnt m_arcEnd;
};
