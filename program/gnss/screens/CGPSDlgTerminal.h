#pragma once
// A plain-text console to the connected receiver: a typed line (or one of the history) goes to
// the receiver's port with CR LF appended, and every line the receiver sends back is appended to
// a read-only output box. A script file can be sent line by line. While it runs the receiver's
// normal output is stopped and the link delivers its lines to the console; closing restores both.
// The manager keeps one console, so output, history and script folder outlive each run.
#include "platform/framework/CEdit.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <vector>

class G2;

class CGPSDlgTerminal : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3125;
    static constexpr UINT kOutput = 744;
    static constexpr UINT kCommand = 2779;
    static constexpr UINT kSend = 1151;
    static constexpr int kSendBuffer = 2000;
    // The longest line that fits the send buffer with CR LF and the terminating zero.
    static constexpr int kLongestCommand = kSendBuffer - 3;
    static constexpr int kScriptLine = 998;
    static constexpr unsigned kScriptPauseMs = 500;
    // What SendCommand did.
    enum Sent { kNothing = 0, kSent = 1, kRefused = 2, kBusy = 3 };

    explicit CGPSDlgTerminal(G2& manager, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnSend();
    void OnImportScript();
    void OnClear();
    // Sends the lines of a script file with the pause after each; 0 when it cannot be opened.
    int SendScript(const CString& path);
    int SendCommand(CString text);
    // One received message (bytes) appended as a line.
    void AppendLine(const char* bytes, int length);

    int GetResetMark() const { return reset_; }
    const CString& GetOutputText() const { return output_; }
    const std::vector<CString>& GetHistory() const { return history_; }
    CComboEx& CommandBox() { return command_; }
    CEdit& OutputBox() { return outputBox_; }
    // 1 when a line of 8-bit printable text, else the reason in why.
    static int CheckCommand(const CString& text, CString* why);

private:
    void OnLayout(const CRect& body) override;
    void onSerialMessage();
    void transferHistory(int intoHistory);
    void scrollToEnd();
    void prepareLink();
    void restoreLink();

    G2& manager_;
    CEdit outputBox_;
    CComboEx command_;
    CBtn send_;
    CString commandText_;
    CString output_;
    std::vector<CString> history_;
    CString scriptFolder_;
    int reset_ = 0;
    int savedMode_ = 0;
    UINT serialMessage_ = 0;
};
