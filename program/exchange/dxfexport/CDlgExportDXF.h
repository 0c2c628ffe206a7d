#pragma once
// The drawing export's choices (points and their labels with layers and text height, linework,
// contours) and the choice of a DXF or a DWG drawing. OK asks for the file, writes the drawing of
// the project's drawing layers and keeps the choices in the program settings.
#include "program/exchange/dxfexport/CDxfExportSettings.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CDlgExportDXF : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2052;
    static constexpr UINT kNoteLayer = 758;
    static constexpr UINT kIdLayer = 1282;
    static constexpr UINT kElevLayer = 1284;
    static constexpr UINT kDescLayer = 1286;
    static constexpr UINT kTextHeight = 2659;
    static constexpr UINT kTextHeightCaption = 1515;
    static constexpr UINT kPoints = 1418;
    static constexpr UINT kLines = 1407;
    static constexpr UINT kContours = 1402;
    static constexpr UINT kElev = 1420;
    static constexpr UINT kId = 1419;
    static constexpr UINT kNote = 1421;
    static constexpr UINT kDesc = 1422;
    static constexpr UINT kDwg = 3504;

    explicit CDlgExportDXF(CWnd* parent = nullptr);

    void SetFolder(const CString& folder) { m_strFolder = folder; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOptionClicked();
    void UpdateControls();

    // The drawing name that matches its content: a ".dwg" name without the DWG choice becomes
    // ".dxf".
    static CString DrawingPath(const CString& chosen, int dwg);

    int m_bDwg = 0;
    CString m_strFolder;
    CDxfExportSettings m_settings;

private:
    void readControls();
    void writeControls();
    // 1 when the drawing was written (and converted for DWG); the message is told.
    int writeDrawing(const CString& chosen);
    double typedHeight() const;
    void tell(const CString& text);

    CEditEx fields_[5];
    CString m_strTextHgt = L"0.2";
};
