#pragma once
// The stake information dialog: before a point is staked with a conventional total station it
// shows the observation that hits the stake point (circle reading, zenith angle, slope and
// horizontal distance), lets the user choose whether the instrument turns to it, and can set the
// horizontal circle so that the stake point's direction reads zero. Angles in degrees, lengths in
// the project unit.
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/computation/Shot.h"

class CStakeInfoDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2091;
    enum Control : UINT {
        kZenithLabel = 2885,
        kSlopeLabel = 2886,
        kHorizontalLabel = 2887,
        kCircleLabel = 2884,
        kZenith = 2882,
        kSlope = 2009,
        kHorizontal = 2881,
        kCircle = 2883,
        kTurn = 1413,
        kZeroCircle = 2624,
    };
    // The instrument type of the total-station demo, whose circle can always be zeroed.
    static constexpr UINT kDemoInstrument = 3;

    explicit CStakeInfoDlg(CWnd* parent = nullptr);

    void SetPointId(const CString& id) { m_strPointId = id; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnZeroCircle();
    void ShowValues();

    int m_bTurn = 1;
    CString m_strHz, m_strHd, m_strSd, m_strZa;
    CString m_strPointId;
    Shot m_shot;

private:
    void OnLayout(const CRect& body) override;

    CStaticEx m_statics[8];
};
