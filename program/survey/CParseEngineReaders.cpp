// How one word of a typed entry becomes a number or a point.
#include "program/survey/CParseEngine.h"

#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr double kMinute = 0.016666666666666666;
constexpr double kSecond = 0.0002777777777777778;
constexpr double kInchInFeet = 0.08333333333333333;
constexpr double kSexagesimalBase = 60.0;
// A typed angle lies within a full circle either way (degrees); beyond it the text is taken for a
// slip, never reduced.
constexpr double kFullCircle = 360.0;
// Lets a full circle typed in another unit pass when its conversion to degrees lands a rounding
// error above 360.
constexpr double kCircleSlack = 1e-9;

bool contains(const std::wstring& text, wchar_t c) {
    return text.find(c) != std::wstring::npos;
}

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

int count(const std::wstring& text, wchar_t c) {
    return int(std::count(text.begin(), text.end(), c));
}

void removeAll(std::wstring& text, const std::wstring& part) {
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void removeChars(std::wstring& text, const wchar_t* set) {
    // wcschr also finds the terminating zero of the set, so the test on c keeps a zero character
    // in the text from counting as a member.
    text.erase(
        std::remove_if(text.begin(), text.end(), [set](wchar_t c) { return std::wcschr(set, c) && c; }),
        text.end());
}

void trim(std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) {
        text.clear();
        return;
    }
    // The tail goes first, so the index of the first character to keep is still right for the
    // second erase.
    text.erase(text.find_last_not_of(L" \t\r\n") + 1);
    text.erase(0, first);
}

std::wstring lowerTrimmed(const CString& input) {
    std::wstring text = input.str();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    trim(text);
    return text;
}

// The C library's reading of a number at the start of a text; 0 when there is none.
double leadingNumber(const std::wstring& text) {
    return std::wcstod(text.c_str(), nullptr);
}

// Only blanks separate words, and runs of them yield no empty word. Callers therefore turn degree,
// foot, inch and fraction marks into blanks beforehand.
std::vector<double> wordNumbers(const std::wstring& text) {
    std::vector<double> numbers;
    size_t at = 0;
    while ((at = text.find_first_not_of(L' ', at)) != std::wstring::npos) {
        const size_t end = std::min(text.find(L' ', at), text.size());
        numbers.push_back(leadingNumber(text.substr(at, end - at)));
        at = end;
    }
    return numbers;
}

// UNDEFINED_VALUE marks a missing value, so a typed number equal to it is refused, as are the
// infinities and NaN that a zero denominator gives.
bool isUsable(double value) {
    return value != UNDEFINED_VALUE && std::isfinite(value);
}

