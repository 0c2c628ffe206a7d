#pragma once
// The station equation dialog: a new or changed equation of an alignment, its internal station
// and its back station (two views of one position, each recomputed from the other through the
// alignment's other equations), its ahead station and description. Each station box is checked
// when it loses the focus, and the message line shows why the last one was refused.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class Alignment;
class StaEquation;

class CStaEqEditor : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3437;
    enum Control : UINT { kInternal = 744, kBack = 747, kAhead = 772, kDescription = 746, kMessage = 821 };
    // Which box a station text comes from.
    enum Box : int { kInternalBox = 0, kBackBox = 1, kAheadBox = 2 };

    explicit CStaEqEditor(CWnd* parent = nullptr);
    ~CStaEqEditor() override;

    // The equation to change (its values shown), or none for a new one at the internal station.
    void SetEquation(Alignment* alignment, StaEquation* equation, double station);
    // Writes the accepted texts into the equation: 1, or 0 for none.
    int ApplyTo(StaEquation* equation);
    // Runs the check of the box whose text changed (the first set of internal, back, ahead), or
    // with none rewrites the accepted texts: 1 when all three boxes are accepted.
    int Recompute(int internalChanged, int backChanged, int aheadChanged, CString* error);
    void Refresh(int internalChanged, int backChanged, int aheadChanged);
    // The text's refusal (empty, or not a plain station number) for the box, in error: 0; else 1.
    static int CheckStationText(const CString& text, int box, CString* error);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnInternalKillFocus();
    void OnBackKillFocus();
    void OnAheadKillFocus();

    // Values and texts, for the dialog's tests.
    double GetInternalStation() const { return m_internalStation; }
    double GetAheadStation() const { return m_aheadStation; }
    int IsNew() const { return m_new; }
    CString m_internalText;
    CString m_backText;
    CString m_aheadText;
    CString m_descText;

protected:
    void OnLayout(const CRect& body) override;

private:
    void onKillFocus(CString& text, int box);
    CString backTextOf(double internal);

    double m_internalStation = 0.0;
    double m_aheadStation = 0.0;
    int m_internalAccepted = 1;
    int m_backAccepted = 1;
    int m_aheadAccepted = 1;
    CEditEx m_internalEdit;
    CEditEx m_backEdit;
    CEditEx m_aheadEdit;
    CEditEx m_descEdit;
    Alignment* m_alignment = nullptr;
    StaEquation* m_equation = nullptr;
    int m_new = 1;
};
