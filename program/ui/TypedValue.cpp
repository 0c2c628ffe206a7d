#include "program/ui/TypedValue.h"

#include "platform/framework/CEdit.h"
#include "program/survey/CSurveyUtility.h"

namespace typed {

namespace {

Taken taken(const CString& text, bool read) {
    if (read) return Taken::Value;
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

void Refuse(CWnd* field) {
    if (!field) return;
    field->SetFocus();
    field->SendMessage(EM_SETSEL, 0, -1);
}

} // namespace typed
