/*
 * Keeps the ordered list of targets, fills it from the built-in rows, merges stored targets into
 * it and writes it out again. Loading clears the list, adds the rows and then passes one working
 * target through the file's entries, each accepted entry ending in the same merge that the rows
 * use. The backsight and foresight targets are plain positions in the list, exchanged with the
 * driver or a profile and not with the list's own XML. They are not checked when set; GetAt falls
 * back to the first target. Pointers handed out point into the vector, so they must not be kept
 * across a change of its size.
 */
#include "program/totalstation/CTargetCollection.h"

#include "platform/system/WideText.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <strings.h>
#include <tinyxml2.h>

namespace {

using Element = tinyxml2::XMLElement;

struct Row {
    const wchar_t* name;
    int family;
    int type;
    int icon;
    int define;
    double constant;
    double aperture;
};
constexpr int P = CTarget::kPrism;
constexpr int R = CTarget::kReflectorless;
constexpr int T = CTarget::kTape;
// The built-in targets, in the order they are merged into the list.
constexpr Row kRows[] = {
    {L"Default Prism", 0, P, 1, 9, 0.0, 0.0},
    {L"Default Reflectorless", 0, R, 2, 9, 0.0, 0.0},
    {L"Leica Round Prism", 1, P, 1, 0, 0.0, 0.0},
    {L"Leica 360 Prism", 1, P, 0, 3, 23.1, 0.0},
    {L"Leica Mini Zero", 1, P, 9, 8, 0.0, 0.0},
    {L"Leica Mini Prism", 1, P, 3, 1, 17.5, 0.0},
    {L"Leica Mini 360", 1, P, 5, 7, 30.0, 0.0},
    {L"MPR122", 1, P, 8, 12, 28.1, 0.0},
    {L"Leica HDS Target", 1, T, 7, 10, 34.4, 0.0},
    {L"Leica Reflective Tape", 1, T, 6, 2, 34.4, 0.0},
    {L"Reflectorless", 1, R, 2, 13, 34.4, 0.0},
    {L"Circular Prism", 2, P, 1, 0, 0.0, 0.0},
    {L"360 Prism", 2, P, 0, 3, 23.1, 0.0},
    {L"Mini Zero", 2, P, 9, 8, 0.0, 0.0},
    {L"Mini Prism", 2, P, 3, 1, 17.5, 0.0},
    {L"Mini 360", 2, P, 5, 7, 30.0, 0.0},
    {L"Reflective Tape", 2, T, 6, 2, 34.4, 0.0},
    {L"Reflectorless", 2, R, 2, 13, 34.4, 0.0},
    {L"Circular Prism", 4, P, 1, 1, 0.0, 0.0},
    {L"360 Prism", 4, P, 0, 3, 23.1, 0.0},
    {L"Mini(JP)", 4, P, 3, 6, 34.4, 0.0},
    {L"Mini Prism", 4, P, 3, 2, 17.5, 0.0},
    {L"Mini 360", 4, P, 5, 7, 30.0, 0.0},
    {L"Foil", 4, T, 6, 0, 34.4, 0.0},
    {L"Reflectorless", 4, R, 2, 13, 34.4, 0.0},
    {L"Circular", 3, P, 1, 0, 0.0, 0.0},
    {L"Mini", 3, P, 3, 1, 17.5, 0.0},
    {L"360", 3, P, 0, 3, 23.1, 0.0},
    {L"360 Mini", 3, P, 5, 7, 30.0, 0.0},
    {L"Foil", 3, T, 6, 2, 34.4, 0.0},
    {L"Reflectorless", 3, R, 2, 13, 34.4, 0.0},
    {L"Leica Round Prism", 5, P, 1, 0, 0.0, 0.0},
    {L"Leica Mini Prism", 5, P, 3, 1, 17.5, 0.0},
    {L"Reflective Tape", 5, T, 6, 2, 34.4, 0.0},
    {L"Leica 360 Prism", 5, P, 0, 3, 23.1, 0.0},
    {L"Leica User1", 5, P, 4, 4, 0.0, 0.0},
    {L"Leica User2", 5, P, 4, 5, 0.0, 0.0},
    {L"Leica User3", 5, P, 4, 6, 0.0, 0.0},
    {L"Leica 360 Mini Prism", 5, P, 5, 7, 30.0, 0.0},
    {L"Reflectorless", 5, R, 2, 13, 34.4, 0.0},
    {L"Leica Round Prism", 6, P, 1, 0, 0.0, 0.0},
    {L"Leica Mini Prism", 6, P, 3, 1, 17.5, 0.0},
    {L"Reflective Tape", 6, T, 6, 2, 34.4, 0.0},
    {L"Leica 360 Prism", 6, P, 0, 3, 23.1, 0.0},
    {L"Leica 360 Mini Prism", 6, P, 5, 7, 30.0, 0.0},
    {L"Reflectorless", 6, R, 2, 13, 34.4, 0.0},
    {L"Robotic Round Prism", 7, P, 1, 0, -40.0, 58.0},
    {L"Robotic 360 Prism", 7, P, 0, 3, -7.0, 34.0},
    {L"Robotic Pole Prism", 7, P, 1, 0, -30.0, 25.0},
    {L"2-point Target", 7, T, 1, 0, 0.0, 50.0},
    {L"Reflective Sheet (20mm)", 7, T, 6, 1, 0.0, 20.0},
    {L"Reflective Sheet (50mm)", 7, T, 6, 1, 0.0, 50.0},
    {L"Reflectorless", 7, R, 2, 2, 0.0, 0.0},
};
// Adding or removing a row needs the same change to kRowCount in the header, or the build stops
// here.
static_assert(std::size(kRows) == CTargetCollection::kRowCount);

// The bitmaps of the shape kinds 0 to 9 (variant 0); variant 1 is 16 higher.
constexpr int kIconBitmaps[] = {3342, 3346, 3345, 3344, 3348, 3343, 3347, 3347, 3342, 3344};
constexpr int kUndefinedBitmap = 3346;
constexpr int kSecondVariant = 16;

// The decimals of the numbers of a target, as "%f" writes them.
constexpr int kDecimals = 6;

// The family whose user prisms (Define 4 to 6) are the user's to edit.
constexpr int kUserPrismFamily = 5;

bool isUserPrismDefine(int define) {
    return define == 4 || define == 5 || define == 6;
}

// Names are written in UTF-8; a name from an older file that is not valid UTF-8 is in the
// handheld's western code page.
CString nameFromFile(const char* text) {
    // A missing attribute arrives as a null pointer, from which a string_view must not be built.
    const std::string_view bytes = text ? text : "";
    // UTF-8 has to be tested first, because nearly any bytes can be read as a western code page. A
    // lone 0xE9 before a plain letter is not valid UTF-8 and so is read as an accented e.
    if (pl::sys::IsUtf8(bytes)) return CString::FromUtf8(bytes);
    return CString(pl::sys::FromCp1252(bytes));
}

// A child's text as a number: its leading number, 0 when it has none; nullopt without the child.
std::optional<double> childNumber(Element* parent, const char* name) {
    Element* child = parent->FirstChildElement(name);
    if (!child) return std::nullopt;
    return CFileXML::LeadingDouble(child->GetText());
}

// Like childNumber, keeps "no child" apart from 0, so that loadTarget can leave the working
// target's value alone in the first case and set it in the second.
std::optional<int> childInt(Element* parent, const char* name) {
    Element* child = parent->FirstChildElement(name);
    if (!child) return std::nullopt;
    return CFileXML::LeadingInt(child->GetText());
}

// A number cut to an integer; one beyond the range of int stops at its end.
int cutToInt(double value) {
    // The finite test comes first since NaN has no integer value; infinity gives 0 too and is not
    // clamped. 2.9 becomes 2.
    return std::isfinite(value) ? ClampedIntegerOf<int>(value) : 0;
}

bool addNumber(Element* parent, const wchar_t* name, const std::string& text) {
    return CSettingsXML::AddCharTextElement(parent, name, text.c_str());
}

} // namespace