// Degrees with minutes and seconds as blank-separated words ("12 30 15", "-12-30"); the compact
// forms DD.MMmm (unit 7) and DD.MMSSss (unit 8) are opened up into words first.
bool readSexagesimal(std::wstring& text, int unit, double& value) {
    // A '-' at the start stays as the sign, while a later one only separates: "12-30-15" becomes
    // three words. A '+' after the start makes the text no angle at all, which leaves it to the
    // operator split.
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t& c = text[i];
        if ((c == L'+' && i == 0) || c == L'\u00b0' || c == L'^' || c == L'\'' || c == L'"' ||
            (c == L'-' && i > 0))
            c = L' ';
        else if (c != L' ' && c != L'-' && c != L'.' && !std::iswdigit(c))
            return false;
    }
    // Keeps a degrees word in front of the point: in unit 7 ".3" becomes "0 30.000", or 30
    // minutes. Without the zero the 30 would be the first word and count as degrees.
    if (!text.empty() && text[0] == L'.') text.insert(0, 1, L'0');
    trim(text);
    const size_t point = text.find(L'.');
    // Only a text without blanks is in compact form; in "12 30.5" the point belongs to the
    // minutes.
    if (!contains(text, L' ') && point != std::wstring::npos) {
        if (unit == 7) {
            // The zeros make sure both digits of the minutes exist: "12.3" becomes "12 30.000",
            // and "12.3456" becomes "12 34.560000", or 34.56 minutes.
            text += L"0000";
            text[point] = L' ';
            text.insert(point + 3, 1, L'.');
        } else if (unit == 8) {
            // The padding also guarantees that the insert positions lie within the text, even for
            // "12.". "12.3456" becomes "12 34 56.0000", about 12.58222 degrees. The point goes in
            // before the blank, because the blank would shift the later position.
            text += L"0000";
            text[point] = L' ';
            text.insert(point + 5, 1, L'.');
            text.insert(point + 3, 1, L' ');
        }
    }
    const std::vector<double> words = wordNumbers(text);
    if (words.empty() || words.size() > 3) return false;
    // Minutes and seconds run from 0 up to 60: "53.85" is no angle of 53 degrees and 85 minutes.
    for (size_t i = 1; i < words.size(); ++i)
        if (!(words[i] >= 0.0 && words[i] < kSexagesimalBase)) return false;
    // "-0 30" reads its degrees as negative zero, which is not below 0, so the sign has to come
    // from the text; the result is -0.5.
    const bool negative = words[0] < 0.0 || (words[0] == 0.0 && !text.empty() && text[0] == L'-');
    const double direction = negative ? -1.0 : 1.0;
    value = words[0];
    // Minutes and seconds carry the sign of the degrees, so "-12-30" is -12.5 and not -11.5.
    if (words.size() > 1) value += direction * words[1] * kMinute;
    if (words.size() > 2) value += direction * words[2] * kSecond;
    return true;
}

// Quadrants 1 to 4 are north-east, south-east, south-west and north-west, with the angle measured
// from north or south. The result is not reduced: quadrant 4 with 0 degrees gives 360.
double fromQuadrant(int quadrant, double degrees) {
    switch (quadrant) {
    case 2:
        return 180.0 - degrees;
    case 3:
        return 180.0 + degrees;
    case 4:
        return 360.0 - degrees;
    default:
        return degrees;
    }
}

// The quadrant of a letter pair "n..e", "s..e", "s..w", "n..w"; 0 when the north or south letter
// does not come first. The two letters are taken out of the text.
int takeQuadrantLetters(std::wstring& text) {
    const size_t ns = text.find_first_of(L"ns");
    const size_t ew = text.find_first_of(L"ew");
    if (ns == std::wstring::npos || ew == std::wstring::npos || ns > ew) return 0;
    const bool north = text[ns] == L'n';
    const bool east = text[ew] == L'e';
    // The east or west letter stands later in the text, so erasing it first leaves the other index
    // valid.
    text.erase(ew, 1);
    text.erase(ns, 1);
    if (north) return east ? 1 : 4;
    return east ? 2 : 3;
}

// Feet words: feet; feet and inches; feet and a fraction of an inch; feet, inches and a fraction.
bool feetValue(const std::vector<double>& w, double& value) {
    // The slash is a blank by now, so the number of words alone tells the forms apart. "5'6 1/2"
    // with its inch mark gives 5, 6, 1, 2 and so 5 + 6.5 / 12, about 5.5417 feet; "5 1/2" is 5
    // feet and half an inch, about 5.0417. A zero denominator is caught by the caller's isUsable.
    switch (w.size()) {
    case 1:
        value = w[0];
        return true;
    case 2:
        value = w[0] + w[1] * kInchInFeet;
        return true;
    case 3:
        value = w[0] + (w[1] / w[2]) * kInchInFeet;
        return true;
    case 4:
        value = w[0] + (w[1] + w[2] / w[3]) * kInchInFeet;
        return true;
    default:
        return false;
    }
}

// Inch words: inches; a fraction; inches and a fraction.
bool inchValue(const std::vector<double>& w, double& value) {
    // Here two words are a fraction, unlike in feetValue: "1/2" is 0.5 inch and "6 1/2" is 6.5.
    switch (w.size()) {
    case 1:
        value = w[0];
        return true;
    case 2:
        value = w[0] / w[1];
        return true;
    case 3:
        value = w[0] + w[1] / w[2];
        return true;
    default:
        return false;
    }
}

