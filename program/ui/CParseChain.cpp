#include "program/ui/CParseChain.h"

#include <algorithm>
#include <string_view>

namespace {

wchar_t letterOf(const CParseWord& word) {
    if (word.IsNumber()) return L'N';
    if (word.IsOperator()) return L'O';
    if (word.kind == CParseWord::kPoint) return L'P';
    if (word.kind == CParseWord::kRange) return L'R';
    return L'?';
}

constexpr std::wstring_view kPatterns[] = {L"N",     L"NON",     L"PRP",     L"NOPRP",  L"PRPON",
                                           L"PRPRP", L"PRPRPON", L"NOPRPRP", L"PRPOPRP"};

} // namespace

void CParseChain::Replace(size_t index, const std::vector<CParseWord>& words) {
    if (index >= words_.size()) return;
    words_.erase(words_.begin() + std::ptrdiff_t(index));
    words_.insert(words_.begin() + std::ptrdiff_t(index), words.begin(), words.end());
}

int CParseChain::FirstUnread() const {
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i].kind == CParseWord::kUnread) return int(i);
    return -1;
}

bool CParseChain::MatchesPattern() const {
    if (words_.size() == 1) return true;
    std::wstring letters;
    for (const CParseWord& word : words_)
        letters += letterOf(word);
    return std::find(std::begin(kPatterns), std::end(kPatterns), letters) != std::end(kPatterns);
}

bool CParseChain::IsComplete() const {
    const bool allRead = std::none_of(words_.begin(), words_.end(), [](const CParseWord& word) {
        return word.kind == CParseWord::kUnread || word.kind == CParseWord::kUnreadable;
    });
    return allRead && MatchesPattern();
}

bool CParseChain::HasRange() const {
    return std::any_of(words_.begin(), words_.end(), [](const CParseWord& word) {
        return word.kind == CParseWord::kRange ||
               (word.kind == CParseWord::kUnread && word.text.Find(L"..") >= 0);
    });
}

bool CParseChain::CanComplete() const {
    if (words_.size() > kMaxWords) return false;
    return std::none_of(words_.begin(), words_.end(),
                        [](const CParseWord& word) { return word.kind == CParseWord::kUnreadable; });
}
