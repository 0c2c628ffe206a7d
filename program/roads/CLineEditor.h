#pragma once
// The line element editor: one straight element of an alignment, its start (station, point name,
// coordinates) taken from the element before it and shown locked, its end defined by direction
// and length, by end coordinates, by end station or by a project point named or picked in the map.
// Every entry changes the alignment's line at once; Cancel puts back the copy taken at the start.
#include "platform/framework/CImageList.h"
#include "program/roads/CRoadValueEditor.h"

#include <memory>

class AlignmentQV;
class CAlignEditor;
class CgPoint;
class LineQV;

class CLineEditor : public CRoadValueEditor {
public:
    static constexpr UINT kTemplate = 2177;
    enum Row : int {
        kStartStation,
        kStartName,
        kStartNorth,
        kStartEast,
        kDirection,
        kLength,
        kEndNorth,
        kEndEast,
        kEndStation,
        kEndName,
        kRowCount,
    };

    CLineEditor();
    ~CLineEditor() override;

    // Starts editing the line (nothing for null); the alignment is not kept.
    void SetLine(LineQV* line, AlignmentQV* alignment, CAlignEditor* owner);
    void FillGrid();
    void DrawPreview(int clear);
    void OnGridClick(int row, int col) override;
    void OnGridEndEdit(int row, int col, const CString& text) override;
    // Starts the map's point pick for the end point and hides the editor.
    void PickEndPoint();
    // The point pick ended with the point, or null when it was given up.
    void OnEndPointPicked(CgPoint* point);
    // The end point name takes the project point of that name: an empty one drops the reference.
    void ApplyEndPointName();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CloseEditor();

    LineQV* GetLine() const { return line_; }
    const CString& GetEndPointName() const { return endName_; }

protected:
    int LabelWidth() const override { return 100; }

private:
    static void pointPicked(int code, CgPoint* point);
    bool refuseBackwards(double length);
    void applyEndStation(const CString& text);

    CString endName_;
    LineQV* line_ = nullptr;
    CImageList icons_;
    CAlignEditor* owner_ = nullptr;
    std::unique_ptr<LineQV> backup_;
};