// Lengths under these codes are read by feetValue, so further words after the first count as
// inches and fractions.
bool isFootUnit(int unit) {
    return unit >= 2 && unit <= 5;
}

} // namespace

bool CParseEngine::ParseAngleText(const CString& input, double& value) {
    // Two points mean a range or a slip, so "12..15" is left to the splitting at the mark.
    if (input.IsEmpty() || count(input.str(), L'.') >= 2) return false;
    std::wstring text = lowerTrimmed(input);
    static const std::pair<const wchar_t*, double> cardinal[] = {
        {L"n", 0.0}, {L"e", 90.0}, {L"s", 180.0}, {L"w", 270.0}};
    // A lone letter is a full direction. It must be recognised before the steps below strip
    // direction letters, which would leave an empty text.
    for (const auto& [letter, degrees] : cardinal) {
        if (text != letter) continue;
        value = utility_.ConvertAng(degrees, 6, outputAngle_);
        return true;
    }
    int unit = inputAngle_;
    double sign = 1.0;
    // The sign has to be taken before the letters are removed. In unit 9 "45.3s" becomes "45.3",
    // is read as 45 degrees 30 minutes and made negative.
    if ((unit == 9 && contains(text, L's')) || (unit == 10 && contains(text, L'w'))) sign = -1.0;
    if (unit == 9 || unit == 10) {
        removeChars(text, L"nsew");
        unit = 8;
    }
    // A letter pair wraps the number, so it is taken out before the number is read; the quadrant
    // is applied only after the range check.
    const int quadrant = takeQuadrantLetters(text);
    double angle = 0.0;
    // A unit named in the text overrides the input unit. In this branch and the next two only the
    // number at the start counts.
    if (contains(text, L'g')) {
        angle = leadingNumber(text);
        unit = 12;
    } else if (contains(text, L'r')) {
        angle = leadingNumber(text);
        unit = 11;
    } else if (contains(text, L"_\u00b0")) {
        angle = leadingNumber(text);
        unit = 6;
    } else if (unit == 6 || unit == 7 || unit == 8 || unit == 26 || contains(text, L'd')) {
        // Tested from the longest mark to the shortest, because "dms" contains "dm" and both
        // contain "d".
        if (contains(text, L"dms")) {
            removeAll(text, L"dms");
            unit = 8;
        } else if (contains(text, L"dm")) {
            removeAll(text, L"dm");
            unit = 7;
        } else if (contains(text, L'd')) {
            removeAll(text, L"d");
            unit = 6;
        }
        trim(text);
        if (!readSexagesimal(text, unit, angle)) return false;
    } else {
        angle = leadingNumber(text);
    }
    if (!isUsable(angle)) return false;
    // The limit is checked in degrees, whatever unit was typed, and before the quadrant is added.
    if (std::fabs(utility_.ConvertAng(angle, unit, 6)) > kFullCircle + kCircleSlack) return false;
    angle *= sign;
    // The offsets of the quadrants are degrees, so the angle goes into degrees and back: "s45e"
    // gives 180 - 45 = 135.
    if (quadrant)
        angle = utility_.ConvertAng(fromQuadrant(quadrant, utility_.ConvertAng(angle, unit, 6)), 6, unit);
    if (unit != outputAngle_) angle = utility_.ConvertAng(angle, unit, outputAngle_);
    if (!std::isfinite(angle)) return false;
    value = angle;
    return true;
}

