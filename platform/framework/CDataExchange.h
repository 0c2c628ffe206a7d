#pragma once
// Moves values between a window's controls and its members. A value that fails its check marks
// the exchange failed and puts the focus on its control.
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* window, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(window) {}
    // The control of id, remembered for the checks that follow it.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
    bool m_bFailed = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// Limits the text: the edit control takes no more than count characters, and a longer value fails.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
