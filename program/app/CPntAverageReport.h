#pragma once
// The point averaging report: for every averaged point of the project, its coordinates with
// their spread and every observation with its differences from the point, the observations that
// take part first and the others under "Unused Observations"; written as an HTML page by the
// report base.
#include "program/exchange/common/CExportReportBase.h"

#include <unordered_map>

class CCoordAverager;
class Pnt;

class CPntAverageReport : public CExportReportBase {
public:
    static constexpr UINT kTextTitle = 16519;

    CPntAverageReport() = default;
    ~CPntAverageReport() override = default;

    int BuildLines() override;

    // A number with the project's length decimals, one leading blank when it is above zero.
    static CString FormatSigned(double value, int decimals);

private:
    // The library's text, looked up once per report: thousands of lines repeat a few labels.
    const CString& text(UINT id);
    void writeHeader();
    // The averager's project point as a Pnt.
    void writePointBlock(const CCoordAverager& averager, const Pnt& point);
    void writeObservations(const CCoordAverager& averager, const Pnt& point);

    std::unordered_map<UINT, CString> texts_;
};
