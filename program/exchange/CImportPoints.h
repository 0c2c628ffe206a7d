#pragma once
// The project's point store as an import fills it. The application gives its own over the open
// project; tests use their own.
#include "platform/framework/CString.h"

class Pnt;

class CImportPoints {
public:
    virtual ~CImportPoints() = default;
    // 1 when stored. Without overwrite an existing id is refused (0); a stored point is not added
    // to the point surface and has the null role and DTM attribute.
    virtual int StorePoint(Pnt& pnt, int overwrite) = 0;
    // The first id from start on that no point uses; empty when none is found.
    virtual CString GetNextFreeId(const CString& start) const = 0;
};
