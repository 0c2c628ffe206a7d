#pragma once
// One reading of a typed entry: its words in order. A chain is complete when every word is read
// and the words form an accepted pattern (N number, O operator, P point, R range mark):
// N, N O N, P R P, N O P R P, P R P O N, P R P R P, P R P R P O N, N O P R P R P, P R P O P R P.
// A chain of one word passes the pattern test whatever it holds.
#include "program/survey/CParseWord.h"

#include <memory>
#include <string>
#include <vector>

class CParseChain {
public:
    // No accepted pattern is longer.
    static constexpr size_t kMaxWords = 7;

    CParseChain() = default;
    CParseChain(const CParseChain&) = default;
    CParseChain& operator=(const CParseChain&) = default;
    virtual ~CParseChain() = default;

    const std::vector<CParseWord>& Words() const { return words_; }
    CParseWord& Word(size_t index) { return words_[index]; }
    void Append(const CParseWord& word) { words_.push_back(word); }
    // Puts the words in the place of the word at the index.
    void Replace(size_t index, const std::vector<CParseWord>& words);
    void Replace(size_t index, std::vector<CParseWord>&& words);
    std::unique_ptr<CParseChain> Clone() const { return std::make_unique<CParseChain>(*this); }

    // The index of the first word not yet read, or -1.
    int FirstUnread() const;
    bool MatchesPattern() const;
    bool IsComplete() const;
    // A range mark, or an unread word that holds "..".
    bool HasRange() const;
    // False once the chain can never become complete: a word cannot be read, or the words read so
    // far fit no pattern whatever the unread ones become (words are only ever split or read,
    // never joined).
    bool CanComplete() const;
    // As CanComplete after the word at the index were replaced by the words.
    bool CanCompleteWith(size_t index, const std::vector<CParseWord>& words) const;
    // The words' letters in the patterns; CanCompleteWith gives the same for words of the same letters.
    static std::string Letters(const std::vector<CParseWord>& words);

private:
    static bool canComplete(const std::string& letters);

    std::vector<CParseWord> words_;
};