// Expects lower-case text without outer blanks, as ClassifyDistance and ClassifyStation pass it:
// an upper-case unit mark is refused, and a blank without a unit mark switches the reading to feet
// and inches.
bool CParseEngine::ParseDistanceText(const CString& input, double& value) {
    std::wstring text = input.str();
    // Decimals and fractions do not mix in one length, so "10.5/2" is refused here and can still
    // be split at the operator into 10.5 divided by 2.
    if (contains(text, L'.') && contains(text, L'/')) return false;
    double sign = 1.0;
    if (!text.empty() && text[0] == L'-') {
        removeChars(text, L"-");
        // The sign is put back after the length is complete, so it covers feet and inches alike:
        // "-5'6" is -5.5 feet, not -4.5.
        sign = -1.0;
    }
    // The calculator hands lengths back with its unit suffix ("12.5_ft"): the mark may follow a '_'.
    if (const size_t underscore = text.find(L'_'); underscore != std::wstring::npos &&
                                                   underscore + 1 < text.size() &&
                                                   std::iswalpha(text[underscore + 1]))
        text.erase(underscore, 1);
    // The first mark contained in the text decides, so the longer ones precede those they contain:
    // "mm" and "cm" before "m", "ftus" and "usft" before "ft".
    static const std::pair<const wchar_t*, int> marks[] = {
        {L"mm", 23}, {L"cm", 24}, {L"m", 1}, {L"ftus", 4}, {L"usft", 4}, {L"ft", 2}, {L"in", 25}};
    // A unit mark ends the entry: "0.000m5010" is refused, never read as 0.0005010.
    int unit = 0;
    for (const auto& [mark, code] : marks) {
        if (!contains(text, mark)) continue;
        const std::wstring_view m(mark);
        // A mark without a number before it is refused too.
        if (text.size() <= m.size() || text.compare(text.size() - m.size(), m.size(), m) != 0) return false;
        text.erase(text.size() - m.size());
        // A second copy of the mark, as in "5ft3ft", is refused; letters of other marks left in
        // the text fail the character check below.
        if (contains(text, mark)) return false;
        unit = code;
        break;
    }
    if (!unit) {
        // An inch mark alone means inches. With a foot mark or a blank the text is in feet, even
        // in a metric project: "5 6" is 5.5 feet. The input unit's own foot is kept if it is one
        // of 3 to 5, otherwise 2 is used.
        if (contains(text, L'"') && !contains(text, L'\'')) {
            removeChars(text, L"\"'");
            unit = 25;
        } else if (contains(text, L'\'') || contains(text, L' ')) {
            unit = inputLength_ >= 3 && inputLength_ <= 5 ? inputLength_ : 2;
        } else {
            unit = inputLength_;
        }
    }
    // A '+' or '-' inside the text is refused here, so an entry such as "5+3" fails as one length
    // and can be split at the operator.
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t& c = text[i];
        if ((c == L'+' && i == 0) || c == L'\'' || c == L'"' || c == L'/')
            c = L' ';
        else if (c != L' ' && c != L'.' && !std::iswdigit(c))
            return false;
    }
    double length = 0.0;
    if (isFootUnit(unit)) {
        if (!feetValue(wordNumbers(text), length)) return false;
    } else if (unit == 25) {
        if (!inchValue(wordNumbers(text), length)) return false;
    } else {
        // A decimal unit takes one number: "10/2" is left to the operator, not read as 10.
        const std::vector<double> words = wordNumbers(text);
        if (words.size() != 1) return false;
        length = words.front();
    }
    if (!isUsable(length)) return false;
    length *= sign;
    // The length is converted before the word is stored, so Evaluate can join it to distances
    // between points without knowing the typed unit.
    if (unit != outputLength_) length = utility_.ConvertLength(length, unit, outputLength_);
    if (!std::isfinite(length)) return false;
    value = length;
    return true;
}

void CParseEngine::ClassifyAngle(const CParseWord& word, std::vector<CParseWord>& results) {
    double value = 0.0;
    if (!ParseAngleText(word.text, value)) return;
    CParseWord read = word;
    read.kind = CParseWord::kAngle;
    read.value = value;
    results.push_back(read);
}

