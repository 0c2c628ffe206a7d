/*
 * Ties a surface's chains to one graphics segment: the segment is made once and coloured, and the
 * chains are written out inside the SourceData element. Unloading drops the chains and what was
 * drawn of them.
 */
#include "program/projectmodel/SourceDataQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/projectmodel/ChainQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FStream.h"

int SourceDataQV::created_ = 0;

SourceDataQV::SourceDataQV(Object* parent) : SourceData(parent), chains_(this) {
    ++created_;
}

void SourceDataQV::toXml(FStream& stream) const {
    stream.write(L"<SourceData>");
    chains_.ForEach([&](const CString&, ChainQV* chain) {
        if (chain) chain->toXml(stream);
    });
    stream.write(L"</SourceData>");
}

void SourceDataQV::CreateSegment() {
    if (!loadNDC() || getNDCkey() != 0) return;
    CString name;
    name.Format(CLoadStr(kTextSegmentName).GetString(), created_);
    Object::CreateNDCSegment(name);
    if (getNDCkey() == 0) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetColorByIndex("geometry", kChainColour);
    plg::CloseSegment();
}

void SourceDataQV::OnLoaded() {
    if (!loadNDC()) return;
    setNDC();
    setVisible();
}

void SourceDataQV::CacheUnload() {
    chains_.DeleteContents();
    // The chains are gone by now even if there is no segment to empty.
    if (getNDCkey() == 0) return;
    plg::OpenSegmentByKey(getNDCkey());
    // Only geometry and subsegments are flushed; the segment keeps its key and colour, so
    // CreateSegment makes no second one.
    plg::FlushContents(".", "geometry,segments");
    plg::CloseSegment();
    CMapServices::Current().Redraw();
}
