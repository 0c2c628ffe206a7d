#pragma once
// The one way a dialog takes a length, coordinate, height or angle typed into a field. The survey
// utility's reader reads the text or refuses it with its own message, titled by the field's kind;
// a refused text never becomes another number: the value stays as it was, the dialog shows it in
// the field again, and the field takes the focus with its text selected, so the next key
// replaces it.
#include "platform/framework/CString.h"

class CSurveyUtility;
class CWnd;

namespace typed {

// What became of a typed text.
enum class Taken {
    Value,   // read into the value
    Empty,   // nothing typed; the value is untouched and the caller decides what that means
    Refused, // not a value of the field's kind; the value is untouched
};

// A length into *value: units are CSurveyUtility's length codes (0 the current unit), a
// distance between two recalled points and one operator allowed as allowOperator says. say: the
// reader's message for a refused text (false while the text is still being typed).
Taken Length(CSurveyUtility& units, const CString& text, double* value, bool say = true, int fromUnit = 0,
             int toUnit = 0, int allowOperator = 1);
// An angle or direction into *value: fromUnit 0 the current angle unit, toUnit 0 decimal degrees.
Taken Angle(CSurveyUtility& units, const CString& text, double* value, bool say = true, int fromUnit = 0,
            int toUnit = 0, int allowOperator = 1, int noQuadrantDigits = 0);
// A plain decimal number, the whole text (blanks around it aside), into *value; a refused text is
// said in a box titled by the field's caption.
Taken Number(const CString& text, double* value, const CString& caption, bool say = true);

// The field of a refused text, once the dialog shows the kept value in it again: focused with all
// of its text selected. Null does nothing.
void Refuse(CWnd* field);

} // namespace typed
