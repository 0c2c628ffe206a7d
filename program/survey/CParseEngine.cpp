/*
 * Turns a typed distance, station, direction or angle into a number by cutting the text into words
 * and evaluating the first reading that fits. ParseDistance and ParseDirection settle the units
 * and the entry type, then Run has readChains start one chain that holds the whole text as an
 * unread word. Unread words are split at ".." or an operator, or else read as a number or a point,
 * and branch spreads the outcomes over the list of chains. Evaluate computes the chosen chain as
 * one term, or as two joined by an operator. Numbers are converted while words are read, so the
 * units must be set before Run.
 */
#include "program/survey/CParseEngine.h"

#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr UINT kTextStationCannotRead = 15592;
constexpr UINT kTextEntryCannotRead = 15593;
constexpr UINT kTextDirectionAngleCannotRead = 15591;

// Several results here are rival readings of one word, such as the number 12 and the point 12, so
// each becomes an alternative of its own and not a run of words in one chain.
CParseEngine::Alternatives singleWords(const std::vector<CParseWord>& words) {
    CParseEngine::Alternatives options;
    for (const CParseWord& word : words)
        options.push_back({word});
    return options;
}

// Whatever is not one of the first three counts as division, so a caller must pass one of the four
// operator characters, as SplitAtOperator does.
int operatorKind(wchar_t c) {
    switch (c) {
    case L'+':
        return CParseWord::kPlus;
    case L'-':
        return CParseWord::kMinus;
    case L'*':
        return CParseWord::kTimes;
    default:
        return CParseWord::kDivide;
    }
}

// On failure the value may already hold an infinite result, for instance after an overflowing
// product, so it must not be used unless this returns true.
bool combine(int kind, double left, double right, double& value) {
    switch (kind) {
    case CParseWord::kPlus:
        value = left + right;
        break;
    case CParseWord::kMinus:
        value = left - right;
        break;
    case CParseWord::kTimes:
        value = left * right;
        break;
    default:
        if (right == 0.0) return false;
        value = left / right;
        break;
    }
    return std::isfinite(value);
}

CString errorText(int entryType, const CString& text) {
    if (entryType == CParseEngine::kQuadrantEntry)
        return FormatText(CLoadStr(kTextDirectionAngleCannotRead).GetString(), text);
    return CLoadStr(entryType == CParseEngine::kStationEntry ? kTextStationCannotRead
                                                             : kTextEntryCannotRead) +
           text;
}

} // namespace

CParseEngine::CParseEngine(CSurveyUtility& utility)
    : utility_(utility), points_(&CSurveyUtilityServices::Current()), inputAngle_(utility.GetUnitAng(0)),
      inputLength_(utility.GetUnitLen(0)), outputLength_(utility.GetUnitLen(0)) {}

// The codes are stored as given: 0 is not replaced by a project unit here, as it is in
// ParseDistance and ParseDirection.
void CParseEngine::SetUnits(int inputAngle, int outputAngle, int inputLength, int outputLength) {
    inputAngle_ = inputAngle;
    outputAngle_ = outputAngle;
    inputLength_ = inputLength;
    outputLength_ = outputLength;
}

bool CParseEngine::ParseDistance(const CString& text, double& value, CString* error, int fromUnit, int toUnit,
                                 bool allowRange, bool allowOperator) {
    // Fetched anew for each parse, so points come from the services current now and not from those
    // at construction.
    points_ = &CSurveyUtilityServices::Current();
    inputLength_ = fromUnit ? fromUnit : utility_.GetUnitLen(0);
    outputLength_ = toUnit ? toUnit : utility_.GetUnitLen(0);
    // The entry type decides what a '+' means. With operators "1+234.56" is 1 plus 234.56, or
    // 235.56; without them it is the station 1234.56.
    return Run(allowOperator ? kDistanceEntry : kStationEntry, text, value, error, allowRange, allowOperator);
}

bool CParseEngine::ParseDirection(const CString& text, double& value, CString* error, int fromUnit,
                                  int toUnit, bool bearingMode, bool allowRange, bool allowOperator,
                                  bool noQuadrantDigits) {
    points_ = &CSurveyUtilityServices::Current();
    inputAngle_ = fromUnit ? fromUnit : utility_.GetUnitAng(0);
    outputAngle_ = toUnit ? toUnit : 6;
    // An entry with ".." takes its numbers as plain angles. In decimal degrees the "245" of
    // "12..15+245" is 245 degrees, while "245" alone in bearing mode is quadrant 2 with 45
    // degrees, or 135.
    const bool quadrantDigits = bearingMode && !noQuadrantDigits && text.Find(L"..") < 0;
    return Run(quadrantDigits ? kQuadrantEntry : kAngleEntry, text, value, error, allowRange, allowOperator);
}