CTargetCollection::CTargetCollection(CSettingsXML* owner) : CSettingsCollection(owner) {}

// Written out because a defaulted assignment would also assign the CSettingsCollection part.
CTargetCollection& CTargetCollection::operator=(const CTargetCollection& other) {
    if (this == &other) return *this;
    targets_ = other.targets_;
    backsightIndex_ = other.backsightIndex_;
    foresightIndex_ = other.foresightIndex_;
    return *this;
}

CTarget* CTargetCollection::GetAt(int index) {
    if (targets_.empty()) return nullptr;
    return &targets_[index >= 0 && index < GetCount() ? std::size_t(index) : 0];
}

const CTarget* CTargetCollection::GetAt(int index) const {
    // Casting const away is sound here because the other overload changes nothing; the result is
    // const again on return.
    return const_cast<CTargetCollection*>(this)->GetAt(index);
}

// Overwrites the whole target in place, past the merge rules of AddOrMerge and without a check for
// a duplicate name.
int CTargetCollection::SetAt(const CTarget* target, int index) {
    if (!target || index < 0 || index >= GetCount()) return 0;
    targets_[std::size_t(index)] = *target;
    return 1;
}

int CTargetCollection::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return 0;
    // Erasing moves the later targets down one place, so pointers and indexes to them taken before
    // no longer name the same target.
    targets_.erase(targets_.begin() + index);
    return 1;
}

