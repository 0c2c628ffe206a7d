#pragma once
// The binary CR5 coordinate file of the project's numbered points: a 38-byte header with the job
// name, the number of the point table's last record and the form mark, then 45-byte records of
// number, northing, easting, elevation (doubles in the project's length unit, undefined as
// -99999999.0) and description, little-endian. The full form has a record for every number from
// 1 up to the highest reached in table order, fillers where no point is; the compact form one
// record per point whose id is a plain decimal integer.
#include "platform/framework/CString.h"

class CExportPoints;

class CExportCR5 {
public:
    // The full form refuses a highest number above this, which would mean gigabytes of fillers.
    static constexpr long kMaxFullRecords = 1000000;

    virtual ~CExportCR5() = default;

    // 1 when the file was written (an existing one is replaced: the file browser asked), else 0
    // with the reason in error when one is given. jobName is the project's file name.
    int ExportFull(const CExportPoints* points, const CString& path, const CString& jobName,
                   CString* error) const;
    int ExportCompact(const CExportPoints* points, const CString& path, const CString& jobName,
                      CString* error) const;
    // The id as a point number when it is a plain decimal integer printed back the same, else -1.
    static long GetPointNumber(const CString& id);

private:
    int exportForm(const CExportPoints* points, const CString& path, const CString& jobName, bool full,
                   CString* error) const;
};