bool CParseEngine::Run(int entryType, const CString& text, double& value, CString* error, bool allowRange,
                       bool allowOperator) {
    const CParseChain* chain = text.GetLength() <= kMaxEntryLength
                                   ? readChains(entryType, text, allowRange, allowOperator)
                                   : nullptr;
    // Evaluation can write a value and still fail, so it works on a local and the caller's value
    // changes only on success.
    double result = 0.0;
    if (chain && Evaluate(*chain, entryType, result)) {
        value = result;
        return true;
    }
    if (error) *error = errorText(entryType, text);
    return false;
}

const CParseChain* CParseEngine::readChains(int entryType, const CString& text, bool allowRange,
                                            bool allowOperator) {
    chains_.clear();
    explored_ = 1;
    chains_.push_back(std::make_unique<CParseChain>());
    chains_.front()->Append(CParseWord(text, CParseWord::kUnread));
    // The whole entry is tried as one word first; unread, it is split below.
    std::vector<CParseWord> whole;
    // An entry that can be read whole is not split any further: with degrees as the input unit
    // "12-30" is 12 degrees 30 minutes, not 12 minus 30, even where operators are allowed.
    if (ClassifyWord(entryType, text.Find(L"..") >= 0, chains_.front()->Words().front(), whole))
        branch(0, 0, singleWords(whole));
    // Chains before the one last split hold no unread word any more, and stay in place.
    size_t chain = 0;
    // Each pass reads one word, cuts it into shorter ones or drops its chain, so the loop comes to
    // an end.
    for (;;) {
        int word = -1;
        for (; chain < chains_.size() && word < 0; ++chain)
            word = chains_[chain]->FirstUnread();
        if (word < 0) break;
        // The search steps past the chain in the same pass that finds its word, hence the step
        // back. The index then stays until this chain has no unread word; if the chain is erased,
        // the next one slides into its place.
        --chain;
        const CString& wordText = chains_[chain]->Words()[size_t(word)].text;
        Alternatives alternatives;
        // Cuts at a range mark are listed ahead of the cut at an operator and so keep the earlier
        // places. A word that can be cut is not also tried uncut here; only the whole entry had
        // that chance above.
        if (allowRange) SplitAtRange(wordText, alternatives);
        if (allowOperator) SplitAtOperator(wordText, alternatives);
        if (alternatives.empty())
            classifyInChain(chain, size_t(word), entryType, chains_[chain]->HasRange());
        else
            branch(chain, size_t(word), std::move(alternatives));
    }
    // When several readings are complete, list order decides. The returned pointer belongs to
    // chains_ and is valid until the next entry clears the list.
    for (const auto& chain : chains_)
        if (chain->IsComplete()) return chain.get();
    return nullptr;
}

void CParseEngine::classifyInChain(size_t chain, size_t word, int entryType, bool pointLookup) {
    std::vector<CParseWord> results;
    if (ClassifyWord(entryType, pointLookup, chains_[chain]->Words()[word], results)) {
        branch(chain, word, singleWords(results));
        return;
    }
    // A chain with a word that cannot be read never completes.
    chains_.erase(chains_.begin() + std::ptrdiff_t(chain));
}

// The first option takes the word's place in the chain; every further one goes into a copy of the
// chain at the end of the list, up to the cap on readings. Readings that can no longer complete
// are dropped at once. The options' words move into the chains.
void CParseEngine::branch(size_t chain, size_t word, Alternatives&& options) {
    // This refers to the chain object and not to its slot in the list, so it stays valid when
    // push_back below makes the list grow.
    CParseChain& current = *chains_[chain];
    // Whether a reading can complete depends on the letters of its words alone: the options of one
    // split share theirs and are checked once.
    std::string checked;
    bool completes = false;
    const auto canComplete = [&](const std::vector<CParseWord>& option) {
        std::string letters = CParseChain::Letters(option);
        if (checked.empty() || letters != checked) {
            completes = current.CanCompleteWith(word, option);
            checked = std::move(letters);
        }
        return completes;
    };
    // The copies come before the first option is put in, because that replaces the word in the
    // chain they are cloned from. The count is not lowered when a chain is dropped, so the cap
    // limits all readings explored, not just those alive.
    for (size_t i = 1; i < options.size() && explored_ < kMaxChains; ++i) {
        if (!canComplete(options[i])) continue;
        std::unique_ptr<CParseChain> copy = current.Clone();
        copy->Replace(word, std::move(options[i]));
        chains_.push_back(std::move(copy));
        ++explored_;
    }
    // In "12..15" the word "12" can be read as a number and as a point. No pattern has a number
    // before a range mark, so the number reading, which comes first, is erased here and the copy
    // with the point lives on.
    if (canComplete(options.front()))
        current.Replace(word, std::move(options.front()));
    else
        chains_.erase(chains_.begin() + std::ptrdiff_t(chain));
}

