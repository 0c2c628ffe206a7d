#pragma once
// The resection tool bar: the surveyor chooses a known point (typed, recalled at every keystroke
// or picked on the map), measures it with the measuring bar, and the observation joins the
// resection, which is computed again after every change. A coloured line shows the outcome, the
// sketch "resection" the observed points and the station, the result list the observations with
// their use flags and residuals; storing keeps the station as a project point, writes the
// resection to the raw file and hands the set-up to the measurement controller.
//
// Units: the instrument height in the project's length unit.
#include "program/totalstation/tools/CResection.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/Object.h"

#include <memory>

class CResectionDlg;

class CResectionToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2975;
    static constexpr int kUIMode = 27;
    enum Control : UINT {
        kMessage = 2799,
        kResults = 2815,
        kStore = 2837,
        kClose = 2691,
        kPointLabel = 939,
        kHeightLabel = 2981,
        kPointField = 2654,
        kHeightField = 2657,
    };
    static constexpr COLORREF kSolvedColour = 0x8000;
    static constexpr COLORREF kFailedColour = 255;

    CResectionToolbar();
    ~CResectionToolbar() override;

    // Each start of the tool: the observations emptied, the height and the chosen point kept.
    void Activate();
    void Recompute();
    // The measuring bar's observation of the chosen point.
    void AddObservation(const Shot& shot);
    int HasPoint() const { return m_pCurrentPoint ? 1 : 0; }

    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    void OnPointSetFocus();
    void OnPointChange();
    void OnHeightSetFocus();
    void OnHeightKillFocus();
    void OnShowResults();
    void OnStore();
    void OnClose();
    void DrawSketch(int clearOnly);

    CResection& GetResection() { return m_resection; }
    CgPoint* GetCurrentPoint() const { return m_pCurrentPoint; }
    const CString& GetMessageText() const { return m_messageText; }
    COLORREF GetMessageColour() const { return m_message.GetTextColor(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyScaling() override { m_bLayoutPending = 1; }

private:
    void setUp();
    void layOut();
    void writeTexts();
    void updateButtons();
    void focus(UINT field);
    void writeRawRecords(const Pnt& station);
    void endTool();

    CResection m_resection;
    CgPoint* m_pCurrentPoint = nullptr;
    std::unique_ptr<CResectionDlg> m_pResultDlg;
    CString m_pointText;
    CString m_heightText;
    CString m_messageText;
    int m_bActive = 0;
    int m_bLayoutPending = 0;
    int m_setUp = 0;
    int m_busy = 0;
    CStaticEx m_message;
    CEditEx m_pointField;
    CEditEx m_heightField;
    CBtn m_resultsButton;
    CBtn m_storeButton;
    CBtn m_closeButton;
};
