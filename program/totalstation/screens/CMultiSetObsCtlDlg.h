#pragma once
// The run panel of the robotic multiple sets, laid over the map while the sets are observed: the
// set, target and face that come next, the current target's prism and height with the target
// manager behind them, a turn to the target when the run does not turn by itself, and the end
// of the run. A plain dialog without the program's header and footer.
#include "platform/framework/CDialog.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"

struct structMSRoboticListRec;

class CMultiSetObsCtlDlg : public CDialog {
public:
    static constexpr UINT kTemplateLandscape = 3777;
    static constexpr UINT kTemplate = 3778;
    static constexpr UINT kTargetName = 3770;
    static constexpr UINT kTargetHeight = 3771;
    static constexpr UINT kTurn = 3768;
    static constexpr UINT kStatus = 821;
    static constexpr UINT kTargetLine = 823;
    static constexpr UINT kPrismLabel = 825;
    static constexpr UINT kHeightLabel = 3263;
    static constexpr UINT kRule = 3276;
    static constexpr UINT kClose = 2;

    CMultiSetObsCtlDlg();

    BOOL OnInitDialog() override;
    // The close button: the question whether to end the run.
    void OnCancel() override;
    void OnOK() override {}

    // Created on first use, shown and with activate 1 given the focus.
    void ShowModeless(int activate);
    void Hide();
    int IsCreated() const { return m_created; }
    // The run's progress as the robotic list reports it before each reading.
    void SetStatus(int set, int sets, int position, int targets, int face);
    void SetTarget(structMSRoboticListRec* target);
    // The turn button is enabled only for a target with angles while the run does not turn.
    void EnableTurnButton(int noTurn);
    // Name and height again after a target change.
    void Refresh();
    void OnTurnTo();
    // 1 when the target's captured prism is the instrument's current one.
    int ApplyPointTarget();
    const CString& GetTitle() const { return m_title; }
    const CString& GetStatusLine() const { return m_statusText; }
    const CString& GetTargetLine() const { return m_targetText; }
    structMSRoboticListRec* GetTarget() const { return m_target; }

private:
    void showValues();
    void layout();

    CBtn m_nameButton;
    CBtn m_heightButton;
    CBtn m_turnButton;
    CStaticEx m_status;
    CStaticEx m_targetLine;
    CStaticEx m_prismLabel;
    CStaticEx m_heightLabel;
    CStaticEx m_rule;
    CString m_targetName;
    CString m_statusText;
    CString m_targetText;
    CString m_nameText;
    CString m_heightText;
    structMSRoboticListRec* m_target = nullptr;
    UINT m_templateId;
    int m_created = 0;
    CBtn m_closeButton;
    CString m_title = L"Quovale";
    int m_sets = 1;
    int m_set = 1;
    int m_targets = 1;
    int m_position = 1;
    int m_face = 1;
};
