/*
 * Keeps an ordered list of codes, which the group owns, and the index of the current one, with -1
 * for none. Adding, removing and swapping adjust the index together with the list. Step moves it
 * by the pattern and reverses a zig-zag pattern at the ends, so stepping can change the pattern
 * that is later saved. GetCurrentIndex repairs an unset index, while Step works from the raw
 * value.
 */
#include "program/points/CGroupCodeGroup.h"

CGroupCodeGroup::CGroupCodeGroup(const CGroupCodeGroup& other) {
    *this = other;
}

CGroupCodeGroup& CGroupCodeGroup::operator=(const CGroupCodeGroup& other) {
    // Without this test a self-assignment would clear the very items it is about to copy.
    if (this == &other) return *this;
    name_ = other.name_;
    pattern_ = other.pattern_;
    showPanel_ = other.showPanel_;
    current_ = other.current_;
    // Destroys the old items, so pointers taken from GetAt or AddItem before the assignment are no
    // longer valid.
    items_.clear();
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<CGroupCodeItem>(*item));
    return *this;
}

int CGroupCodeGroup::SetName(const CString& name, CString* error) {
    if (error) error->Empty();
    if (!CGroupCodeItem::CheckText(name, L",.*?\\/:;\"'<>|!()&%", kNameEmpty, kNameTooLong, kNameBadCharacter,
                                   error))
        return 0;
    Rename(name);
    return 1;
}

void CGroupCodeGroup::Rename(const CString& name) {
    name_ = name;
    name_.Trim();
}

CGroupCodeItem* CGroupCodeGroup::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? items_[size_t(index)].get() : nullptr;
}

int CGroupCodeGroup::GetCurrentIndex() {
    if (current_ < 0 && !items_.empty()) current_ = 0;
    return current_;
}

void CGroupCodeGroup::SetCurrentIndex(int index) {
    // An index out of range is ignored and the old one stays. -1 is accepted, but the next
    // GetCurrentIndex turns it into 0 if there are codes.
    if (index >= -1 && index < GetCount()) current_ = index;
}

CGroupCodeItem* CGroupCodeGroup::GetCurrentItem() {
    return GetAt(GetCurrentIndex());
}

int CGroupCodeGroup::Step() {
    const int n = GetCount();
    // With three codes and zig-zag from index 0 the steps give 1, 2, 2, 1, 0, 0, 1: the step that
    // would pass an end stays there and only turns the pattern, so each end code is used twice
    // running.
    const int i = current_;
    int next = -1;
    if (n > 0) {
        switch (pattern_) {
        case kHold:
            next = i;
            break;
        case kZigZagForward:
            next = i + 1;
            if (next >= n) {
                next = n - 1;
                pattern_ = kZigZagBackward;
            }
            break;
        case kZigZagBackward:
            next = i - 1;
            if (next < 0) {
                next = 0;
                pattern_ = kZigZagForward;
            }
            break;
        case kCyclicForward:
            next = i + 1 >= n ? 0 : i + 1;
            break;
        case kCyclicBackward:
            next = i - 1 < 0 ? n - 1 : i - 1;
            break;
        // A pattern number outside the enumeration leaves no current code until GetCurrentIndex
        // picks the first again.
        default:
            next = -1;
        }
    }
    current_ = next;
    return next;
}

int CGroupCodeGroup::AddItem(const CString& code, int lineToggle, CGroupCodeItem** added, CString* error) {
    if (error) error->Empty();
    auto item = std::make_unique<CGroupCodeItem>();
    if (!item->SetCode(code, lineToggle, error)) return 0;
    // The pointer survives later additions, since a growing vector moves the owning pointers and
    // not the items.
    if (added) *added = item.get();
    items_.push_back(std::move(item));
    current_ = 0;
    return 1;
}

// Current 2 with index 0 removed from three becomes 1, the same element. Current 2 with index 2
// removed also becomes 1, now the last. Removing the sole element gives -1.
int CurrentAfterRemoval(int current, int removed, int countAfter) {
    if (removed < current) --current;
    if (current >= countAfter) --current;
    return current;
}

int CGroupCodeGroup::RemoveAt(int index) {
    if (!GetAt(index)) return 0;
    items_.erase(items_.begin() + index);
    current_ = CurrentAfterRemoval(current_, index, GetCount());
    return 1;
}

void CGroupCodeGroup::RemoveAll() {
    items_.clear();
    current_ = -1;
}

void CGroupCodeGroup::swapWithCurrent(int other) {
    // Moving up from the first or down from the last code finds no partner and does nothing.
    if (!GetAt(current_) || !GetAt(other)) return;
    std::swap(items_[size_t(current_)], items_[size_t(other)]);
    current_ = other;
}

void CGroupCodeGroup::MoveCurrentUp() {
    swapWithCurrent(current_ - 1);
}

void CGroupCodeGroup::MoveCurrentDown() {
    swapWithCurrent(current_ + 1);
}
