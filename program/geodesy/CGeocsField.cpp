/*
 * Turns one coordinate-system parameter into text and typed text back into a number, with the kind
 * choosing the format both ways. Angles are formatted and parsed by the survey utility.
 * SetValueText is the path for typed input: it parses, stores, then passes a changed radius to the
 * linked flattening field and refreshes that field's edit item. SetValue only stores, so a value
 * set that way does not reach the link.
 */
#include "program/geodesy/CGeocsField.h"

#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>

namespace {

// The order gives the kind numbers SetDefinition receives, and the range checks treat Azimuth as
// the highest, so reordering would change stored meanings.
enum Kind {
    Radians,
    Length,
    Scale,
    RadianLongitude,
    RadianLatitude,
    Whole,
    Flattening,
    Rotation,
    Latitude,
    Longitude,
    Azimuth
};

// Survey utility angle units.
constexpr int kDegrees = 6, kDms = 8, kLatitude = 9, kLongitude = 10, kRadians = 11;
constexpr int kMetres = 1;
constexpr int kDefaultPrecision = -1;
constexpr UINT kNoFlattening = 15473;

struct AngleForm {
    int stored;
    int shown;
    int precision;
};

// False means the kind is no angle and form is untouched, which sends callers on to their own
// switch.
bool angleForm(int kind, AngleForm& form) {
    switch (kind) {
    case Radians:
        form = {kRadians, kDms, 6};
        return true;
    case RadianLongitude:
        form = {kRadians, kLongitude, kDefaultPrecision};
        return true;
    case RadianLatitude:
        form = {kRadians, kLatitude, kDefaultPrecision};
        return true;
    case Latitude:
        form = {kDegrees, kLatitude, kDefaultPrecision};
        return true;
    case Longitude:
        form = {kDegrees, kLongitude, kDefaultPrecision};
        return true;
    case Azimuth:
        form = {kDegrees, kDms, 6};
        return true;
    default:
        return false;
    }
}

// Looked up on each call, so the application's current utility is used when there is one;
// otherwise one default object serves.
CSurveyUtility& utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr) return *project;
    static CSurveyUtility defaults;
    return defaults;
}

CString fixed(double value, int decimals) {
    CString text;
    text.Format(L"%.*f", decimals, value);
    return text;
}

// A whole decimal number filling the trimmed text.
bool wholeNumber(const CString& text, double& value) {
    CString trimmed = text;
    trimmed.Trim();
    const wchar_t* begin = trimmed.GetString();
    wchar_t* end = nullptr;
    errno = 0;
    const long number = std::wcstol(begin, &end, 10);
    // wcstol reports overflow through errno, hence the reset above. The end test refuses trailing
    // text: 12.5 stops at the point and fails.
    if (end == begin || *end != L'\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = double(number);
    return true;
}

bool decimalNumber(const CString& text, double& value) {
    CString trimmed = text;
    trimmed.Trim();
    // Rotation text is shown with a closing quote mark, so one is dropped and 1.5" reads as 1.5.
    if (!trimmed.IsEmpty() && trimmed[trimmed.GetLength() - 1] == L'"')
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    const wchar_t* begin = trimmed.GetString();
    wchar_t* end = nullptr;
    const double number = std::wcstod(begin, &end);
    // wcstod also accepts inf and nan and returns infinity on overflow; none of these may reach
    // the field.
    if (end == begin || *end != L'\0' || !std::isfinite(number)) return false;
    value = number;
    return true;
}

} // namespace

void CGeocsField::SetDefinition(int code, const CString& label, int kind) {
    m_code = code;
    m_label = label;
    m_kind = kind;
}

void CGeocsField::SetValue(double value) {
    m_value = value;
    m_hasValue = 1;
}

void CGeocsField::SetLink(int axisRole, CGeocsField* dependent) {
    m_axisRole = axisRole;
    m_dependent = dependent;
}

void CGeocsField::clearValue() {
    m_value = 0.0;
    m_hasValue = 0;
}

CString CGeocsField::GetLabel() const {
    const int bar = m_label.Find(L'|');
    return bar < 0 ? m_label : m_label.Left(bar);
}

// Options count from 0: with the label Side|Left|Right, value 1 gives Right, while 2 or 0.5 match
// nothing and give an empty text.
CString CGeocsField::choiceText() const {
    // Adding 0 turns a truncated -0 into 0.
    if (m_label.Find(L'|') < 0) return fixed(std::trunc(m_value) + 0.0, 0);
    int index = 0;
    int start = m_label.Find(L'|') + 1;
    while (true) {
        const int bar = m_label.Find(L'|', start);
        const CString option = bar < 0 ? m_label.Mid(start) : m_label.Mid(start, bar - start);
        if (double(index) == m_value) return option;
        if (bar < 0) return CString();
        start = bar + 1;
        ++index;
    }
}

