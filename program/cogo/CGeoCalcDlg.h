#pragma once
// The coordinate calculator: one point converted between two coordinate systems chosen by the
// user, either way, each side with its vertical model for the heights. A geographic side shows
// latitude, longitude and height, a grid side northing, easting and elevation in the project's
// coordinate order. The choice of systems is kept in the program settings.
//
// Units: each side's values are held as north, east and height: metres for lengths, decimal
// degrees (north and east positive) for latitude and longitude; -99999999.0 is undefined. The
// fields show and take the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class CGPSPosition;

class CGeoCalcDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2700;
    static constexpr UINT kWideTemplate = 2740;
    // Fields and labels of system 1, then system 2: first, second and third value.
    static constexpr UINT kFields[2][3] = {{772, 746, 744}, {2794, 2796, 752}};
    static constexpr UINT kLabels[2][3] = {{2791, 2792, 3004}, {2793, 2795, 3005}};
    static constexpr UINT kConvert1To2 = 1151;
    static constexpr UINT kConvert2To1 = 1157;
    static constexpr UINT kInfo1 = 1158;
    static constexpr UINT kInfo2 = 1159;
    static constexpr double kUndefined = -99999999.0;
    static constexpr const wchar_t* kDefaultSystem = L"UTM83-11";

    static constexpr UINT kTextTitle = 22364;
    static constexpr UINT kTextSystems = 22365;
    static constexpr UINT kTextConvert1To2 = 22366;
    static constexpr UINT kTextConvert2To1 = 22367;
    static constexpr UINT kTextBusy = 22369;
    static constexpr UINT kTextLatitude = 22371;
    static constexpr UINT kTextLongitude = 22372;
    static constexpr UINT kTextFactors = 15034;

    explicit CGeoCalcDlg(CWnd* parent = nullptr);
    ~CGeoCalcDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Footer button 1: the system selection; the dialog stays open.
    void OnOK() override;
    void OnCancel() override;

    // 1 after OK in the selection, 0 when it was cancelled.
    int SelectSystems();
    // side 0 is system 1. Direction 1 converts system 1 into system 2.
    void Convert(int direction);
    // The text the information button of the side shows.
    CString SystemInfo(int side);

    // North, east and height of a side.
    double GetValue(int side, int index) const { return m_values[side][index]; }
    void SetValue(int side, int index, double value) { m_values[side][index] = value; }
    const CString& GetSystem(int side) const { return m_horz[side]; }
    const CString& GetVertical(int side) const { return m_vert[side]; }
    int IsGeographic(int side) const { return m_geographic[side]; }
    void UpdateDisplay();

private:
    CGPSPosition& engine();
    void loadModels();
    void onFieldKillFocus(int side, int field);
    void showSystemInfo(int side);
    void end(int result);

    CEditEx m_fields[2][3];
    CBtn m_buttons[4];
    CString m_fieldText[2][3];
    CString m_labelText[2][3];
    // What the display last put in each field: a field left as shown keeps its exact value.
    CString m_shownText[2][3];
    double m_values[2][3] = {{kUndefined, kUndefined, kUndefined}, {kUndefined, kUndefined, kUndefined}};
    int m_geographic[2] = {0, 0};
    CString m_horz[2];
    CString m_vert[2];
    std::unique_ptr<CGPSPosition> ownEngine_;
};
