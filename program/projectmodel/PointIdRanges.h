#pragma once
// The used and the free whole-number point ids of a project as range lists for the point
// summary: "  1-10,\r\n  15-20" used and "  11-14,\r\n  21-" free.
#include "platform/framework/CString.h"

#include <vector>

class PointIdRanges {
public:
    // Ids that are not the decimal text of a whole number are passed over.
    void Add(const CString& id);
    CString GetUsed() const;
    CString GetFree() const;

private:
    const std::vector<long>& sorted() const;

    mutable std::vector<long> ids_;
    mutable bool sorted_ = true;
};