void CParseEngine::SplitAtRange(const CString& text, Alternatives& alternatives) {
    const std::wstring& t = text.str();
    // The search begins at 1 and needs text after the mark, so neither side is empty. It moves on
    // by one character because marks can overlap: "1...5" gives "1" and ".5", then "1." and "5".
    for (size_t at = t.find(L"..", 1); at != std::wstring::npos && at + 2 < t.size();
         at = t.find(L"..", at + 1))
        alternatives.push_back({CParseWord(CString(t.substr(0, at)), CParseWord::kUnread),
                                CParseWord(L"..", CParseWord::kRange),
                                CParseWord(CString(t.substr(at + 2)), CParseWord::kUnread)});
}

void CParseEngine::SplitAtOperator(const CString& text, Alternatives& alternatives) {
    const std::wstring& t = text.str();
    size_t split = std::wstring::npos;
    // The first operator in this order that does not open the text gives the only cut, wherever
    // the others stand. At the start it is a sign: "-5+3" is cut into "-5" and "3".
    for (const wchar_t op : {L'+', L'-', L'*', L'/'}) {
        const size_t at = t.find(op);
        if (at == std::wstring::npos || at == 0) continue;
        split = at;
        break;
    }
    if (split == std::wstring::npos) return;
    // "5-3-1" has no reading with one operator.
    const size_t minus = t.find(L'-');
    if (minus != std::wstring::npos && minus != 0 && t.find(L'-', minus + 1) != std::wstring::npos) return;
    // An operator at the end has nothing to its right, so the word stays whole and is left to the
    // readers.
    if (split + 1 >= t.size()) return;
    alternatives.push_back({CParseWord(CString(t.substr(0, split)), CParseWord::kUnread),
                            CParseWord(CString(t.substr(split, 1)), operatorKind(t[split])),
                            CParseWord(CString(t.substr(split + 1)), CParseWord::kUnread)});
}

bool CParseEngine::Evaluate(const CParseChain& chain, int entryType, double& value) {
    const std::vector<CParseWord>& words = chain.Words();
    size_t at = 0;
    double left = 0.0;
    if (!readTerm(words, at, entryType, left)) return false;
    if (at == words.size()) {
        value = left;
        return std::isfinite(left);
    }
    if (!words[at].IsOperator()) return false;
    const int kind = words[at++].kind;
    double right = 0.0;
    // The second term must use up the remaining words; anything left over makes the entry fail.
    if (!readTerm(words, at, entryType, right) || at != words.size()) return false;
    return combine(kind, left, right, value);
}

// A number, a P R P or a P R P R P, from the index on.
bool CParseEngine::readTerm(const std::vector<CParseWord>& words, size_t& at, int entryType, double& value) {
    if (at >= words.size()) return false;
    if (words[at].IsNumber()) {
        value = words[at++].value;
        return true;
    }
    // The bounds are tested here, so readTerm can ask about indexes past the end of the chain.
    const auto isRangeTo = [&](size_t i) {
        return i + 1 < words.size() && words[i].kind == CParseWord::kRange &&
               words[i + 1].kind == CParseWord::kPoint;
    };
    if (words[at].kind != CParseWord::kPoint || !isRangeTo(at + 1)) return false;
    const CParseWord& first = words[at];
    const CParseWord& middle = words[at + 2];
    // Without a second range mark and point the term is a plain pair, and the index stops at the
    // operator or the end.
    if (!isRangeTo(at + 3)) {
        at += 3;
        return pointValue(first, middle, entryType, value);
    }
    const CParseWord& last = words[at + 4];
    at += 5;
    if (!first.point || !middle.point || !last.point) return false;
    CSurveyUtilityServices& points = *points_;
    if (entryType == kDistanceEntry || entryType == kStationEntry) {
        const double path =
            points.Distance(first.point, middle.point) + points.Distance(middle.point, last.point);
        value = utility_.ConvertLength(path, utility_.GetUnitLen(0), outputLength_);
        return true;
    }
    // The angle turned clockwise at the middle point from the first point to the last.
    double a = utility_.ApplyDirectionConvention(points.Direction(middle.point, first.point));
    const double b = utility_.ApplyDirectionConvention(points.Direction(middle.point, last.point));
    // Keeps the turn from going negative across north: with 350 to the first point and 20 to the
    // last, 350 becomes -10 and the angle is 30.
    if (a > b) a -= 360.0;
    value = utility_.ConvertAng(b - a, 6, outputAngle_);
    return true;
}

// Values from points are in decimal degrees and the project's length unit; they are brought into
// the output unit before a typed number joins them.
bool CParseEngine::pointValue(const CParseWord& from, const CParseWord& to, int entryType, double& value) {
    if (!from.point || !to.point) return false;
    if (entryType == kDistanceEntry || entryType == kStationEntry) {
        value = utility_.ConvertLength(points_->Distance(from.point, to.point), utility_.GetUnitLen(0),
                                       outputLength_);
        return true;
    }
    const double azimuth = utility_.ApplyDirectionConvention(points_->Direction(from.point, to.point));
    value = utility_.ConvertAng(azimuth, 6, outputAngle_);
    return true;
}
