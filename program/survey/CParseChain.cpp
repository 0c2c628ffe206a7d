/*
 * Judges whether a chain of parsed words forms, or can still grow into, one of a fixed set of word
 * patterns. Each word is reduced to one letter, and the letters are compared with the patterns.
 * Unread words are exchanged for their readings through Replace, and CanCompleteWith tries such an
 * exchange beforehand without changing the chain. IsComplete gives the final verdict once nothing
 * is left unread.
 */
#include "program/survey/CParseChain.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

char letterOf(const CParseWord& word) {
    if (word.IsNumber()) return 'N';
    if (word.IsOperator()) return 'O';
    if (word.kind == CParseWord::kPoint) return 'P';
    if (word.kind == CParseWord::kRange) return 'R';
    if (word.kind == CParseWord::kUnread) return 'U';
    return '?';
}

// Narrow letters: a chain's letters fit the string's own buffer, so reading them allocates nothing.
std::string lettersOf(const std::vector<CParseWord>& words) {
    std::string letters;
    for (const CParseWord& word : words)
        letters += letterOf(word);
    return letters;
}

// Whether the letters can still become the pattern: an unread word U becomes one or more words.
bool canBecome(std::string_view letters, std::string_view pattern) {
    if (letters.size() > pattern.size()) return false;
    if (letters.empty()) return pattern.empty();
    if (letters.front() != 'U')
        return !pattern.empty() && letters.front() == pattern.front() &&
               canBecome(letters.substr(1), pattern.substr(1));
    // Starts at one because an unread word never vanishes. For PU against PRP, the P matches
    // first, then U takes one letter and leaves P, which fails, then takes RP and leaves nothing,
    // which succeeds.
    for (size_t taken = 1; taken <= pattern.size(); ++taken)
        if (canBecome(letters.substr(1), pattern.substr(taken))) return true;
    return false;
}

constexpr std::string_view kPatterns[] = {"N",     "NON",     "PRP",     "NOPRP",  "PRPON",
                                          "PRPRP", "PRPRPON", "NOPRPRP", "PRPOPRP"};

} // namespace

void CParseChain::Replace(size_t index, const std::vector<CParseWord>& words) {
    if (index >= words_.size()) return;
    words_.erase(words_.begin() + std::ptrdiff_t(index));
    words_.insert(words_.begin() + std::ptrdiff_t(index), words.begin(), words.end());
}

// Empties the strings of the given words into the chain, so the caller should not read them
// afterwards. An index past the end changes nothing, and an empty list just removes the word.
void CParseChain::Replace(size_t index, std::vector<CParseWord>&& words) {
    if (index >= words_.size()) return;
    words_.erase(words_.begin() + std::ptrdiff_t(index));
    words_.insert(words_.begin() + std::ptrdiff_t(index), std::make_move_iterator(words.begin()),
                  std::make_move_iterator(words.end()));
}

std::string CParseChain::Letters(const std::vector<CParseWord>& words) {
    return lettersOf(words);
}

int CParseChain::FirstUnread() const {
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i].kind == CParseWord::kUnread) return int(i);
    return -1;
}

bool CParseChain::MatchesPattern() const {
    // A single word passes even when unread, which is why IsComplete checks the kinds separately.
    if (words_.size() == 1) return true;
    return std::find(std::begin(kPatterns), std::end(kPatterns), lettersOf(words_)) != std::end(kPatterns);
}

bool CParseChain::IsComplete() const {
    const bool allRead = std::none_of(words_.begin(), words_.end(), [](const CParseWord& word) {
        return word.kind == CParseWord::kUnread || word.kind == CParseWord::kUnreadable;
    });
    return allRead && MatchesPattern();
}

bool CParseChain::HasRange() const {
    return std::any_of(words_.begin(), words_.end(), [](const CParseWord& word) {
        // An unread word counts as soon as its text contains two dots, before it is split.
        return word.kind == CParseWord::kRange ||
               (word.kind == CParseWord::kUnread && word.text.Find(L"..") >= 0);
    });
}

bool CParseChain::CanComplete() const {
    return canComplete(lettersOf(words_));
}

bool CParseChain::CanCompleteWith(size_t index, const std::vector<CParseWord>& words) const {
    if (index >= words_.size()) return false;
    std::string letters = lettersOf(words_);
    // One letter stands for one word, so the word index is also the letter index.
    letters.replace(index, 1, lettersOf(words));
    return canComplete(letters);
}

bool CParseChain::canComplete(const std::string& letters) {
    // This test comes before the single-word rule, so a lone word with the letter ? is refused.
    if (letters.size() > kMaxWords || letters.find('?') != std::string::npos) return false;
    // One word passes whatever it holds, and an unread one may still become any pattern.
    if (letters.size() == 1) return true;
    return std::any_of(std::begin(kPatterns), std::end(kPatterns),
                       [&](std::string_view pattern) { return canBecome(letters, pattern); });
}
