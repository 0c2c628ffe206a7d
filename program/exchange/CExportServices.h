#pragma once
// What the exports and reports need of the open project and the application: its point store,
// its raw data file object, its job name, the file encoding setting and the project's coordinate
// system and vertical model. The application installs its own; until then (and in tests) the
// defaults answer with no raw file, an empty job name, 8-bit output and the conversion engine's
// project system.
#include "platform/framework/CString.h"

#include <functional>

class CgPoint;
class CTDSRaw;

// The project's point store as an export reads it.
class CExportPoints {
public:
    virtual ~CExportPoints() = default;
    // The stored point of that id; null when none.
    virtual CgPoint* FindPoint(const CString& id) const = 0;
    // Every point of the point table in table order.
    virtual void ForEachPoint(const std::function<void(CgPoint&)>& visit) const = 0;
    // How many points ForEachPoint visits; a store that knows it answers without the walk.
    virtual int Count() const {
        int count = 0;
        ForEachPoint([&count](CgPoint&) { ++count; });
        return count;
    }
};

class CExportServices {
public:
    virtual ~CExportServices() = default;
    static CExportServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CExportServices* services);

    // The application setting "EncodingType": 0 8-bit output, 1 the program's text encoding.
    virtual int GetEncodingType() { return encodingType_; }
    virtual void SetEncodingType(int value) { encodingType_ = value; }
    // The program's text encoding (2 UTF-8, 3 UTF-16LE).
    virtual int GetTextEncoding() { return 2; }
    // The open project's file name, the job name of the GNSS baseline rows.
    virtual CString GetJobName() { return CString(); }
    // The open job's raw data file object; null without one.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The key name of the project's horizontal system.
    virtual CString GetProjectCoordSys();
    // The display text of the project's vertical model, without a number prefix.
    virtual CString GetVerticalModelText();

private:
    int encodingType_ = 0;
};