CTarget* CTargetCollection::Find(const CString& name, int manufacturer) {
    for (CTarget& t : targets_)
        if (t.GetManufacturer() == manufacturer && pl::sys::EqualNoCase(t.GetName().view(), name.view()))
            return &t;
    return nullptr;
}

// Numbers are compared exactly, and family, height, icon and define not at all. In a freshly built
// list the "Reflectorless" rows of families 1 to 6 are therefore alike, and each gives index 10,
// the place of family 1's row.
int CTargetCollection::IndexOf(const CTarget& target) const {
    for (int i = 0; i < GetCount(); ++i) {
        const CTarget& t = targets_[std::size_t(i)];
        if (t.GetName() == target.GetName() && t.GetType() == target.GetType() &&
            t.GetPrismConstant() == target.GetPrismConstant() &&
            t.GetPrismAperture() == target.GetPrismAperture() && t.GetEdmMode() == target.GetEdmMode())
            return i;
    }
    return -1;
}

// The key is name and family. Find ignores case, so the exact comparison after it makes a name
// that differs only in case a new target instead of a merge.
int CTargetCollection::AddOrMerge(const CTarget* target) {
    if (!target) return 0;
    CTarget* found = Find(target->GetName(), target->GetManufacturer());
    if (!found || found->GetName() != target->GetName()) {
        targets_.push_back(*target);
        return 1;
    }
    if (found->GetHeight() != target->GetHeight()) found->SetHeight(target->GetHeight());
    // Goes through SetEdmMode so that the driver learns of the new mode, with send 0; the whole
    // copy below would change only the field. The comparison spares the driver a call for an
    // unchanged mode.
    if (found->GetEdmMode() != target->GetEdmMode()) found->SetEdmMode(target->GetEdmMode(), 0, nullptr);
    const int family = found->GetManufacturer();
    // Decides whether the stored target may replace the rest as well. Family 0 may, and so may the
    // user prisms of family 5, judged by the define already in the list. Family 6 may only where
    // family 1 has no target of that name: "Reflective Tape" is copied whole, while
    // "Reflectorless" keeps its built-in values.
    const bool copiedWhole = family == 0 ||
                             (family == kUserPrismFamily && isUserPrismDefine(found->GetDefine())) ||
                             (family == 6 && !Find(found->GetName(), 1));
    if (copiedWhole) *found = *target;
    return 0;
}

CTarget* CTargetCollection::GetCurrentTarget(int kind, int check) {
    CTarget* target = GetAt(kind == kForesight ? foresightIndex_ : backsightIndex_);
    // Can change the target's stored mode and the driver's current one, so a caller that only
    // wants to look passes another check value.
    if (target && check == 1) target->EnsureEdmMode();
    return target;
}

int CTargetCollection::SetBacksightIndex(int index) {
    const int previous = backsightIndex_;
    backsightIndex_ = index;
    return previous;
}

int CTargetCollection::SetForesightIndex(int index) {
    const int previous = foresightIndex_;
    foresightIndex_ = index;
    return previous;
}

// With fromDriver 1 the profile is ignored, even when there is no driver; the indexes then stay as
// they are. Values are taken over unchecked, since GetAt copes with one outside the list.
void CTargetCollection::LoadCurrentIndexes(const CProfileT2* profile, int fromDriver) {
    if (fromDriver == 1) {
        if (T2* driver = CT2Services::Current().GetDriver()) {
            backsightIndex_ = driver->GetBacksightTargetIndex();
            foresightIndex_ = driver->GetForesightTargetIndex();
        }
        return;
    }
    if (!profile) return;
    backsightIndex_ = profile->GetCurrentBacksightIndex();
    foresightIndex_ = profile->GetCurrentForesightIndex();
}

// Mirrors LoadCurrentIndexes: one destination is written, never both, and a missing one is passed
// over silently.
void CTargetCollection::SaveCurrentIndexes(CProfileT2* profile, int toDriver) const {
    if (toDriver == 1) {
        if (T2* driver = CT2Services::Current().GetDriver()) {
            driver->SetBacksightTargetIndex(backsightIndex_);
            driver->SetForesightTargetIndex(foresightIndex_);
        }
        return;
    }
    if (!profile) return;
    profile->SetCurrentBacksightIndex(backsightIndex_);
    profile->SetCurrentForesightIndex(foresightIndex_);
}

