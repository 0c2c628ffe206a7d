#pragma once
// The point averaging report: for every averaged point of the project, its coordinates with
// their spread and every observation with its differences from the point, the observations that
// take part first and the others under "Unused Observations"; written as an HTML page by the
// report base.
#include "program/exchange/common/CExportReportBase.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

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
    // A text of the library in the page's encoding, and its length in characters for columns.
    struct Label {
        std::string utf8;
        unsigned chars = 0;
    };
    // An observation's texts in the page's encoding; the differences without their labels, which
    // are the same on every line.
    struct ObservationTexts {
        std::string stamp;
        std::string differences[3];
        // Where the line goes: the used observations by source, then the unused ones; -1 for one
        // that is not written.
        int group = -1;
    };

    // The library's text, looked up once per report: thousands of lines repeat a few labels.
    const Label& label(UINT id);
    void writeHeader();
    // The averager's project point as a Pnt.
    void writePointBlock(const CCoordAverager& averager, const Pnt& point);
    void writeObservations(const CCoordAverager& averager, const Pnt& point);
    void writeObservationLines(int group, unsigned digits);
    void writePrecisionLines(const CCoordAverager& averager, int group, unsigned digits);
    // The number with the decimals as out's whole content; in a sign column one leading blank
    // when it is above zero, as FormatSigned gives it.
    void setNumber(std::string& out, double value, int decimals, bool signColumn = false);

    std::unordered_map<UINT, Label> labels_;
    // "-- " and the library's observation mark, which starts every observation line.
    std::string mark_;
    // Kept from point to point, so that their room is made once a report.
    std::wstring number_;
    std::vector<ObservationTexts> observations_;
    std::vector<std::array<std::string, 4>> precisions_;
    // The widest stamp and the widest differences with their labels, in characters.
    unsigned widths_[4] = {0, 0, 0, 0};
};
