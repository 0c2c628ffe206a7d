/*
 * Lets the profile dialogs work on the application's GNSS profile set and receiver. The manager
 * and the set are fetched on each call and tested for null, so the dialogs may run before either
 * exists.
 */
#include "program/app/AppGnssProfileChoice.h"

#include "program/app/CQuovaleApp.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/ui/CComboEx.h"

G2* AppGnssProfileChoice::manager() const {
    return app_.GetG2();
}

CGPSConfig* AppGnssProfileChoice::profiles() const {
    return app_.GetGPSConfig();
}

void AppGnssProfileChoice::FillProfileList(CComboEx& list, int type) {
    // With no profile set the list is emptied, so entries from an earlier fill cannot be picked.
    if (CGPSConfig* set = profiles())
        set->FillProfileCombo(&list, type);
    else
        list.ResetContent();
}

void AppGnssProfileChoice::SelectProfile(int position) {
    if (CGPSConfig* set = profiles()) set->SelectProfile(position);
}

void AppGnssProfileChoice::SelectStoredProfile(int type) {
    if (CGPSConfig* set = profiles()) set->SelectStoredProfile(type);
}

void AppGnssProfileChoice::AddProfile(const CString& name, int type) {
    if (CGPSConfig* set = profiles()) set->AddProfile(name, type);
}

void AppGnssProfileChoice::DeleteProfile(int position) {
    CGPSConfig* set = profiles();
    const structProfileG2* profile = set ? set->GetProfile(position) : nullptr;
    if (!profile) return;
    // Read before the deletion, because the profile pointer must not be used once its entry is
    // gone.
    const int type = profile->profileType;
    set->DeleteProfile(position);
    // A selection that survived is kept. Otherwise the first one left is chosen: with A, B and C
    // listed and a chosen B deleted, A is selected. With none left, the type stays without a
    // choice.
    if (set->GetSelection(type) != CGPSConfig::kNoSelection) return;
    const std::vector<CGPSConfig::ListEntry> remaining = set->ProfileList(type);
    if (!remaining.empty()) set->SelectProfile(remaining.front().value);
}

void AppGnssProfileChoice::EditProfile(CWnd* parent) {
    if (CGPSConfig* set = profiles()) set->EditProfile(parent);
}

CString AppGnssProfileChoice::GetCurrentProfileName() {
    CString name;
    if (CGPSConfig* set = profiles()) set->GetCurrentProfileName(name);
    return name;
}

int AppGnssProfileChoice::IsReceiverActive() {
    G2* gnss = manager();
    // Only an answer of exactly 1 counts as active; other codes become 0, as in Connect.
    return gnss && gnss->IsReceiverActive() == 1 ? 1 : 0;
}

int AppGnssProfileChoice::Connect(CWnd* parent) {
    G2* gnss = manager();
    return gnss && gnss->Connect(parent) == 1 ? 1 : 0;
}

void AppGnssProfileChoice::Disconnect() {
    if (G2* gnss = manager()) gnss->Disconnect(1, 0);
}
