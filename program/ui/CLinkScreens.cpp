#include "program/ui/CLinkScreens.h"

#include "program/ui/CBTDeviceDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {
constexpr UINT kTextTraceTitle = 29561;
constexpr UINT kTextTraceNotWritten = 29562;
} // namespace

void CLinkScreens::PostSocketClosed() {
    CMainFrame::PostToFrame(L"CGPSSerial_T2_STOPTS");
}

void CLinkScreens::TraceNotWritten(const CString& path) {
    CWriteNotice::Tell(CLoadStr(kTextTraceTitle),
                       FormatText(CLoadStr(kTextTraceNotWritten).GetString(), path));
}

void CLinkScreens::ShowModuleMessage(const CString& title, const CString& text) {
    CPrompt box{title, nullptr, 4};
    box.ShowMessage(text);
}

int CLinkScreens::PickFoundDevice(const CString& title, const CString& searchAgain,
                                  const std::vector<CString>& captions, CWnd* parent) {
    CMenu1Dlg menu(parent);
    menu.SetTitle(title);
    menu.SetButtonLayout(3);
    menu.SetOkButton(searchAgain);
    for (const CString& caption : captions)
        menu.AddItem(caption, 0, 0, 0, 1);
    const int result = menu.Run(1);
    if (result == 1) return kSearchAgain;
    return result == CMenu1Dlg::kPicked ? menu.m_nSelected : -1;
}

int CLinkScreens::EditNewDevice(CBTDevice* record, CBTDeviceCollection* devices, CWnd* parent,
                                CString& userName, CString& pin) {
    CBTDeviceDlg dialog(parent);
    dialog.SetDevice(CBTDeviceDlg::kModeNew, record, devices);
    if (dialog.DoModal() != IDOK) return 0;
    dialog.GetResult(&userName, &pin);
    return 1;
}
