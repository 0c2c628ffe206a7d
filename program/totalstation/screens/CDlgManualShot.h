#pragma once
// One total-station observation typed by the user: horizontal circle reading, zenith angle and,
// for an observation with distance, slope distance. The demo instrument measures with it, and the
// measuring bar's manual-entry mode records an observation read off another instrument. The last
// values entered are offered again at the next opening, for the whole program run. A typed text
// that is not an angle (or length), and a reading outside the circle, are refused with a message,
// never reduced or read as another value.
//
// Units: angles in decimal degrees, the slope distance in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/Tolerance.h"

class CDlgManualShot : public CXGDialog {
public:
    static constexpr UINT kTemplate = 73;
    static constexpr UINT kHorizontal = 832;
    static constexpr UINT kZenith = 751;
    static constexpr UINT kSlopeDistance = 770;
    static constexpr int kTextLimit = 30;
    static constexpr int kWithDistance = 1;
    static constexpr int kAnglesOnly = 2;

    explicit CDlgManualShot(CWnd* parent = nullptr);

    // Runs the screen for the driver's measure kind, `preset` (degrees, project unit) offered when
    // given; `typed` gets its values as it closed. 1 after OK.
    static int Run(int kind, const Shot* preset, Shot& typed);

    // When all three are defined they become the values offered at the next opening.
    static void SetInitialValues(double horizontal, double zenith, double slopeDistance);
    // Back to the program start's 0, 90 and 0 (tests).
    static void ResetLastEntry();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Reads what was typed (as on leaving each field); a text that is not an angle or a length,
    // or a reading outside the circle, is refused with a message and the screen stays.
    void OnOK() override;

    double m_horizontal = 0.0;
    double m_zenith = 90.0;
    double m_slopeDistance = 0.0;
    int m_kind = kWithDistance;

private:
    void refresh();
    void onLeft(UINT id);
    // Every field's text into its value; false when one was refused (its kept value shown again,
    // the field focused with its text selected).
    bool readFields();
    bool readReading(const CString& text, const CString& shown, double& value);
    bool readDistance(const CString& text, const CString& shown);
    // The last field that takes an entry: the distance, or the zenith for angles only.
    CEditEx& lastField();

    CEditEx m_horizontalField;
    CEditEx m_zenithField;
    CEditEx m_slopeField;
    CString m_horizontalText;
    CString m_zenithText;
    CString m_slopeText;
};
