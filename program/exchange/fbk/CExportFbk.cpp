/*
 * Builds a field book text in memory and writes it to the file in large blocks. Export drives the
 * run: the header goes first, then the points, then the figures, and a last flush before the
 * close. All these steps gather their text in pending_, which write and writePoints append to and
 * flush empties. Figures name their vertices by point id without coordinates, and the point lines
 * stand before them in the file. The writing methods expect Export to have opened file_.
 */
#include "program/exchange/fbk/CExportFbk.h"

#include "platform/system/DateTimeFormat.h"
#include "program/exchange/CExportServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/DelimitedField.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

bool isSmooth(const SegmentPnt* vertex) {
    return vertex && vertex->nodeType == SegmentPnt::kSmooth;
}

bool isSubject(const SegmentPnt& vertex) {
    return vertex.nodeType == SegmentPnt::kStraight || vertex.nodeType == SegmentPnt::kSmooth;
}

// An unknown unit code gives an empty string, so writeHeader then adds no UNIT line at all.
CString unitLine(int oldUnits) {
    switch (oldUnits) {
    case 0:
        return L"UNIT FOOT DMS\n";
    case 1:
        return L"UNIT USFOOT DMS\n";
    case 2:
        return L"UNIT METER DMS\n";
    default:
        return CString();
    }
}

} // namespace

CExportFbk::CExportFbk() = default;
CExportFbk::~CExportFbk() = default;

int CExportFbk::Export(const CString& path, const CString& jobName, const CExportPoints* points,
                       const CFiguresBase* figures, const SYSTEMTIME* now) {
    file_ = CTextFile::Open(path.GetString(), L"w+c");
    if (!file_) return 0;
    writeHeader(jobName, now);
    if (points) writePoints(*points);
    for (const FigInfo* figure = figures ? figures->GetFirstFigure() : nullptr; figure; figure = figure->next)
        writeFigure(*figure);
    // The text below the block size is still in pending_ here, and closing first would lose it. A
    // failed close also makes the result 0.
    flush();
    const bool closed = file_->Close();
    file_.reset();
    return closed ? 1 : 0;
}

void CExportFbk::writeHeader(const CString& jobName, const SYSTEMTIME* now) {
    wchar_t date[32] = L"";
    wchar_t time[32] = L"";
    // The separators are quoted in the format pictures, which makes them literal text whatever the
    // user's locale.
    GetDateFormat(LOCALE_USER_DEFAULT, 0, now, L"MM'-'dd'-'yyyy", date, 32);
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, now, L"HH':'mm':'ss", time, 32);
    std::wstring line = L"JOB ";
    AppendDelimitedField(line, jobName.view(), L' ');
    write(CString(std::move(line)) + FormatText(L" ! DT%s TM%s\n", date, time));
    const CSurveyUtility& utility = CTDSRaw::utility();
    write(unitLine(utility.GetOldUnits(0)));
    write(FormatText(L"SCALE FACTOR %.6lf\n", utility.GetScale(0)));
    write(L"EDM OFFSET 0.0000\nHORIZ ANGLE RIGHT\nVERT ANGLE ZENITH\n");
}

// Each line goes straight into the block: NE SS id north east elevation "code note".
void CExportFbk::writePoints(const CExportPoints& points) {
    Pnt pnt;
    points.ForEachPoint([&](CgPoint& point) {
        point.getPnt(&pnt);
        // A point without a plan position gives no line.
        if (!defined(pnt.north) || !defined(pnt.east)) return;
        pending_ += L"NE SS ";
        AppendDelimitedField(pending_, point.getName().view(), L' ');
        for (const double value : {pnt.north, pnt.east, pnt.elev}) {
            pending_ += L' ';
            CSurveyUtility::AppendDouble(pending_, value, 6);
        }
        pending_ += L' ';
        // With desc "EP" and note "wet" the field holds EP wet; without a note it is desc alone.
        // The joined temporary lives until the call ends, so the view into it stays valid.
        AppendQuotedField(pending_,
                          pnt.note.IsEmpty() ? pnt.desc.view() : (pnt.desc + L" " + pnt.note).view());
        pending_ += L'\n';
        flushWhenFull();
    });
}

// Only straight and smooth vertices start an action; an arc's middle vertex is written by the
// action of the vertex before it, and the arc's end vertex starts the next segment.
void CExportFbk::writeFigure(const FigInfo& figure) {
    if (!figure.firstNode) return;
    writeFigureLine(L"BEG", figure);
    bool curveOpen = false;
    for (const SegmentPnt* n = figure.firstNode; n; n = n->next) {
        if (!isSubject(*n)) continue;
        const SegmentPnt* s = n->next;
        // The last vertex starts no segment. A straight or arc segment has already written it as
        // its end; an open smooth curve has not.
        if (!s) {
            if (curveOpen) writeVertex(*n);
            break;
        }
        // A smooth run ends at the first vertex that is not smooth. Straight A, smooth B and C,
        // straight D come out as MCS, A, B, C, D, MCE: A and B from the kSmooth case below, C and
        // D from here.
        if (isSmooth(n) && !isSmooth(s)) {
            writeVertex(*n);
            writeVertex(*s);
            write(L"MCE\n");
            curveOpen = false;
        }
        const SegmentPnt* t = s->next;
        switch (s->nodeType) {
        case SegmentPnt::kSmooth:
            if (!isSmooth(n)) {
                write(L"MCS\n");
                curveOpen = true;
            }
            writeVertex(*n);
            break;
        case SegmentPnt::kStraight:
            // The closing step above has already written both vertices.
            if (isSmooth(n)) break;
            writeVertex(*n);
            writeVertex(*s);
            break;
        case SegmentPnt::kPointOnArc:
            // C3 announces three points, so it is left out when the arc has no end vertex.
            if (t) write(L"C3\n");
            [[fallthrough]];
        case SegmentPnt::kArcCentreShort:
        case SegmentPnt::kArcCentreLong:
            writeVertex(*n);
            writeVertex(*s);
            if (t) writeVertex(*t);
            break;
        default:
            break;
        }
    }
    // A curve still running at the last vertex has not met the closing step in the loop, so it is
    // closed here.
    if (curveOpen) write(L"MCE\n");
    writeFigureLine(L"END", figure);
}

void CExportFbk::writeFigureLine(const wchar_t* keyword, const FigInfo& figure) {
    // Code "EP" with group number 3 gives EP3; with group 0 the code stands alone, and a figure
    // without a feature keeps just the number.
    CString name = figure.feature ? figure.feature->code : CString();
    if (figure.grpNum != 0) name += FormatText(L"%d", int(figure.grpNum));
    std::wstring line = std::wstring(keyword) + L' ';
    AppendDelimitedField(line, name.view(), L' ');
    write(CString(std::move(line)) + L"\n");
}

void CExportFbk::writeVertex(const SegmentPnt& vertex) {
    std::wstring line = L"PT ";
    AppendDelimitedField(line, vertex.pnt.GetIdTxt().view(), L' ');
    write(CString(std::move(line)) + L"\n");
}

// Lines are gathered and written in blocks.
void CExportFbk::write(const CString& line) {
    pending_ += line.str();
    flushWhenFull();
}

void CExportFbk::flushWhenFull() {
    if (pending_.size() >= kBlockChars) flush();
}

void CExportFbk::flush() {
    if (!pending_.empty()) file_->Write(CString(std::move(pending_)));
    // A moved-from string has an unspecified value, so the clear makes pending_ empty for the next
    // block.
    pending_.clear();
}