void CParseEngine::ClassifyQuadrantAngle(const CParseWord& word, std::vector<CParseWord>& results) {
    CString text = word.text;
    text.Trim();
    const std::wstring& t = text.str();
    // Two characters with a point would leave no digit pair to read: "1." has only a point behind
    // its quadrant digit. A leading '-' gives no reading either, not even as a plain angle.
    if (t.empty() || count(t, L'.') >= 2 || (t.size() == 2 && contains(t, L'.')) || t[0] == L'-') return;
    // Letters, marks or separators, as in "n45e" or "12-30", show that the first digit is no
    // quadrant, so the word is read as a plain angle.
    if (t.find_first_not_of(L"0123456789.") != std::wstring::npos) {
        ClassifyAngle(word, results);
        return;
    }
    const int quadrant = t[0] - L'0';
    double angle = 0.0;
    // The first digit must be 1 to 4 with an angle behind it: "245" is quadrant 2 with 45, or 135
    // degrees, while "2" alone leaves an empty text and fails. The angle returned is already in
    // the output unit, so it is converted from there and not from the input unit.
    if (quadrant < 1 || quadrant > 4 || !ParseAngleText(text.Mid(1), angle)) return;
    // The quadrant's offsets are degrees, whatever the output unit.
    const double degrees = fromQuadrant(quadrant, utility_.ConvertAng(angle, outputAngle_, 6));
    CParseWord read = word;
    read.kind = CParseWord::kQuadrantAngle;
    read.value = utility_.ConvertAng(degrees, 6, outputAngle_);
    results.push_back(read);
}

void CParseEngine::ClassifyDistance(const CParseWord& word, std::vector<CParseWord>& results) {
    if (word.text.IsEmpty() || count(word.text.str(), L'.') >= 2) return;
    std::wstring text = lowerTrimmed(word.text);
    if (!text.empty() && text[0] == L'+') removeChars(text, L"+");
    double value = 0.0;
    if (!ParseDistanceText(CString(text), value)) return;
    CParseWord read = word;
    read.kind = CParseWord::kDistance;
    read.value = value;
    results.push_back(read);
}

void CParseEngine::ClassifyStation(const CParseWord& word, std::vector<CParseWord>& results) {
    if (word.text.IsEmpty() || count(word.text.str(), L'.') >= 2) return;
    std::wstring text = lowerTrimmed(word.text);
    const size_t plus = text.find(L'+');
    if (plus != std::wstring::npos) {
        const size_t point = text.find(L'.');
        // One '+' may stand in the whole part, with something after it: "12+50.25" becomes
        // 1250.25, while "12.5+3", "12+" and "1+2+3" are refused.
        if (text.find(L'+', plus + 1) != std::wstring::npos || plus + 1 == text.size() ||
            (point != std::wstring::npos && point < plus))
            return;
        text.erase(plus, 1);
    }
    double value = 0.0;
    if (!ParseDistanceText(CString(text), value)) return;
    CParseWord read = word;
    read.kind = CParseWord::kStation;
    read.value = value;
    results.push_back(read);
}

void CParseEngine::ClassifyPoint(const CParseWord& word, std::vector<CParseWord>& results) {
    // Finding no point is no error: the word simply gains no reading as a point. The word stores
    // only the pointer, which Evaluate later hands back to the same services.
    CgPoint* point = points_->GetPoint(word.text);
    if (!point) return;
    CParseWord read = word;
    read.kind = CParseWord::kPoint;
    read.point = point;
    results.push_back(read);
}

bool CParseEngine::ClassifyWord(int entryType, bool pointLookup, const CParseWord& word,
                                std::vector<CParseWord>& results) {
    // The list may already hold words, so success is judged by its growth and not by its being
    // non-empty.
    const size_t before = results.size();
    switch (entryType) {
    case kAngleEntry:
        ClassifyAngle(word, results);
        break;
    case kQuadrantEntry:
        ClassifyQuadrantAngle(word, results);
        break;
    case kDistanceEntry:
        ClassifyDistance(word, results);
        break;
    case kStationEntry:
        ClassifyStation(word, results);
        break;
    default:
        break;
    }
    // The point comes after the number, so branch keeps the number in the original chain and puts
    // the point in a copy. Both are needed because "12" may be either until the pattern around it
    // decides.
    if (pointLookup) ClassifyPoint(word, results);
    return results.size() > before;
}
