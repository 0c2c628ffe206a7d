#include "program/points/CFigureDrawing.h"

#include "program/points/CFigures.h"
#include "program/points/FeatureSettings.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>

namespace {

CFigureDrawing recorder(false);
CFigureDrawing* installed = &recorder;

CString keyText(const wchar_t* what, long key) {
    CString text;
    text.Format(L"%s %ld", what, key);
    return text;
}

const wchar_t* senseName(int turn) {
    return turn == 1 ? L"ccw" : L"cw";
}

} // namespace

CFigureDrawing* CFigureDrawing::Current() {
    return installed;
}

void CFigureDrawing::Install(CFigureDrawing* drawing) {
    installed = drawing;
}

CFigureDrawing& CFigureDrawing::Recorder() {
    return recorder;
}

void CFigureDrawing::OpenByKey(long key) {
    record(keyText(L"open", key));
}

long CFigureDrawing::OpenSubSegment() {
    const long key = nextKey_++;
    record(keyText(L"open-sub", key));
    return key;
}

void CFigureDrawing::OpenActiveFigureLayer() {
    record(L"open activefig");
}

void CFigureDrawing::Close() {
    record(L"close");
}

bool CFigureDrawing::HasStyle(long key) {
    return std::find(styled_.begin(), styled_.end(), key) != styled_.end();
}

void CFigureDrawing::SetStyle(long styleKey) {
    record(keyText(L"style", styleKey));
}

void CFigureDrawing::SetUserData(const void*) {}

void CFigureDrawing::SetCallback(const CString& option) {
    record(L"callback " + option);
}

void CFigureDrawing::SetGeometryColor(int index) {
    record(keyText(L"colour", index));
}

void CFigureDrawing::SetActiveFigureAttributes() {
    record(L"attributes ---- 2.0 2.0 lines=on,markers=on");
}

void CFigureDrawing::FlushContents() {
    record(L"flush");
}

void CFigureDrawing::DeleteByKey(long key) {
    record(keyText(L"delete", key));
    if (keepRecord_) deleted_.push_back(key);
}

bool CFigureDrawing::IsValidKey(long key) {
    return key != 0 && std::find(deleted_.begin(), deleted_.end(), key) == deleted_.end();
}

long CFigureDrawing::FindCodeSegment(const CString& code) {
    const auto found = codeSegments_.find(code);
    return found == codeSegments_.end() ? 0 : found->second;
}

void CFigureDrawing::RegisterCodeSegment(const CString& code, long key) {
    codeSegments_[code] = key;
    styled_.push_back(key);
}

long CFigureDrawing::InsertLine(const Pnt& from, const Pnt& to) {
    const long key = nextKey_++;
    CString text;
    text.Format(L"line %s %s %ld", from.idTxt.GetString(), to.idTxt.GetString(), key);
    record(text);
    return key;
}

long CFigureDrawing::InsertFigureArc(const SegmentPnt* start, int* turn) {
    const SegmentPnt* centre = start->next;
    const SegmentPnt* end = centre->next;
    const int sense = CFigures::GetArcTurn(start->pnt, centre->pnt, end->pnt,
                                           centre->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0);
    if (turn) *turn = sense;
    const long key = nextKey_++;
    CString text;
    text.Format(L"arc %s %s %s %s %ld", start->pnt.idTxt.GetString(), centre->pnt.idTxt.GetString(),
                end->pnt.idTxt.GetString(), senseName(sense), key);
    record(text);
    return key;
}

long CFigureDrawing::InsertFigureCurve(const SegmentPnt* start, int* turn) {
    const SegmentPnt* middle = start->next;
    const SegmentPnt* end = middle->next;
    const int sense = CFigures::GetCurveTurn(start->pnt, middle->pnt, end->pnt);
    if (turn) *turn = sense;
    const long key = nextKey_++;
    CString text;
    text.Format(L"curve %s %s %s %s %ld", start->pnt.idTxt.GetString(), middle->pnt.idTxt.GetString(),
                end->pnt.idTxt.GetString(), senseName(sense), key);
    record(text);
    return key;
}

long CFigureDrawing::InsertFigureSpline(const SegmentPnt* start) {
    const long key = nextKey_++;
    CString text = L"spline " + start->pnt.idTxt;
    for (const SegmentPnt* v = start->next; v; v = v->next) {
        text += L" " + v->pnt.idTxt;
        if (v->nodeType != SegmentPnt::kSmooth) break;
    }
    text.AppendFormat(L" %ld", key);
    record(text);
    return key;
}

void CFigureDrawing::InsertMarker(const Pnt& at, int bitmap, int kind) {
    CString text;
    text.Format(L"marker %s %d %d", at.idTxt.GetString(), kind, bitmap);
    record(text);
}

void CFigureDrawing::ClearMarkers(int kind) {
    record(keyText(L"clear-markers", kind));
}

void CFigureDrawing::UpdateDisplay() {
    record(L"update");
}

long CFigureDrawing::CreateCodeStyle(int styleNumber, FeatureControl& d, int defaultColor) {
    const long key = nextKey_++;
    CString text;
    if (styleNumber < 0)
        text.Format(L"style-segment ?style library/featurecodes/nocode + %d %ld", defaultColor, key);
    else
        text.Format(L"style-segment csvrec%d %s %d %d %ld", styleNumber,
                    feature::symbolGlyph(feature::symbolIndex(d)), int(feature::symbolColor(d)),
                    int(feature::lineColor(d)), key);
    record(text);
    return key;
}
