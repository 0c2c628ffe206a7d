#pragma once
// The field book file ".fbk": a job header with the length unit and scale factor, a side-shot
// line per point with plan coordinates in point table order, and a block of vertex lines per
// figure with the markers of three-point curves (C3) and smooth curves (MCS, MCE). 8-bit text.
#include "platform/framework/CString.h"
#include "platform/system/SystemTime.h"

#include <memory>
#include <string>

class CExportPoints;
class CFiguresBase;
class CTextFile;
class FigInfo;
class SegmentPnt;

class CExportFbk {
public:
    CExportFbk();
    ~CExportFbk();

    // 1 when written, 0 when the file cannot be created. The job line carries the job name and
    // the date and time of now (local time when null). The unit and scale lines come from the
    // project's survey settings. figures may be null (no linework).
    int Export(const CString& path, const CString& jobName, const CExportPoints* points,
               const CFiguresBase* figures, const SYSTEMTIME* now = nullptr);

private:
    void writeHeader(const CString& jobName, const SYSTEMTIME* now);
    void writePoints(const CExportPoints& points);
    void writeFigure(const FigInfo& figure);
    void writeFigureLine(const wchar_t* keyword, const FigInfo& figure);
    void writeVertex(const SegmentPnt& vertex);
    void write(const CString& line);
    void flushWhenFull();
    void flush();

    static constexpr size_t kBlockChars = 1 << 16;
    std::wstring pending_;
    std::unique_ptr<CTextFile> file_;
};
