#pragma once
// Rules for point names (ids of at most 32 characters): incrementing, ordering as the point
// table sorts them, and tests against bounds and range texts such as "1..10, 15, 20-25".
#include "platform/framework/CString.h"

#include <string>
#include <utility>
#include <vector>

class CPntNames {
public:
    using Pair = std::pair<CString, CString>;

    virtual ~CPntNames() = default;

    // Advances the name's numeric tail by the step ("P9" -> "P10", "ABC" -> "ABC1"); a '-' in the
    // tail reads as a minus sign and leading zeros are lost. Cut to 32 characters.
    void IncrementName(CString& name, long step) const;
    // -1, 0 or 1: shorter names first, then by their UTF-8 bytes, as the point table orders
    // its right-aligned name keys.
    static int CompareNames(const CString& a, const CString& b);
    // The name's key in that order: keys compare by their bytes as CompareNames compares the
    // names, so a sort of many names makes each key once.
    static std::string NameKey(const CString& name);
    // 1 when the name lies between the bounds inclusive; an empty bound leaves that side open.
    static int IsInList(const CString& name, const CString& from, const CString& to);
    // 1 when the name lies in any from-to pair of the range text, else 0.
    int IsInRange(const CString& name, const CString& range) const;
    // The range text's pairs, for a walk that tests many names against one range: 0 when the
    // text has no token. IsInPairs answers as IsInRange does for the text the pairs came from.
    int ParseRange(const CString& range, std::vector<Pair>* pairs) const;
    int IsInPairs(const CString& name, const std::vector<Pair>& pairs) const;

protected:
    // The longest run of '-' and digits at the end of the name.
    CString GetNumericFromRightSide(const CString& name) const;
    // Comma-separated tokens with ".." read as '-' and blanks trimmed; 0 without a list.
    int FilterRange_Tokenize(const CString& range, std::vector<CString>* tokens) const;
    // A token's bounds: its first piece between '-' runs is both, a second one the upper bound.
    // 0 without an output or for an empty token.
    int FilterRange_TokenRange(const CString& token, CString* from, CString* to) const;
    // The pairs of the range text; 0 without a list or when the text has no token.
    int FilterRange_IdentifyPoints(const CString& range, std::vector<Pair>* pairs) const;
};
