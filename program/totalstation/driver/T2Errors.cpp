// The texts of instrument failures: by the driver's failure status first, then by the caller's
// code, with the instrument's own error text where the model has one.
#include "program/totalstation/driver/T2.h"

#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CResourceModule.h"

#include <span>

namespace {

// Turns a failure into one message and shows it in a box. ShowFailure hands the stored failure
// status, the caller's code and the stored instrument error to GetErrorText, which tries them in
// that order and falls back to a general text. GetInstrumentErrorText serves the last step, from a
// small fixed range or from the GeoCOM runs, depending on the model. The methods answer 1 when
// there is a text and 0 when there is none.
constexpr UINT kTextErrorTitle = 35500;
constexpr UINT kTextDistoErrorTitle = 15641;
constexpr UINT kTextGeneral = 28453;
constexpr int kIconDefault = 10;
constexpr int kIconCancelled = 11;
constexpr int kCodeCancelled = 0x4000;
constexpr std::uint32_t kDisto3d = 0x20000004;

// The two tables below share numbers with different meanings: 64 as a status gives text 28450, but
// 64 as a code gives 28447. A key must be looked up in the table of its own kind.
struct TextOf {
    int key;
    UINT text;
};

constexpr TextOf kByStatus[] = {{64, 28450},   {128, 28451},  {256, 28452},
                                {4096, 28449}, {8192, 15639}, {0x8000, 15854}};
constexpr TextOf kByCode[] = {
    {64, 28447}, {512, 25650}, {kCodeCancelled, 15588}, {0x20000, 16124}, {0x40000, 16125}};

constexpr const wchar_t* kTargetFailure = L"An error occured while setting the instrument target.";
constexpr const wchar_t* kReflectorFailure =
    L"Marvet Reflector Error\r\n\r\nThis error is cause by either the aperature value not being greater than "
    L"zero or attempting to set the reflector while locked onto a prism.";

const TextOf* find(std::span<const TextOf> table, int key) {
    for (const TextOf& row : table)
        if (row.key == key) return &row;
    return nullptr;
}

// A run of GeoCOM codes paired in turn with a run of texts.
struct CodeRun {
    int first;
    int last;
    UINT firstText;
};
// Both ends of a run are included, and a code between runs, such as 11 or 19, has no text. 8723
// has a row of its own because its text does not continue the row before: 8722 gives 14221, and
// 14222 belongs to 12544.
constexpr CodeRun kGeoComRuns[] = {
    {0, 10, 14001},      {12, 18, 14012},     {20, 29, 14019},       {257, 261, 14029},
    {266, 280, 14034},   {300, 309, 14049},   {316, 316, 14059},     {317, 317, 14060},
    {326, 331, 14061},   {512, 519, 14067},   {522, 539, 14075},     {769, 791, 14093},
    {798, 804, 14116},   {808, 808, 14123},   {818, 826, 14124},     {1283, 1285, 14133},
    {1288, 1294, 14136}, {1792, 1803, 14143}, {2305, 2321, 14155},   {3072, 3083, 14172},
    {3085, 3087, 14184}, {3090, 3090, 14187}, {3093, 3095, 14188},   {3099, 3110, 14191},
    {8704, 8722, 14203}, {8723, 8723, 14228}, {12544, 12544, 14222}, {13056, 13060, 14223},
};

// The library's text, else the instrument's number: a fallback handed to CLoadStr would win
// over the library's text in English.
CString geoComText(UINT id, int error) {
    const CResourceModule* texts = CResourceModule::Current();
    const std::optional<CString> found = texts ? texts->LoadString(id) : std::nullopt;
    return found ? *found : CString(FormatText(L"Instrument error %d.", error));
}

} // namespace

int T2::GetInstrumentErrorText(std::uint32_t model, int error, CString& text) {
    if (model == 0x100002) {
        if (error < 1 || error > 4) return 0;
        text = CLoadStr(UINT(15850 + error - 1));
        return 1;
    }
    if (T2::ReplyFamilyOf(model) != T2ReplyFamily::GeoCom) return 0;
    for (const CodeRun& run : kGeoComRuns) {
        if (error < run.first || error > run.last) continue;
        // Error 1285 falls in the run from 1283, so its text is 14133 + 2 = 14135.
        text = geoComText(UINT(run.firstText + (error - run.first)), error);
        return 1;
    }
    return 0;
}

// The icon is written only for a cancelled operation, so the caller must set a default first, as
// ShowFailure does.
int T2::GetErrorText(int status, int code, int error, CString* text, int* icon) {
    if (!text || (status == 0 && code == 0)) return 0;
    if (status == kTargetRefused) {
        *text = kTargetFailure;
        return 1;
    }
    if (status == kReflectorRefused) {
        *text = kReflectorFailure;
        return 1;
    }
    if (const TextOf* row = status != 0 ? find(kByStatus, status) : nullptr) {
        *text = CLoadStr(row->text);
        return 1;
    }
    // Reached for status 0 and also for a status without a row, so an unlisted status does not
    // hide a known code.
    if (const TextOf* row = find(kByCode, code)) {
        *text = CLoadStr(row->text);
        if (code == kCodeCancelled && icon) *icon = kIconCancelled;
        return 1;
    }
    *text = CLoadStr(kTextGeneral);
    CString instrument;
    // Error 0 must be kept out here: the first run starts at 0 and would replace the general text
    // with 14001.
    if (error != 0 && GetInstrumentErrorText(GetModelCode(), error, instrument) == 1) *text = instrument;
    return 1;
}

int T2::ShowFailure(int code, CString caption) {
    if (caption.IsEmpty())
        caption = CLoadStr(GetModelCode() == kDisto3d ? kTextDistoErrorTitle : kTextErrorTitle);
    CString text;
    int icon = kIconDefault;
    if (GetErrorText(m_measureError, code, m_measureErrorCode, &text, &icon) != 1) return 0;
    // The program's box has no icon of its own to show; the icon is the callers' (GetErrorText).
    CPrompt box(caption);
    box.ShowMessage(text);
    return 1;
}