int CTargetCollection::GetNthTargetForFamily(int n, int family) const {
    int counted = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const CTarget& t = targets_[std::size_t(i)];
        // Targets with the user shape count for every family, except those of family 5, whose user
        // prisms count only for family 5 itself.
        const bool counts = t.GetManufacturer() == family ||
                            (t.GetIcon() == CTarget::kUserIcon && t.GetManufacturer() != kUserPrismFamily);
        // The counter moves only on targets that count, because && skips the increment otherwise.
        // In the built-in list family 7 with n 0 gives index 46, its first row; a negative n never
        // matches and gives -1.
        if (counts && counted++ == n) return i;
    }
    return -1;
}

int CTargetCollection::GetFirstTargetForFamily(int family) const {
    for (int i = 0; i < GetCount(); ++i) {
        const CTarget& t = targets_[std::size_t(i)];
        // Families 0 and 6 go by family alone. In the built-in list family 6 thus gives index 40;
        // accepting the user shape would stop at 35, a user prism of family 5.
        const bool first = family == 0 || family == 6
                               ? t.GetManufacturer() == family
                               : t.GetManufacturer() == family || t.GetIcon() == CTarget::kUserIcon;
        if (first) return i;
    }
    // Unlike GetNthTargetForFamily this answers 0 and not -1, so the result can be stored as a
    // current index directly.
    return 0;
}

bool CTargetCollection::fitsFamily(const CTarget* target, int family) const {
    if (!target) return false;
    if (family == 0) return target->GetManufacturer() == 0;
    return target->GetManufacturer() == family || target->GetIcon() == CTarget::kUserIcon;
}

// An index whose target already fits is kept, so a choice made within the family survives. Leaving
// early on an empty list is what keeps the GetAt results below from being null.
int CTargetCollection::EnsureTargetsForFamily(int family) {
    if (targets_.empty()) return 0;
    if (!fitsFamily(GetAt(foresightIndex_), family)) foresightIndex_ = GetFirstTargetForFamily(family);
    if (!fitsFamily(GetAt(backsightIndex_), family)) backsightIndex_ = GetFirstTargetForFamily(family);
    GetAt(foresightIndex_)->EnsureEdmMode();
    GetAt(backsightIndex_)->EnsureEdmMode();
    return 1;
}

int CTargetCollection::GetCurrentIcon(int kind) const {
    const CTarget* target = GetAt(kind == kForesight ? foresightIndex_ : backsightIndex_);
    return target ? target->GetIcon() : 1;
}

// Kind 3 gives 3344, and with variant 1 3344 + 16 = 3360. A kind outside 0 to 9 gives 3346 or
// 3362, the same pair as kind 1.
int CTargetCollection::GetIconBitmap(int icon, int variant) {
    const int bitmap =
        icon >= 0 && icon < int(std::size(kIconBitmaps)) ? kIconBitmaps[icon] : kUndefinedBitmap;
    return variant == 1 ? bitmap + kSecondVariant : bitmap;
}

// Names are unique within each family of kRows, so on an empty list every row is appended. On a
// filled list a row merges into its match and resets that target's height to 0 and its EDM mode to
// kNoEdmMode.
void CTargetCollection::AddBuiltInTargets() {
    for (const Row& r : kRows) {
        const CTarget target(r.name, r.type, r.icon, r.define, r.constant, r.aperture, r.family);
        AddOrMerge(&target);
    }
}

// The current indexes are not part of the element; SaveCurrentIndexes hands them over separately.
// A target whose element cannot be added is passed over, and the result is still 1.
int CTargetCollection::Save(Element* parent) {
    if (targets_.empty() || !parent) return 0;
    Element* collection = CFileXML::AddElement(L"TargetCollection", parent);
    if (!collection) return 0;
    for (const CTarget& t : targets_) {
        Element* e = CFileXML::AddElement(L"Target", collection);
        if (!e) continue;
        CFileXML::SetAttributeString(e, L"Name", t.GetName());
        CFileXML::SetAttributeInt(e, L"Manufacturer", t.GetManufacturer());
        // Integers as "%d", numbers as "%f".
        CSettingsXML::AddIntElement(e, L"Type", t.GetType());
        addNumber(e, L"Height", CSettingsXML::NumberText(t.GetHeight(), kDecimals));
        addNumber(e, L"PrismConstant", CSettingsXML::NumberText(t.GetPrismConstant(), kDecimals));
        addNumber(e, L"PrismAperture", CSettingsXML::NumberText(t.GetPrismAperture(), kDecimals));
        CSettingsXML::AddIntElement(e, L"Icon", t.GetIcon());
        CSettingsXML::AddIntElement(e, L"Define", t.GetDefine());
        CSettingsXML::AddIntElement(e, L"EdmMode", t.GetEdmMode());
    }
    return 1;
}

