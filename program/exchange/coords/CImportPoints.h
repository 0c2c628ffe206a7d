#pragma once
// The project's point store as an import fills it. The application gives its own over the open
// project; tests use their own.
#include "platform/framework/CString.h"

class CgPoint;
class Pnt;

class CImportPoints {
public:
    virtual ~CImportPoints() = default;
    // 1 when stored with the role and DTM attribute codes. Without overwrite an existing id is
    // refused (0); a stored point is not added to the point surface.
    virtual int StorePoint(Pnt& pnt, int overwrite, int role, int dtm) = 0;
    // The stored point of that id; null when none.
    virtual CgPoint* GetPoint(const CString& id) const = 0;
    // The first id from start on that no point uses; empty when none is found.
    virtual CString GetNextFreeId(const CString& start) const = 0;
};
