#pragma once
// What the surface screens need of the application: its current surface (the one stakeout takes
// elevations from, by its library name), the two surface settings of the program INI file, and the
// COGO history. The defaults keep the values here, for a run without the application (tests).
#include "platform/framework/CString.h"

class CSurfaceMgrServices {
public:
    virtual ~CSurfaceMgrServices() = default;
    static CSurfaceMgrServices& Current();
    // Null puts the defaults back; the caller keeps ownership.
    static void Install(CSurfaceMgrServices* services);

    // The current surface's library name, empty for none.
    virtual CString GetCurrentSurface() { return current_; }
    virtual void SetCurrentSurface(const CString& name) { current_ = name; }
    // Shaded faces in the library's colours (1) and LandXML faces kept (1); Set writes the program
    // INI file and answers 1 when written.
    virtual int GetSurfaceColours() { return colours_; }
    virtual int GetPreserveTin() { return preserve_; }
    virtual int SetSurfaceSettings(int colours, int preserve) {
        colours_ = colours;
        preserve_ = preserve;
        return 1;
    }
    virtual void AppendCogoHistory(const CString& text) { history_ += text; }
    const CString& History() const { return history_; }

private:
    CString current_;
    CString history_;
    int colours_ = 1;
    int preserve_ = 1;
};