CString CGeocsField::GetValueText() const {
    if (m_kind < 0 || m_kind > Azimuth) return CString();
    if (!m_hasValue) return m_kind == Flattening ? CString(CLoadStr(kNoFlattening)) : CString();
    AngleForm form{};
    if (angleForm(m_kind, form))
        return utility().FormatUnitAng(m_value, 0, form.stored, form.shown, form.precision);
    switch (m_kind) {
    case Length:
        return fixed(m_value, 6);
    case Scale:
        return fixed(m_value, 9);
    case Whole:
        return choiceText();
    case Flattening:
        // Values below 0.001 in size, 0 included, show the no-flattening text, which also keeps
        // the division away from 0. A flattening of 0.004 shows as 250.000000.
        return std::fabs(m_value) < 0.001 ? CString(CLoadStr(kNoFlattening)) : fixed(1.0 / m_value, 6);
    case Rotation:
        return fixed(m_value, 6) + L"\"";
    default:
        return CString();
    }
}

bool CGeocsField::parse(const CString& text, double& value, CString* error) const {
    AngleForm form{};
    if (angleForm(m_kind, form))
        return utility().TryParseUnitAng(text, form.shown, form.stored, 0, error, 0, 0, 1, &value);
    switch (m_kind) {
    case Length:
    case Scale:
        return utility().TryParseUnitLen(text, kMetres, kMetres, 0, error, 0, 0, &value);
    case Whole: {
        if (wholeNumber(text, value)) return true;
        // A choice also takes the text of one of its options.
        CGeocsField probe = *this;
        // Without options choiceText returns a number for every index and the loop would not end,
        // hence the bar test. An empty text marks the end of the options.
        for (int index = 0; m_label.Find(L'|') >= 0; ++index) {
            probe.SetValue(index);
            const CString option = probe.choiceText();
            if (option.IsEmpty()) break;
            if (option == text) {
                value = index;
                return true;
            }
        }
        return false;
    }
    case Flattening: {
        double inverse = 0.0;
        if (!utility().TryParseUnitLen(text, kMetres, kMetres, 0, error, 0, 0, &inverse)) return false;
        // An inverse flattening of 0 has no flattening.
        if (inverse == 0.0) return false;
        value = 1.0 / inverse;
        return true;
    }
    case Rotation:
        return decimalNumber(text, value);
    default:
        return false;
    }
}

int CGeocsField::SetValueText(const CString& text, CString* error) {
    if (m_kind < 0 || m_kind > Azimuth) return 0;
    // Unchanged text is not parsed: the display is rounded, so reading it back would cost digits,
    // as with a length of 0.1234567 shown as 0.123457.
    if (text == GetValueText()) return 1;
    double value = 0.0;
    if (text.IsEmpty()) {
        clearValue();
    } else if (parse(text, value, error)) {
        SetValue(value);
    } else {
        // Refusals that brought no message of their own get this general one; the old value stays.
        if (error && error->IsEmpty()) error->Format(L"\"%s\" is not a valid %s.", text, GetLabel());
        return 0;
    }
    // A cleared radius is passed on as 0.0, which UpdateFlattening takes as not given.
    if ((m_axisRole == kEquatorialRole || m_axisRole == kPolarRole) && m_dependent && m_dependent->m_item) {
        m_dependent->UpdateFlattening(m_axisRole, m_hasValue ? m_value : 0.0);
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(m_dependent->m_item);
            edit && edit->GetItemType() == COptionTreeItem::kEdit)
            edit->SetWindowText(m_dependent->GetValueText());
    }
    return 1;
}

// Each call brings one radius, so both are remembered here, and until both are known the field has
// no value. The 1e-6 limit also keeps the divisor away from 0.
void CGeocsField::UpdateFlattening(int axisRole, double radius) {
    if (m_code != kFlatteningCode) return;
    const bool given = std::fabs(radius) >= 1e-6;
    if (axisRole == kEquatorialRole) {
        m_hasEquatorialRadius = given;
        m_equatorialRadius = given ? radius : 0.0;
    } else if (axisRole == kPolarRole) {
        m_hasPolarRadius = given;
        m_polarRadius = given ? radius : 0.0;
    } else {
        return;
    }
    if (!m_hasEquatorialRadius || !m_hasPolarRadius) {
        clearValue();
        return;
    }
    // Both radii must share a unit, which cancels out. Radii 6378137 and 6356752.3142 give about
    // 0.00335281, shown as roughly 298.257; equal radii give 0.
    SetValue((m_equatorialRadius - m_polarRadius) / m_equatorialRadius);
}
