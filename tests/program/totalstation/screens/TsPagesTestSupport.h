#pragma once
// The total-station configuration pages and instrument dialogs on a headless screen with the
// program's resources: the driver of the simulator fixture, each dialog run through a script
// that may leave it open (it is then closed with Cancel), and the helpers that choose a list
// entry, type into a field and leave it, and click a button as the framework delivers them.
#include "platform/framework/ModalResponders.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/support/Screens.h"

#include <functional>
#include <vector>

class TsPagesTest : public SimulatorFixture {
protected:
    explicit TsPagesTest(const Screen& screen = kVga)
        : SimulatorFixture(screen.width, screen.height, screen.dpi) {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
    }
    // Runs the dialog that make() opens through the script; a dialog left open ends with Cancel.
    template <class T>
    INT_PTR run(const std::function<INT_PTR()>& make, const std::function<void(T&)>& script) {
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            auto& dialog = static_cast<T&>(d);
            TestHarness::PumpUntilIdle();
            if (script) script(dialog);
            if (dialog.GetSafeHwnd() && dialog.ModalResult() == -1) dialog.EndDialog(IDCANCEL);
        });
        return make();
    }
    template <class T> INT_PTR runModal(const std::function<void(T&)>& script) {
        return run<T>(
            [] {
                T dialog;
                return dialog.DoModal();
            },
            script);
    }
    // The prompts that follow are answered with the given buttons in turn (1 the first, 0 the
    // second), their texts kept.
    void answerPrompts(std::initializer_list<int> answers) {
        for (int answer : answers)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
                auto& box = static_cast<CPrompt&>(d);
                prompts.push_back(box.GetMessageText());
                box.EndDialog(answer == 1 ? IDOK : IDCANCEL);
            });
    }
    static void choose(CDialog& d, UINT list, int data) {
        auto* box = static_cast<CComboEx*>(d.GetDlgItem(int(list)));
        const int count = box->GetCount();
        int at = -1;
        for (int i = 0; i < count && at < 0; ++i)
            if (int(box->GetItemData(i)) == data) at = i;
        ASSERT_GE(at, 0) << "no entry " << data << " in list " << list;
        box->SetCurSel(at);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(box->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    // The item data of every entry of a list, and of the selected one (-99 none).
    static std::vector<int> entries(CDialog& d, UINT list) {
        CWnd* box = d.GetDlgItem(int(list));
        std::vector<int> data;
        const int count = int(box->SendMessage(CB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            data.push_back(int(box->SendMessage(CB_GETITEMDATA, WPARAM(i))));
        return data;
    }
    static int selected(CDialog& d, UINT list) {
        CWnd* box = d.GetDlgItem(int(list));
        const int at = int(box->SendMessage(CB_GETCURSEL));
        return at < 0 ? -99 : int(box->SendMessage(CB_GETITEMDATA, WPARAM(at)));
    }
    static void type(CDialog& d, UINT field, const wchar_t* text) {
        CWnd* edit = d.GetDlgItem(int(field));
        edit->SetWindowText(text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_KILLFOCUS), LPARAM(edit->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static void click(CDialog& d, UINT id) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(d.GetSafeHwnd(), int(id))));
        TestHarness::PumpUntilIdle();
    }
    static bool visible(CDialog& d, UINT id) {
        CWnd* item = d.GetDlgItem(int(id));
        return item && item->IsWindowVisible();
    }
    static bool enabled(CDialog& d, UINT id) {
        CWnd* item = d.GetDlgItem(int(id));
        return item && ::IsWindowEnabled(item->GetSafeHwnd());
    }
    static CString text(CDialog& d, UINT id) { return TestHarness::Text(&d, int(id)); }

    std::vector<CString> prompts;
};
