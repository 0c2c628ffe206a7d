#pragma once
// The point pattern placement bar: a base point (typed or tapped in the map), a rotation typed in
// the project's direction format and a pattern file; the placed points are previewed in the map's
// sketch layer "patterntoolbar" as the rotation is typed, and stored as new project points under
// the next point ids, each with its SP record. It opens the pattern editor on its file. Base point,
// rotation, file and pattern stay between uses.
#include "program/cogo/PointPattern.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/Object.h"

#include <array>
#include <memory>
#include <vector>

class CgPoint;
class CPatternDlg;

class CPatternToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2906;
    static constexpr int kUIMode = 18;
    enum Control : UINT {
        kBaseLabel = 2951,
        kRotationLabel = 2953,
        kBaseField = 2952,
        kRotationField = 2954,
        kStore = 1191,
        kOpen = 1153,
        kEdit = 1184,
        kClose = 2691,
    };

    CPatternToolbar();
    ~CPatternToolbar() override;

    // Starts the tool; a file name loads that pattern. 1.
    int Activate(const CString& file);
    void Refresh();
    // clearOnly 1 only clears the preview.
    void DrawPatternPreview(int clearOnly);
    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    void OnBasePointSetFocus();
    void OnBasePointKillFocus();
    void OnRotationChange();
    void OnRotationKillFocus();
    void OnStore();
    void OnOpenPattern();
    void OnEditPattern();
    void OnClose();

    const std::vector<Pattern>& GetPattern() const { return m_listPattern; }
    const CgPoint* GetBasePoint() const { return m_pBasePoint; }
    // Decimal degrees.
    double GetRotation() const { return m_dRotation; }
    CPatternDlg* GetEditor() const { return m_pPatternDlg.get(); }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    void setUp();
    void endPicking();
    void readTexts();
    void writeTexts();
    void readRotation(int say);
    void updateStore();
    void layOut();

    std::array<CEditEx, 2> fields_;
    std::array<CBtn, 4> buttons_;
    CString m_strRotation;
    CString m_strBasePoint;
    CgPoint* m_pBasePoint = nullptr;
    CString m_strFile;
    double m_dRotation = 0.0;
    std::unique_ptr<CPatternDlg> m_pPatternDlg;
    std::vector<Pattern> m_listPattern;
    int writing_ = 0;
};
