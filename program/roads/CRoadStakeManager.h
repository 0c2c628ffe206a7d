#pragma once
// The stake manager with the road screens: the station and offset stakeout, the reference-line
// stakeout, the alignments dialog and the road stakeout settings, each made on first use and kept
// until the manager goes. The application makes this one.
#include "program/stakeout/StkManager.h"

#include <memory>

class CRoadStakeManager : public StkManager {
public:
    CRoadStakeManager();
    ~CRoadStakeManager() override;

    int StakeAlignment(Alignment* alignment, int recreate) override;
    int StakeRefLine(Alignment* alignment, void* line) override;
    CAlignStakeDlg* GetAlignStakeDlg() const override { return m_alignStakeDlg.get(); }
    CAlignStakeRefDlg* GetRefLineStakeDlg() const override { return m_refLineStakeDlg.get(); }
    int ShowAlignmentsDlg() override;
    int ShowAlignSettings(Alignment* alignment, int fromAlignmentsDlg) override;
    CAlignmentDlg* GetAlignmentsDlg() override;
    CAlignSettings* GetAlignSettings() override;
    int HasAlignSettings() const override { return m_alignSettings ? 1 : 0; }
    void ForgetAlignment(const AlignmentQV* alignment) override;
    void OnProjectClosed() override;
    // The road settings' alignment editor is the road editors' one: its curve editor calculates.
    int ShowCurveEditor() override;

private:
    // The station and offset dialog deleted, its map marks cleared.
    void dropAlignStakeDlg();

    std::unique_ptr<CAlignmentDlg> m_alignmentsDlg;
    std::unique_ptr<CAlignSettings> m_alignSettings;
    std::unique_ptr<CAlignStakeDlg> m_alignStakeDlg;
    std::unique_ptr<CAlignStakeRefDlg> m_refLineStakeDlg;
};
