// The ".tpl" reader: any bytes read without a crash; every figure vertex is one of the five kinds
// and stands on a point of the template, and the template written again reads as many points and
// figures back.
#include "program/cogo/CTemplateFile.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(const CTemplateFile& t) {
    for (const CTemplateFile::Item& item : t.Items()) {
        if (item.kind != CTemplateFile::Item::kFigure) continue;
        for (const SegmentPnt* v = item.figure->firstNode; v; v = v->next) {
            if (v->nodeType != 0 && v->nodeType != 1 && v->nodeType != 2 && v->nodeType != 3 &&
                v->nodeType != 6)
                std::abort();
            if (!t.FindPlacedPoint(v->pnt.idTxt)) std::abort();
        }
    }
}

std::size_t count(const CTemplateFile& t, CTemplateFile::Item::Kind kind) {
    std::size_t n = 0;
    for (const CTemplateFile::Item& item : t.Items())
        n += item.kind == kind ? 1 : 0;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTemplateFile t(CTemplateFile::kOwnsObjects);
    t.ReadBytes(std::string(reinterpret_cast<const char*>(data), size));
    check(t);
    // Names with commas, braces or line ends do not survive a round trip; counts of clean ones do.
    for (const CTemplateFile::Item& item : t.Items())
        if (item.kind == CTemplateFile::Item::kPoint && item.templatePnt.idTxt.FindOneOf(L",{}\r\n\t ") >= 0)
            return 0;
    CTemplateFile again(CTemplateFile::kOwnsObjects);
    again.ReadBytes(t.Text());
    check(again);
    if (count(again, CTemplateFile::Item::kPoint) != count(t, CTemplateFile::Item::kPoint)) std::abort();
    if (count(again, CTemplateFile::Item::kFigure) != count(t, CTemplateFile::Item::kFigure)) std::abort();
    return 0;
}
