#include "shared-library/model/CEPDManager.h"

#include <cstdint>
#include <cstring>
#include <new>

CEPDManager::CEPDManager() {
    InitEPDManager();
}

CEPDManager::~CEPDManager() {
    DeleteContents();
}

void CEPDManager::InitEPDManager() {
    DeleteContents();
    records_.push_back(std::make_unique<CEPDRecord>());
    positions_.emplace(records_.front()->Hash(), 0);
}

size_t CEPDManager::KeyHash::operator()(std::string_view key) const noexcept {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    constexpr size_t kWord = sizeof(std::uint64_t), kBlock = 4 * kWord;
    const auto mix = [](std::uint64_t h, const char* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, kWord);
        h = (h ^ word) * kOdd;
        return h ^ (h >> 29);
    };
    std::uint64_t a = key.size(), b = 1, c = 2, d = 3;
    const auto block = [&](const char* bytes) {
        a = mix(a, bytes);
        b = mix(b, bytes + kWord);
        c = mix(c, bytes + 2 * kWord);
        d = mix(d, bytes + 3 * kWord);
    };
    size_t at = 0;
    for (; at + kBlock <= key.size(); at += kBlock)
        block(key.data() + at);
    // The last bytes as one more block, padded with zeros.
    if (at < key.size()) {
        char last[kBlock] = {};
        std::memcpy(last, key.data() + at, key.size() - at);
        block(last);
    }
    std::uint64_t h = a;
    for (const std::uint64_t lane : {b, c, d})
        h = (h ^ lane) * kOdd, h ^= h >> 29;
    return size_t(h);
}

void CEPDManager::DeleteContents() {
    records_.clear();
    positions_.clear();
    keyedEdits_.clear();
    lastKeyed_ = nullptr;
}

CEPDRecord* CEPDManager::GetRecord(int position) const {
    return inTable(position) ? records_[size_t(position)].get() : nullptr;
}

int CEPDManager::FindRecord(const CEPDRecord& record) const {
    int first = -1;
    const auto [begin, end] = positions_.equal_range(record.Hash());
    for (auto it = begin; it != end; ++it)
        if (*records_[size_t(it->second)] == record && (first < 0 || it->second < first)) first = it->second;
    return first;
}

const CEPDRecord* CEPDManager::recordToChange(int* index) {
    if (!index) return nullptr;
    if (*index < -1 || *index >= int(records_.size())) {
        *index = 0;
        return nullptr;
    }
    if (*index == -1) *index = 0;
    return records_[size_t(*index)].get();
}

int CEPDManager::EPDM_Edit(int* index, const std::function<void(CEPDEdit&)>& edits) {
    const CEPDRecord* current = recordToChange(index);
    if (!current) return 0;
    CEPDEdit edit(*current);
    edits(edit);
    if (edit.Record() == *current) return 1;
    return store(index, edit.Record());
}

int CEPDManager::EPDM_Edit(int* index, std::string_view key, const std::function<void(CEPDEdit&)>& edits) {
    if (!recordToChange(index)) return 0;
    // Records never change and are never removed but all at once, so the same edits from the same
    // record end on the same one.
    keyedProbe_.assign(reinterpret_cast<const char*>(index), sizeof *index);
    keyedProbe_.append(key);
    if (lastKeyed_ && lastKeyed_->first == keyedProbe_) {
        *index = lastKeyed_->second;
        return 1;
    }
    if (const auto it = keyedEdits_.find(keyedProbe_); it != keyedEdits_.end()) {
        lastKeyed_ = &*it;
        *index = it->second;
        return 1;
    }
    if (!EPDM_Edit(index, edits)) return 0;
    if (keyedEdits_.size() >= kKeyedEditsKept) keyedEdits_.clear();
    lastKeyed_ = &*keyedEdits_.emplace(keyedProbe_, *index).first;
    return 1;
}

int CEPDManager::store(int* index, const CEPDRecord& record) {
    const int found = FindRecord(record);
    if (found >= 0) {
        *index = found;
        return 1;
    }
    // Out of memory leaves the table and the caller's index as they were.
    try {
        auto copy = std::make_unique<CEPDRecord>(record);
        const int position = int(records_.size());
        if (records_.size() == records_.capacity()) records_.reserve(records_.size() * 2 + 1);
        positions_.emplace(copy->Hash(), position);
        records_.push_back(std::move(copy));
        *index = position;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
