#pragma once
// DWG and DGN drawings to DXF, and DXF exports to DWG, through the outside converter DwgConvert
// that sits beside the program (see converter/DwgConvert.h for its side of the protocol). The
// shared memory block "PLDCFMO" is created fresh for each run, readable only by this user; the
// converter is started with an argument vector (never a shell), its progress is followed with
// messages pumped on every poll, and it is stopped when the user cancels. Paths keep their case;
// only the DXF file name that is made is lower case.
#include "platform/framework/CString.h"

#include <filesystem>

class CProgressWnd;

class CDwgConverter {
public:
    static constexpr int kCancelled = 1;

    CDwgConverter() = default;
    virtual ~CDwgConverter() = default;

    // 1 with the DXF path in output when the drawing was converted; 0 with the error text set
    // (empty when the user cancelled).
    int ConvertToDxf(const CString& input, CString& output, CString* error);
    // 1 when the DWG file was written (".dwg" added to a path without it).
    int ConvertDxfToDwg(const CString& dxf, CString dwg, CString* error);
    // The name of the DXF file for the input: in the folder (or beside the input when it is
    // empty), "-01", "-02" ... added while the name is taken. 0 for an input that is not a drawing.
    static int MakeDxfFileName(const CString& input, const CString& folder, CString& output);
    int Convert(const CString& input, const CString& output, CString* error);
    static void GetErrorText(int status, CString& error);

    static int FileExists(const CString& path);
    static int HasExtension(const CString& path, const CString& extension);
    static const char* GetSharedMemoryName() { return "/PLDCFMO"; }
    static int GetSharedMemorySize() { return 518; }

    // The converter program; by default DwgConvert in this program's folder.
    static void SetConverterProgram(std::filesystem::path program);
    static std::filesystem::path GetConverterProgram();

protected:
    // Steps and pumps the progress window; false once the user cancelled.
    virtual bool PumpProgress(CProgressWnd& progress, bool stepped);
};
