#pragma once
// The point pattern editor, modeless: the offsets in a two-column grid with one trailing empty row
// for a new point, a delete button, a small preview of the complete points and the two axes, and
// files opened and saved as ".pattern". Closing with unsaved changes asks first; closing only hides
// the editor, which keeps its pattern and file for the next opening.
#include "platform/kits/CGridCtrl.h"
#include "program/cogo/PointPattern.h"
#include "program/map/CNDCControl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <vector>

class CPatternDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2907;
    enum Control : UINT { kDelete = 1188, kGrid = 1150, kPreview = 2957, kSaveAs = 2624 };

    explicit CPatternDlg(CWnd* parent = nullptr);
    ~CPatternDlg() override;

    // The file becomes the current one and is loaded; the modified mark stays.
    void SetFile(const CString& path);

    BOOL OnInitDialog() override;
    // Footer button 1 opens a file; button 2 closes.
    void OnOK() override;
    void OnCancel() override;
    void OnSaveAs();
    void OnGridEndEdit(int row, int column);
    void OnDeleteRow();
    void FillGrid();
    void DrawPreview();

    const std::vector<Pattern>& GetPattern() const { return m_listPattern; }
    const CString& GetFile() const { return m_strFile; }
    int IsModified() const { return m_bModified; }
    CGridCtrl& GetGrid() { return grid_; }
    // The preview's half extents u and v (largest |x| and |y|, never 0).
    void GetExtents(double* u, double* v) const;

protected:
    void OnLayout(const CRect& body) override;

private:
    void mapMessages();

    CBtn delete_;
    CGridCtrl grid_;
    CNDCControl preview_;
    CString m_strFile;
    int m_bModified = 0;
    std::vector<Pattern> m_listPattern;
};
