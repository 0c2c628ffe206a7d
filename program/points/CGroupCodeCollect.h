#pragma once
// The ordered code groups with the current one; names are unique without regard to letter case.
#include "program/points/CGroupCodeGroup.h"

#include <memory>
#include <vector>

class CGroupCodeCollect {
public:
    enum Text : UINT { kNameExists = 16416 };

    CGroupCodeCollect() = default;
    CGroupCodeCollect(const CGroupCodeCollect& other);
    CGroupCodeCollect& operator=(const CGroupCodeCollect& other);
    virtual ~CGroupCodeCollect() = default;

    int GetCount() const { return int(groups_.size()); }
    CGroupCodeGroup* GetAt(int index) const;
    int GetCurrentIndex() const { return current_; }
    void SetCurrentIndex(int index);
    CGroupCodeGroup* GetCurrentGroup() const { return GetAt(current_); }
    CGroupCodeGroup* FindGroup(const CString& name, int* index = nullptr) const;
    // Appends a new group (a copy of the template under the new name, or empty) and makes it current.
    int AddGroup(const CString& name, CGroupCodeGroup** added = nullptr,
                 const CGroupCodeGroup* templateGroup = nullptr, CString* error = nullptr);
    int RemoveAt(int index);
    int RemoveByName(const CString& name);
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CGroupCodeGroup>> groups_;
    int current_ = -1;
};
