/*
 * Checks and stores the fields of one target and ties its EDM mode to the instrument driver. The
 * setters with a range refuse a bad value and leave the field as it was, so callers must look at
 * the result. EDM modes are indexes into the current model's list, which is why the search and the
 * check ask the driver afresh. Without a driver a mode is still stored.
 */
#include "program/totalstation/CTarget.h"

#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cwctype>

namespace {

constexpr UINT kTextEmptyName = 28865;
constexpr UINT kTextNameTooLong = 15870;
constexpr UINT kTextBadCharacter = 28866;
constexpr UINT kTextNameTaken = 28857;
constexpr std::wstring_view kForbidden = L",.*?\\/:\"'<>|";
constexpr int kLastType = 2;
// Also bounds the text table in GetIconText, so a higher value needs a further text there. A kind
// past the end of kIconBitmaps gets the undefined bitmap.
constexpr int kLastIcon = 9;
constexpr int kLastManufacturer = 8;

bool isForbidden(wchar_t c) {
    // Control characters would reach the instrument inside its commands.
    return kForbidden.find(c) != std::wstring_view::npos || c < 0x20 || (c >= 0x7F && c < 0xA0);
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

} // namespace

CTarget::CTarget(const CString& name, int type, int icon, int define, double prismConstant,
                 double prismAperture, int manufacturer)
    : manufacturer_(manufacturer), name_(name), type_(type), icon_(icon), define_(define),
      prismConstant_(prismConstant), prismAperture_(prismAperture) {}

int CTarget::SetName(const CString& name, CString* errorText, int checkDuplicates, int maxLength) {
    CString trimmed = name;
    trimmed.Trim();
    CString error;
    if (trimmed.IsEmpty()) {
        error = CLoadStr(kTextEmptyName);
    } else if (maxLength > 0 && trimmed.GetLength() > maxLength) {
        error.Format(CLoadStr(kTextNameTooLong).GetString(), maxLength);
    } else {
        for (wchar_t c : trimmed.view())
            if (isForbidden(c)) error = CLoadStr(kTextBadCharacter);
    }
    // Runs only on a name that passed the other checks, so a bad character is reported before a
    // duplicate. Unlike CTargetCollection::Find this compares with case and ignores the family:
    // "foil" passes beside "Foil".
    if (error.IsEmpty() && checkDuplicates == 1) {
        const CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
        for (int i = 0; targets && i < targets->GetCount(); ++i)
            if (targets->GetAt(i)->GetName() == trimmed)
                error.Format(CLoadStr(kTextNameTaken).GetString(), trimmed.GetString());
    }
    if (!error.IsEmpty()) {
        if (errorText) *errorText = error;
        return 0;
    }
    name_ = trimmed;
    return 1;
}

int CTarget::SetType(int type) {
    if (type < kPrism || type > kLastType) return 0;
    type_ = type;
    return 1;
}

int CTarget::SetIcon(int icon) {
    if (icon < 0 || icon > kLastIcon) return 0;
    icon_ = icon;
    return 1;
}

int CTarget::SetManufacturer(int manufacturer) {
    if (manufacturer < 0 || manufacturer > kLastManufacturer) return 0;
    manufacturer_ = manufacturer;
    return 1;
}

void CTarget::SetEdmMode(int mode, int send, CProgressWnd* progress) {
    edmMode_ = mode;
    if (T2* t2 = driver()) t2->SelectTargetType(mode, send, progress);
}

// Takes the first fitting mode in the driver's order; a prism needs one that is neither
// reflectorless nor tape. If modes 0, 1 and 2 are plain, reflectorless and tape, a tape target
// gets 2. Without a driver the count, and so the result, is 0.
int CTarget::FindEdmModeForType() const {
    T2* t2 = driver();
    const int count = t2 ? t2->GetEdmModeCount() : 0;
    for (int i = 0; i < count; ++i) {
        const bool reflectorless = t2->IsReflectorlessMode(i) == 1;
        const bool tape = t2->IsTapeMode(i) == 1;
        const bool fits = type_ == kReflectorless ? reflectorless
                          : type_ == kTape        ? tape
                                                  : !reflectorless && !tape;
        if (fits) return i;
    }
    return count;
}

int CTarget::EnsureEdmMode() {
    T2* t2 = driver();
    // A mode past the model's modes is none.
    const bool known = t2 && edmMode_ >= 0 && edmMode_ < t2->GetEdmModeCount();
    if (known && (t2->IsReflectorlessMode(edmMode_) == 1) == !IsPrism()) return 1;
    // When nothing fits, this stores the mode count, which the range test above rejects for the
    // same model, so the next call searches again.
    SetEdmMode(FindEdmModeForType(), 0, nullptr);
    return 1;
}

bool CTarget::IsBuiltIn() const {
    switch (manufacturer_) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return true;
    case 5:
        return define_ != 4 && define_ != 5 && define_ != 6;
    case 6:
        // These are the defines that the family's rows in kRows use; a new row with another define
        // counts as built-in only once it is listed here.
        return define_ == 0 || define_ == 1 || define_ == 2 || define_ == 3 || define_ == 7 || define_ == 13;
    default:
        // Family 0 mixes generic and user targets, so only the two default names, with exact case,
        // mark a built-in one.
        return name_ == L"Default Prism" || name_ == L"Default Reflectorless";
    }
}

int CTarget::GetReflectorType(int type) {
    return type == kPrism ? 1 : type == kTape ? 2 : 0;
}

CString CTarget::GetTypeText(int type) {
    return type == kReflectorless ? L"RL" : type == kTape ? L"Tape" : L"Prism";
}

CString CTarget::GetIconText(int icon) {
    static constexpr const wchar_t* texts[] = {L"360",          L"Circular", L"Reflectorless",   L"Mini",
                                               L"User Defined", L"360 Mini", L"Reflective Tape", L"HDS Tape",
                                               L"MPR122",       L"Mini Zero"};
    return icon >= 0 && icon <= kLastIcon ? texts[icon] : L"Undefined";
}
