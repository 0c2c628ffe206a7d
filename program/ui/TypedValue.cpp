/*
 * Turns typed text into a number and reports the outcome as a Taken. Length and Angle hand the
 * parsing to the survey utility, while Number parses here with wcstod. A dialog calls Refuse after
 * it has put the kept value back into the field.
 */
#include "program/ui/TypedValue.h"

#include "platform/framework/CEdit.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <cwchar>

namespace typed {

namespace {

constexpr UINT kUnreadableEntry = 15593; // "This entry cannot be read: "

bool wholeNumber(const CString& text, double* value) {
    // Blanks must go first: a trailing one would stop wcstod before the terminator and refuse a
    // good number.
    CString trimmed = text;
    trimmed.Trim();
    const wchar_t* begin = trimmed.GetString();
    wchar_t* end = nullptr;
    const double number = std::wcstod(begin, &end);
    // "12.5" passes; "12.5m" stops at "m" and fails, as do a blank-only text and "inf". The value
    // is written after these checks, so a failure leaves it untouched.
    if (end == begin || *end != L'\0' || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

Taken taken(const CString& text, bool read) {
    if (read) return Taken::Value;
    // Emptiness is judged on the untrimmed text, so an unread text of blanks counts as Refused.
    return text.IsEmpty() ? Taken::Empty : Taken::Refused;
}

} // namespace

Taken Length(CSurveyUtility& units, const CString& text, double* value, bool say, int fromUnit, int toUnit,
             int allowOperator) {
    return taken(
        text, units.TryParseUnitLen(text, fromUnit, toUnit, say ? 1 : 0, nullptr, 0, allowOperator, value));
}

Taken Angle(CSurveyUtility& units, const CString& text, double* value, bool say, int fromUnit, int toUnit,
            int allowOperator, int noQuadrantDigits) {
    return taken(text, units.TryParseUnitAng(text, fromUnit, toUnit, say ? 1 : 0, nullptr, 0, allowOperator,
                                             noQuadrantDigits, value));
}

Taken Number(const CString& text, double* value, const CString& caption, bool say) {
    if (text.IsEmpty()) return Taken::Empty;
    if (wholeNumber(text, value)) return Taken::Value;
    if (say)
        CSurveyUtilityServices::Current().ShowMessage(caption, CString(CLoadStr(kUnreadableEntry)) + text,
                                                      CString());
    return Taken::Refused;
}

void Refuse(CWnd* field) {
    if (!field) return;
    field->SetFocus();
    // The range 0 to -1 selects the whole text.
    field->SendMessage(EM_SETSEL, 0, -1);
}

} // namespace typed
