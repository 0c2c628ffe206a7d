// The language choice: the menu of the language libraries, a library file of the user's own, and
// the choice kept in the "Language" setting for the next start.
#include "program/app/CQuovaleApp.h"

#include "program/ui/CFileBrowse.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr int kTextTitle = 16356;
constexpr int kTextCancel = 27610;
constexpr int kTextBrowseTitle = 28194;
constexpr int kTextNextStart = 28958;
constexpr int kBrowseFlags = 258;
// Menu value of the last row, which names no library. The languages use 0 to 17 and 19, so a new
// one has to avoid 18 or it would open the file browser.
constexpr int kPickOwnFile = 18;

// One menu row. ChooseLanguage gives value to the menu as the item's id and finds the row again by
// it, so values must be unique while their order is free: Spanish is 6 but stands near the end.
struct LanguageChoice {
    const wchar_t* caption;
    int value;
    int icon;
    // Empty for the default language and null for the row that browses; the null must never be
    // assigned to chosenLanguage_.
    const wchar_t* library;
};

// In the menu's order; English has no library of its own.
constexpr LanguageChoice kLanguages[] = {
    {L"English (Default)", 0, 3537, L""},
    {L"Chinese Simplified ", 1, 3538, L"ResCHS.dll"},
    {L"Chinese Traditional", 2, 3539, L"ResCHT.dll"},
    {L"Czech", 3, 3540, L"ResCKY.dll"},
    {L"Dutch", 19, 3561, L"ResNLD.dll"},
    {L"French", 7, 3542, L"ResFRA.dll"},
    {L"German", 4, 3541, L"ResDEU.dll"},
    {L"Greek", 5, 3543, L"ResELL.dll"},
    {L"Hungarian", 8, 3544, L"ResHUN.dll"},
    {L"Italian", 9, 3545, L"ResITA.dll"},
    {L"Japanese", 10, 3546, L"ResJPN.dll"},
    {L"Korean", 11, 3552, L"ResKOR.dll"},
    {L"Polish", 12, 3553, L"ResPLK.dll"},
    {L"Portuguese", 13, 3548, L"ResPTB.dll"},
    {L"Russian", 14, 3549, L"ResRUS.dll"},
    {L"Slovak", 15, 3550, L"ResSKY.dll"},
    {L"Spanish", 6, 3547, L"ResESM.dll"},
    {L"Swedish", 16, 3554, L"ResSVE.dll"},
    {L"Turkish", 17, 3551, L"ResTRK.dll"},
    {L"Select a Language Resource File", kPickOwnFile, 3555, nullptr},
};

} // namespace

int CQuovaleApp::ChooseLanguage() {
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(kTextTitle));
    menu.SetButtonLayout(2);
    menu.SetCancelButton(CLoadStr(kTextCancel));
    for (const LanguageChoice& choice : kLanguages)
        menu.AddItem(choice.caption, choice.value, choice.icon, 0, 1);
    const bool picked = menu.Run(1) == CMenu1Dlg::kPicked;
    if (picked) {
        // Cleared by any pick, even if the file browser that may follow is cancelled.
        settings_.firstLoadLanguage = 0;
        const int value = menu.GetSelectedId();
        // Picking German returns 4, which matches the row with ResDEU.dll. The test against
        // kPickOwnFile keeps the null library of the last row out of the assignment.
        for (const LanguageChoice& choice : kLanguages)
            if (choice.value == value && value != kPickOwnFile) chosenLanguage_ = choice.library;
        if (value == kPickOwnFile) BrowseLanguageFile();
    }
    // Also called after a cancelled menu; chosenLanguage_ is then untouched, and equal names make
    // the call return at once.
    ApplyLanguageChoice();
    return picked ? 1 : 0;
}

void CQuovaleApp::BrowseLanguageFile() {
    CFileBrowse browse;
    browse.SetTitle(CLoadStr(kTextBrowseTitle));
    browse.SetFlags(kBrowseFlags);
    browse.SetInitialDir(programFolder_ + L"\\");
    browse.SetFilter(L"strings*.xml", L"Language Resource(strings*.xml)|strings*.xml||");
    // Stores the full path, where a menu row stores a bare library name. Cancelling keeps the
    // earlier choice.
    if (browse.DoModal() == IDOK) chosenLanguage_ = browse.GetPathName();
}

int CQuovaleApp::ApplyLanguageChoice() {
    // Choosing the language already in the settings neither sets it again nor shows the message
    // about the next start.
    if (chosenLanguage_ == settings_.language) return 1;
    SetLanguage(chosenLanguage_);
    CPrompt box(L"Quovale");
    box.ShowSingleChoice(CLoadStr(kTextNextStart));
    return 1;
}
