#pragma once
// The import of a shapefile into the open project: every vertex becomes a project point, each
// part of a line or polygon also becomes a figure, and one text attribute chosen by the user
// becomes the points' description and the figures' feature code.
#include "program/exchange/shapefile/CShapeDBFRecordInfo.h"
#include "program/exchange/shapefile/ShapeMainFile.h"

#include <vector>

class AutomapCollectionQV;
class CEdFcfDocBase;
class CFigures;
class CProgressWnd;
class CProjectPointStore;
class FeatureControl;
class FigInfo;

class CImportShape {
public:
    // Texts.
    static constexpr UINT kTextTitle = 15642;
    static constexpr UINT kTextFieldPrompt = 15643;
    static constexpr UINT kTextNoField = 15644;
    static constexpr UINT kTextCannotOpen = 15645;
    static constexpr UINT kTextNotShapefile = 15646;
    static constexpr UINT kTextTypeRefused = 15647;
    static constexpr UINT kTextChoiceCancelled = 15648;
    static constexpr UINT kTextShapeFailed = 15649;
    static constexpr UINT kTextImportCancelled = 15650;
    static constexpr UINT kTextSummary = 15651;
    static constexpr UINT kTextProgress = 15652;
    // What the field choice gives besides a field index.
    static constexpr int kNoField = -1;
    static constexpr int kChoiceCancelled = -2;

    CImportShape() = default;
    virtual ~CImportShape() = default;

    // 1 when the import ran (also when cancelled in the progress window), with the summary in
    // result; 0 with the reason in error, the shapes stored before a failure kept. Every
    // argument but the path may be null.
    int Import(const CString& path, CString* result, CString* error, CProgressWnd* progress);
    static CString GetShapeTypeName(int code);
    // 1 for the shape types that become points.
    static int IsImportedType(int code);

protected:
    // The field whose values become the descriptions: an index into the fields, kNoField or
    // kChoiceCancelled. Asks the user in the field dialog.
    virtual int ChooseField(const std::vector<CShapeDBFRecordInfo>& fields, const CString& typeName);

private:
    struct Shape {
        CString text;
        FeatureControl* feature = nullptr;
    };
    int fail(UINT text, CString* error, const CString& argument = CString());
    // 0 when the attribute table cannot be read; 1 with the values of the chosen field, or
    // none; -1 when the user cancelled the choice.
    int readAttributes(const std::filesystem::path& shp, const CString& typeName);
    int importRecords(CProgressWnd* progress, int& cancelled);
    int storeRecord(const ShapeMainFile::Record& record, int recordIndex);
    Shape prepareShape(int recordIndex);
    int storePart(const std::vector<ShapeMainFile::Vertex>& vertices, const Shape& shape, int polygon);
    int storeVertex(const ShapeMainFile::Vertex& vertex, const Shape& shape, FigInfo** figure);
    void showProgress(CProgressWnd* progress);
    void setFlushing(int on);

    ShapeMainFile file_;
    ShapeMainFile::Header header_;
    std::vector<CString> values_;
    CProjectPointStore* store_ = nullptr;
    CFigures* figures_ = nullptr;
    AutomapCollectionQV* automap_ = nullptr;
    CEdFcfDocBase* library_ = nullptr;
    std::uint64_t shownPosition_ = 0;
    int shapes_ = 0;
    int vertices_ = 0;
    int codesCreated_ = 0;
    CString lastId_;
};
