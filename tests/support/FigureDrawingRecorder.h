/*
 * Turns drawing calls into text lines in log_, while a small amount of state lets the caller's
 * questions about keys be answered consistently. Calls that create something take the next number
 * from nextKey_, put it at the end of their line and return it. RegisterCodeSegment and
 * DeleteByKey feed the lists that FindCodeSegment, HasStyle and IsValidKey consult; those queries,
 * the registration and SetUserData add no line.
 */
#pragma once
// A figure drawing that keeps a record of every call, one line each, and hands out keys of its
// own, so that a test reads what the figures and the feature-code library drew.
#include "program/points/CFigures.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <map>
#include <vector>

class FigureDrawingRecorder : public CFigureDrawingServices {
public:
    const std::vector<CString>& Log() const { return log_; }
    // Empties the text only: keys go on counting and the registered and deleted ones stay known,
    // so a test can drop the set-up lines and check what follows.
    void ClearLog() { log_.clear(); }

    bool HasView() override { return true; }
    void OpenByKey(long key) override { record(keyText(L"open", key)); }
    long OpenSubSegment() override {
        const long key = nextKey_++;
        record(keyText(L"open-sub", key));
        return key;
    }
    void OpenActiveFigureLayer() override { record(L"open activefig"); }
    void Close() override { record(L"close"); }
    // True only for keys passed to RegisterCodeSegment; a key fresh from CreateCodeStyle does not
    // count until it is registered.
    bool HasStyle(long key) override {
        return std::find(styled_.begin(), styled_.end(), key) != styled_.end();
    }
    void SetStyle(long styleKey) override { record(keyText(L"style", styleKey)); }
    void SetUserData(const void*) override {}
    void SetCallback(const CString& option) override { record(L"callback " + option); }
    void SetGeometryColor(int index) override { record(keyText(L"colour", index)); }
    void SetActiveFigureAttributes() override { record(L"attributes ---- 2.0 2.0 lines=on,markers=on"); }
    void FlushContents() override { record(L"flush"); }
    void DeleteByKey(long key) override {
        record(keyText(L"delete", key));
        deleted_.push_back(key);
    }
    // Any non-zero key not yet deleted is valid, even one never handed out here, so tests may use
    // keys of their own.
    bool IsValidKey(long key) override {
        return key != 0 && std::find(deleted_.begin(), deleted_.end(), key) == deleted_.end();
    }

    // 0 means the code is unknown, which fits IsValidKey refusing 0. Deleting a segment does not
    // remove its entry, so a found key may no longer be valid.
    long FindCodeSegment(const CString& code) override {
        const auto found = codeSegments_.find(code);
        return found == codeSegments_.end() ? 0 : found->second;
    }
    void RegisterCodeSegment(const CString& code, long key) override {
        // Registering a code again replaces its key, but the earlier key stays in styled_.
        codeSegments_[code] = key;
        styled_.push_back(key);
    }

    long InsertLine(const Pnt& from, const Pnt& to) override {
        const long key = nextKey_++;
        CString text;
        text.Format(L"line %s %s %ld", from.idTxt.GetString(), to.idTxt.GetString(), key);
        record(text);
        return key;
    }
    // Needs two vertices after start, the centre and then the end; neither link is checked for
    // null. The centre's node type picks the long or the short arc for GetArcTurn.
    long InsertFigureArc(const SegmentPnt* start, int* turn) override {
        const SegmentPnt* centre = start->next;
        const SegmentPnt* end = centre->next;
        const int sense = CFigures::GetArcTurn(start->pnt, centre->pnt, end->pnt,
                                               centre->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0);
        return insertThree(L"arc", start, sense, turn);
    }
    long InsertFigureCurve(const SegmentPnt* start, int* turn) override {
        const SegmentPnt* middle = start->next;
        const int sense = CFigures::GetCurveTurn(start->pnt, middle->pnt, middle->next->pnt);
        return insertThree(L"curve", start, sense, turn);
    }
    long InsertFigureSpline(const SegmentPnt* start) override {
        const long key = nextKey_++;
        CString text = L"spline " + start->pnt.idTxt;
        // The id is added before the type is tested, so the first vertex that is not smooth closes
        // the spline and is still listed. From A with B and C smooth, D not and E after it, the
        // line reads "spline A B C D 1000" if 1000 is the next key.
        for (const SegmentPnt* v = start->next; v; v = v->next) {
            text += L" " + v->pnt.idTxt;
            if (v->nodeType != SegmentPnt::kSmooth) break;
        }
        text.AppendFormat(L" %ld", key);
        record(text);
        return key;
    }
    // The line gives kind before bitmap, the reverse of the parameters: bitmap 7 and kind 2 at P1
    // give "marker P1 2 7". Markers get no key.
    void InsertMarker(const Pnt& at, int bitmap, int kind) override {
        CString text;
        text.Format(L"marker %s %d %d", at.idTxt.GetString(), kind, bitmap);
        record(text);
    }
    void ClearMarkers(int kind) override { record(keyText(L"clear-markers", kind)); }
    void UpdateDisplay() override { record(L"update"); }

    long CreateCodeStyle(int styleNumber, FeatureControl& d, int defaultColor) override {
        const long key = nextKey_++;
        CString text;
        // A negative number stands for no style record: the line carries defaultColor and d is not
        // read. Otherwise the symbol and colours come from d and defaultColor is unused.
        if (styleNumber < 0)
            text.Format(L"style-segment ?style library/featurecodes/nocode + %d %ld", defaultColor, key);
        else
            text.Format(L"style-segment csvrec%d %s %d %d %ld", styleNumber,
                        feature::symbolGlyph(feature::symbolIndex(d)), int(feature::symbolColor(d)),
                        int(feature::lineColor(d)), key);
        record(text);
        return key;
    }

private:
    // Also used for numbers that are not keys, such as colour indexes and marker kinds.
    static CString keyText(const wchar_t* what, long key) {
        CString text;
        text.Format(L"%s %ld", what, key);
        return text;
    }
    // An arc's line: its three vertices, its sense and its key.
    long insertThree(const wchar_t* what, const SegmentPnt* start, int sense, int* turn) {
        // A caller that does not want the sense may pass null. Only 1 is written as ccw; any other
        // value reads cw.
        if (turn) *turn = sense;
        const long key = nextKey_++;
        const SegmentPnt* middle = start->next;
        CString text;
        text.Format(L"%s %s %s %s %s %ld", what, start->pnt.idTxt.GetString(), middle->pnt.idTxt.GetString(),
                    middle->next->pnt.idTxt.GetString(), sense == 1 ? L"ccw" : L"cw", key);
        record(text);
        return key;
    }
    void record(const CString& line) { log_.push_back(line); }

    // One counter for segments, figures and styles, so the numbers in the log depend on call
    // order: a first OpenSubSegment gets 1000 and an InsertLine after it 1001.
    long nextKey_ = 1000;
    std::vector<CString> log_;
    std::map<CString, long> codeSegments_;
    std::vector<long> styled_;
    std::vector<long> deleted_;
};
