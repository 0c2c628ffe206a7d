#pragma once
// An ordered list of codes with a current code and the pattern that picks the next one after each
// stored point; the same code text may appear more than once, each with its own figure.
#include "platform/framework/CString.h"
#include "program/points/CGroupCodeItem.h"

#include <memory>
#include <vector>

class CGroupCodeGroup {
public:
    enum Pattern {
        kHold = 0,
        kZigZagForward = 1,
        kZigZagBackward = 2,
        kCyclicForward = 3,
        kCyclicBackward = 4
    };
    enum Text : UINT { kNameEmpty = 16415, kNameTooLong = 16417, kNameBadCharacter = 16418 };

    CGroupCodeGroup() = default;
    CGroupCodeGroup(const CGroupCodeGroup& other);
    CGroupCodeGroup& operator=(const CGroupCodeGroup& other);
    virtual ~CGroupCodeGroup() = default;

    const CString& GetName() const { return name_; }
    // Checks the name and stores it trimmed.
    int SetName(const CString& name, CString* error = nullptr);
    // Takes the name trimmed without a check (a copied template under a checked new name).
    void Rename(const CString& name);
    int GetPattern() const { return pattern_; }
    void SetPattern(int pattern) { pattern_ = pattern; }
    int GetShowPanel() const { return showPanel_; }
    void SetShowPanel(int show) {
        if (show == 0 || show == 1) showPanel_ = show;
    }

    int GetCount() const { return int(items_.size()); }
    CGroupCodeItem* GetAt(int index) const;
    // A group with codes and no current code starts at its first.
    int GetCurrentIndex();
    void SetCurrentIndex(int index);
    CGroupCodeItem* GetCurrentItem();
    // Moves the current code by the pattern (zig-zag turns at the ends); the new index, -1 for none.
    int Step();
    // Appends the code and makes the first code current.
    int AddItem(const CString& code, int lineToggle, CGroupCodeItem** added = nullptr,
                CString* error = nullptr);
    int RemoveAt(int index);
    void RemoveAll();
    void MoveCurrentUp();
    void MoveCurrentDown();

private:
    void swapWithCurrent(int other);

    CString name_;
    std::vector<std::unique_ptr<CGroupCodeItem>> items_;
    int current_ = -1;
    int pattern_ = kZigZagForward;
    int showPanel_ = 0;
};

// What removing at an index does to a current index: the same element stays current, or the next
// (the one before when the last was removed).
int CurrentAfterRemoval(int current, int removed, int countAfter);
