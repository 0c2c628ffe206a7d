#include "program/map/NDCFigureDrawing.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/SegmentPnt.h"

#include <string>

namespace {
constexpr float kLargestSymbolSize = 9.99f;
} // namespace

NDCFigureDrawing::NDCFigureDrawing(NDCModel& model, std::function<NDCView*()> view)
    : model_(model), view_(std::move(view)) {}

NDCView* NDCFigureDrawing::view() const {
    return view_ ? view_() : nullptr;
}

bool NDCFigureDrawing::HasView() {
    return view() != nullptr;
}

void NDCFigureDrawing::OpenByKey(long key) {
    plg::OpenSegmentByKey(key);
}

long NDCFigureDrawing::OpenSubSegment() {
    return plg::OpenSegment("");
}

void NDCFigureDrawing::OpenActiveFigureLayer() {
    // The layer lives in the view's scene; the figures draw it only while the view exists.
    plg::OpenSegmentByKey(model_.GetSceneKey());
    const plg::Key layer = plg::OpenSegment("workarea/activefig");
    plg::CloseSegment();
    plg::CloseSegment();
    // Left open for the caller's Close.
    plg::OpenSegmentByKey(layer);
}

void NDCFigureDrawing::Close() {
    plg::CloseSegment();
}

bool NDCFigureDrawing::HasStyle(long key) {
    return IsValidKey(key) && plg::ShowExistence(key, "style");
}

void NDCFigureDrawing::SetStyle(long styleKey) {
    if (IsValidKey(styleKey)) plg::StyleSegment(plg::ShowSegmentPath(styleKey));
}

void NDCFigureDrawing::SetUserData(const void* data) {
    // The graphics system keeps the pointer only to hand it back to a pick.
    plg::SetUserIndex(0, const_cast<void*>(data));
}

void NDCFigureDrawing::SetCallback(const CString& option) {
    plg::SetCallback(option.utf8());
}

void NDCFigureDrawing::SetGeometryColor(int index) {
    plg::SetColorByIndex("geometry", index);
}

void NDCFigureDrawing::SetActiveFigureAttributes() {
    plg::SetLinePattern("----");
    plg::SetLineWeight(float(NDCModel::ScaleToScreen(2)));
    plg::SetMarkerSize(float(NDCModel::ScaleToScreen(2)));
    plg::SetVisibility("lines=on,markers=on");
}

void NDCFigureDrawing::FlushContents() {
    plg::FlushContents(".", "everything");
}

void NDCFigureDrawing::DeleteByKey(long key) {
    if (IsValidKey(key)) model_.DeleteByKey(key);
}

bool NDCFigureDrawing::IsValidKey(long key) {
    return key != 0 && plg::ShowKeyStatus(key) == "valid";
}

long NDCFigureDrawing::FindCodeSegment(const CString& code) {
    const auto found = codeSegments_.find(code);
    // A segment the map deleted since (a new project) is made again.
    return found != codeSegments_.end() && IsValidKey(found->second) ? found->second : 0;
}

void NDCFigureDrawing::RegisterCodeSegment(const CString& code, long key) {
    codeSegments_[code] = key;
}

long NDCFigureDrawing::InsertLine(const Pnt& from, const Pnt& to) {
    return model_.InsertLine(&from, &to, 1);
}

long NDCFigureDrawing::InsertFigureArc(const SegmentPnt* start, int* turn) {
    return model_.InsertFigureArc(start, turn);
}

long NDCFigureDrawing::InsertFigureCurve(const SegmentPnt* start, int* turn) {
    return model_.InsertFigureCurve(start, turn);
}

long NDCFigureDrawing::InsertFigureSpline(const SegmentPnt* start) {
    return model_.InsertFigureSpline(start);
}

void NDCFigureDrawing::InsertMarker(const Pnt& at, int bitmap, int kind) {
    model_.InsertPoint(at, bitmap, kind, 0, L"", NDCModel::kUndefined, 0, 0);
}

void NDCFigureDrawing::ClearMarkers(int kind) {
    model_.ClearMarkers(kind);
}

void NDCFigureDrawing::UpdateDisplay() {
    if (NDCView* map = view()) map->UpdateDisplay(0);
}

long NDCFigureDrawing::CreateCodeStyle(int styleNumber, FeatureControl& feature, int defaultColor) {
    if (styleNumber < 0) {
        const plg::Key key = plg::OpenSegment("?style library/featurecodes/nocode");
        plg::SetMarkerSymbol("+");
        plg::SetColorByIndex("geometry", defaultColor);
        plg::CloseSegment();
        return key;
    }
    const plg::Key key = plg::OpenSegment("?style library/featurecodes/csvrec" + std::to_string(styleNumber));
    plg::SetMarkerSymbol(CString(feature::symbolGlyph(feature::symbolIndex(feature))).utf8());
    // Sizes out of the library's range are not applied.
    const float size = feature::symbolSize(feature);
    if (size >= 0 && size <= kLargestSymbolSize) plg::SetMarkerSize(float(NDCModel::ScaleToScreen(size)));
    // A colour that would not show on the map's background takes the foreground colour.
    plg::SetColorByIndex("markers", model_.CodeColourIndex(feature::symbolColor(feature)));
    plg::SetColorByIndex("lines", model_.CodeColourIndex(feature::lineColor(feature)));
    plg::CloseSegment();
    return key;
}
