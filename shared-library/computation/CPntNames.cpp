/*
 * Steps point names, orders them and tests them against range texts. A range test goes from
 * IsInRange through ParseRange, which cuts the text into tokens and each token into a from-to
 * pair, to IsInPairs, which tries the pairs with IsInList. The bounds are compared through
 * CompareNames, so ranges follow the same order as the point table. With alphanumeric ids set in
 * the host, name and bounds are lowered first and letter case does not count.
 */
#include "shared-library/computation/CPntNames.h"

#include "outside/pldatabase/NameOrder4.h"
#include "shared-library/computation/ComputationHost.h"

#include <cwchar>
#include <string>

namespace {

constexpr int kMaxNameLength = 32;
constexpr int kShortTail = 9;
constexpr int kCountedDigits = 5;

bool alphaNumericIds() {
    return ComputationHost::Current().AlphaNumericIds();
}

bool isTailCharacter(wchar_t c) {
    return c == L'-' || (c >= L'0' && c <= L'9');
}

CString lowered(const CString& text) {
    CString copy = text;
    copy.MakeLower();
    return copy;
}

// The leading decimal number of the text, 0 when it starts with none.
long long leadingValue(const CString& text) {
    return std::wcstoll(text.GetString(), nullptr, 10);
}

CString decimal(long long value) {
    return CString(std::to_wstring(value));
}

// The text as the engine sees a zero-terminated UTF-8 key.
std::string keyBytes(const CString& name) {
    std::string bytes = name.utf8();
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    return bytes;
}

} // namespace

CString CPntNames::GetNumericFromRightSide(const CString& name) const {
    int first = name.GetLength();
    while (first > 0 && isTailCharacter(name.GetAt(first - 1)))
        --first;
    return name.Mid(first);
}

void CPntNames::IncrementName(CString& name, long step) const {
    const CString tail = GetNumericFromRightSide(name);
    const CString prefix = name.Left(name.GetLength() - tail.GetLength());
    CString newTail;
    if (tail.IsEmpty()) {
        // A name without a tail counts as if it ended in 0: ABC with step 5 becomes ABC5.
        newTail = decimal(step);
    } else if (tail.GetLength() <= kShortTail) {
        newTail = decimal(leadingValue(tail) + step);
    } else {
        // In a tail of ten or more characters the last five alone are counted and the rest stays
        // as text: 1234567890 with step 1 becomes 12345 followed by 67891.
        const CString counted = tail.Right(kCountedDigits);
        newTail = tail.Left(tail.GetLength() - kCountedDigits) + decimal(leadingValue(counted) + step);
    }
    name = (prefix + newTail).Left(kMaxNameLength);
}

int CPntNames::CompareNames(const CString& a, const CString& b) {
    return mycharcmp(keyBytes(a).c_str(), keyBytes(b).c_str());
}

std::string CPntNames::NameKey(const CString& name) {
    return nameKeyOfUtf8(keyBytes(name).c_str());
}

int CPntNames::IsInList(const CString& name, const CString& from, const CString& to) {
    const bool fold = alphaNumericIds();
    const CString n = fold ? lowered(name) : name;
    const CString lo = fold ? lowered(from) : from;
    const CString hi = fold ? lowered(to) : to;
    // Length counts before content: between the bounds 1 and 10, the name 5 is in, while 100 is
    // out because it is longer than 10.
    if (!lo.IsEmpty() && CompareNames(n, lo) < 0) return 0;
    if (!hi.IsEmpty() && CompareNames(n, hi) > 0) return 0;
    return 1;
}

int CPntNames::IsInRange(const CString& name, const CString& range) const {
    std::vector<Pair> pairs;
    return ParseRange(range, &pairs) ? IsInPairs(name, pairs) : 0;
}

int CPntNames::ParseRange(const CString& range, std::vector<Pair>* pairs) const {
    if (!pairs) return 0;
    // Clearing first lets a caller reuse one list without keeping the pairs of an earlier range.
    pairs->clear();
    return FilterRange_IdentifyPoints(alphaNumericIds() ? lowered(range) : range, pairs);
}

int CPntNames::IsInPairs(const CString& name, const std::vector<Pair>& pairs) const {
    for (const Pair& pair : pairs)
        if (IsInList(name, pair.first, pair.second)) return 1;
    return 0;
}

int CPntNames::FilterRange_Tokenize(const CString& range, std::vector<CString>* tokens) const {
    if (!tokens) return 0;
    int pos = 0;
    // Tokenize skips empty pieces and sets pos to -1 when nothing is left, so "1,,3" gives two
    // tokens.
    for (CString token = range.Tokenize(L",", pos); pos >= 0; token = range.Tokenize(L",", pos)) {
        // Done before the token is split, so that "1..10" and "1-10" take the same path in
        // FilterRange_TokenRange.
        token.Replace(L"..", L"-");
        token.Trim(L' ');
        tokens->push_back(token);
    }
    return 1;
}

int CPntNames::FilterRange_TokenRange(const CString& token, CString* from, CString* to) const {
    if (!from || !to || token.IsEmpty()) return 0;
    from->Empty();
    to->Empty();
    int pos = 0;
    CString piece = token.Tokenize(L"-", pos);
    // A token made up of '-' alone ends here with both bounds empty and still returns 1, so the
    // caller has to test the bounds.
    if (pos < 0) return 1;
    *from = piece;
    *to = piece;
    piece = token.Tokenize(L"-", pos);
    // "20-25" ends at 25, "15" and "15-" keep 15 as both bounds, and "1-5-9" ends at 5 because
    // later pieces are not read.
    if (pos >= 0) *to = piece;
    from->Trim(L' ');
    to->Trim(L' ');
    return 1;
}

int CPntNames::FilterRange_IdentifyPoints(const CString& range, std::vector<Pair>* pairs) const {
    if (!pairs) return 0;
    std::vector<CString> tokens;
    FilterRange_Tokenize(range, &tokens);
    if (tokens.empty()) return 0;
    for (const CString& token : tokens) {
        CString from, to;
        // IsInList takes an empty bound as open, so a pair with two empty bounds would match every
        // name. Such pairs are dropped here.
        if (FilterRange_TokenRange(token, &from, &to) && !from.IsEmpty() && !to.IsEmpty())
            pairs->emplace_back(from, to);
    }
    return 1;
}