void CTargetCollection::loadTarget(Element* e, double version, CTarget& working) {
    // Only an empty name or a forbidden character drops the entry here. The duplicate check must
    // stay off, since an entry for a built-in target carries a name the list already holds and is
    // meant to merge with it.
    if (working.SetName(nameFromFile(e->Attribute("Name")), nullptr, 0, 0) != 1) return;
    // The format before versions: the type is a word, the family is always 0, and height, define,
    // aperture and EDM mode are not read, so they keep the defaults of the working target.
    if (version <= 0) {
        if (e->IntAttribute("IsLeica", 0) > 0) return;
        working.SetManufacturer(0);
        const char* type = e->FirstChildElement("Type") ? e->FirstChildElement("Type")->GetText() : nullptr;
        // The type is not carried over from the entry before: a missing or unknown word makes a
        // prism. The setter's 0 to 2 range cannot fail here.
        working.SetType(type && strcasecmp(type, "RL") == 0     ? CTarget::kReflectorless
                        : type && strcasecmp(type, "Tape") == 0 ? CTarget::kTape
                                                                : CTarget::kPrism);
        if (auto constant = childNumber(e, "PrismConstant")) working.SetPrismConstant(*constant);
        // In this format PrismDefine holds the shape kind, so it goes to SetIcon and not
        // SetDefine; a value outside 0 to 9 leaves the icon of the entry before.
        if (auto define = childNumber(e, "PrismDefine")) working.SetIcon(cutToInt(*define));
        AddOrMerge(&working);
        return;
    }
    const char* family = e->Attribute("Manufacturer");
    if (auto type = childInt(e, "Type")) working.SetType(*type);
    if (auto height = childNumber(e, "Height")) working.SetHeight(*height);
    if (auto constant = childNumber(e, "PrismConstant")) working.SetPrismConstant(*constant);
    if (auto aperture = childNumber(e, "PrismAperture")) working.SetPrismAperture(*aperture);
    if (auto icon = childInt(e, "Icon")) working.SetIcon(*icon);
    // Read after Icon, so where an entry has both and this one is in range, PrismDefine wins.
    if (auto icon = childInt(e, "PrismDefine")) working.SetIcon(*icon);
    if (auto define = childInt(e, "Define")) working.SetDefine(*define);
    // The family must be set before the merge, which looks the target up by it. A value outside 0
    // to 8 is refused and leaves the family of the entry before.
    working.SetManufacturer(CFileXML::LeadingInt(family));
    // Stores the mode in the working target and also selects it in the driver, if there is one,
    // with send 0.
    if (auto mode = childNumber(e, "EdmMode")) working.SetEdmMode(cutToInt(*mode), 0, nullptr);
    AddOrMerge(&working);
}

int CTargetCollection::Load(Element* element, double version) {
    targets_.clear();
    // Added before the null test, so a missing element still leaves a usable list of the built-in
    // rows. Being first, they also keep the same positions after every load, with the user's
    // targets behind them.
    AddBuiltInTargets();
    if (!element) return 1;
    // A value a target does not carry keeps the one of the target before.
    CTarget working;
    for (Element* e = element->FirstChildElement("Target"); e; e = e->NextSiblingElement("Target"))
        loadTarget(e, version, working);
    return 1;
}

// The refusals come before the progress window is shown, so none of them leaves it open. The
// result 1 says only that the calls were made, not that the instrument accepted the target.
int CTargetCollection::ApplyCurrentTarget() {
    CT2Services& services = CT2Services::Current();
    T2* driver = services.GetDriver();
    const int type = services.GetInstType();
    if (!driver || driver->IsConnected() != 1) return 0;
    if (type != T2::kInstTotalStation && type != T2::kInstDemo && type != T2::kInstDisto) return 0;
    // The multiple-set mode shows its own progress.
    constexpr int kMultipleSets = 4;
    if (CMeasuringBarServices::Current().GetMeasureMode() != kMultipleSets)
        driver->ShowProgress(0, 4, CString(L"Setting Target/EDM"), CString());
    services.ApplyCurrentTarget();
    const std::uint32_t code = driver->GetModelCode();
    if (code != 0x40001 && code != 0x40002 && code != 0x20001) driver->SetTarget(nullptr);
    // Called in the multiple-set mode too, although no progress was shown from here in that case.
    driver->HideProgress();
    return 1;
}
