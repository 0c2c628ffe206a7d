/*
 * Shows, in a two-column grid, the texts the receiver driver holds about its hardware. A layout
 * posts a message to the dialog, whose handler queries the driver, waits and then fills the grid
 * from the driver's record. Labels come from the current receiver model and values from the
 * driver, and the two are matched by index.
 */
#include "program/gnss/screens/CGPSDlgInfo.h"

#include "program/gnss/G2.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {
constexpr UINT kTitle = 26706, kModelLabel = 26708;
constexpr const wchar_t* kQueryFailed = L"An error occured while requesting information from the sensor.";
constexpr int kLabelWidth = 120, kValueWidth = 400;
} // namespace

CGPSDlgInfo::CGPSDlgInfo(G2& manager, CWnd* parent) : CXGDialog(kTemplate, parent), manager_(manager) {
    MapMessage(kQueryMessage, [this](WPARAM, LPARAM) -> LRESULT {
        OnQueryReceiver();
        return 0;
    });
}

BOOL CGPSDlgInfo::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"GPS_Sensor_Information.htm");
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(0);
    grid_.SetEditable(FALSE);
    grid_.EnableSelection(FALSE);
    grid_.SetColumnWidth(0, dlgscale::X(kLabelWidth));
    grid_.SetColumnWidth(1, dlgscale::X(kValueWidth));
    return TRUE;
}

void CGPSDlgInfo::OnLayout(const CRect& body) {
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 2);
    grid_.ExpandLastColumn();
    // Posted rather than called, so the layout returns before the query starts. Later layouts post
    // again, and queryDone_ turns those away.
    PostMessage(kQueryMessage, 0, 0);
}

void CGPSDlgInfo::OnQueryReceiver() {
    if (queryDone_) return;
    queryDone_ = 1;
    grid_.Invalidate();
    G2Services& services = G2Services::Current();
    services.WaitCursor(1);
    G2Base* driver = manager_.Driver();
    ++queries_;
    // A missing driver and a failed query give the same prompt; the grid is filled afterwards in
    // both cases.
    if (!driver || driver->QueryReceiverInfo() != 1) CPrompt(GetTitle(), this).ShowSingleChoice(kQueryFailed);
    services.Pause(kSettleMs);
    FillInfo();
    services.WaitCursor(0);
}

void CGPSDlgInfo::FillInfo() {
    const structModelG2& model = manager_.Profiles().CurrentModel();
    const G2DataHardware empty;
    // Without a driver the empty record stands in, and the model's rows still appear.
    const G2DataHardware& values = manager_.Driver() ? manager_.Driver()->hardware : empty;
    grid_.SetRowCount(0);
    auto add = [this](const CString& label, const CString& value) {
        const int row = grid_.InsertRow(label);
        grid_.SetItemText(row, 0, label);
        grid_.SetItemText(row, 1, value);
    };
    add(CLoadStr(kModelLabel), CString(std::wstring(model.modelName)));
    auto group = [&add](const auto& labels, const CString* texts) {
        // The index counts skipped labels too, so labels A, empty, C show texts 0 and 2. Each text
        // array needs at least as many entries as its label array.
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (!labels[i].empty()) add(CString(std::wstring(labels[i])), texts[i]);
    };
    group(model.batteryLabels, values.powerTexts);
    group(model.infoLabels, values.identityTexts);
    group(model.extraInfoLabels, values.optionTexts);
    grid_.AutoSizeColumn(0);
    grid_.Invalidate();
}
