/*
 * Describes, searches and writes one cross section. The display text is the parent's text followed
 * by this section's station, and the XML holds the attributes that are set, then the surfaces,
 * then the feature. After loading, OnLoaded refreshes the section's segment before it marks the
 * section as shown.
 */
#include "program/projectmodel/CrossSectQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/d2sta.h"
#include "shared-library/model/AttributeWriter.h"

// The cast gives null when the parent is unset or of another type, so callers must check.
CrossSectsQV* CrossSectQV::GetCrossSects() const {
    return dynamic_cast<CrossSectsQV*>(getParent());
}

void CrossSectQV::GetStationText(CString& text) const {
    text = d2sta(getSta());
}

void CrossSectQV::getHUDInfo(CString& text) const {
    if (const Object* parent = getParent()) parent->getHUDInfo(text);
    CString station;
    GetStationText(station);
    text += CString(CLoadStr(kTextStation)) + station;
}

void CrossSectQV::RefreshSegment() {
    // Key 0 means there is no segment to open.
    if (getNDCkey() == 0) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::CloseSegment();
}

void CrossSectQV::OnLoaded() {
    // When loadNDC fails, neither the segment nor the visible state is touched.
    if (!loadNDC()) return;
    RefreshSegment();
    setNDC();
    setVisible();
}

// The match is on the whole label and the first in list order wins, so a later surface with the
// same label is not reached.
CrossSectSurfQV* CrossSectQV::FindSurfaceByLabel(const CString& label) const {
    for (int i = 0; i < surfaces_.GetCount(); ++i) {
        CrossSectSurfQV* surface = surfaces_.GetAt(i);
        if (surface && surface->GetLabel() == label) return surface;
    }
    return nullptr;
}

void CrossSectQV::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<CrossSect");
    if (hasValue_Sta()) writeDouble(stream, L"sta", getSta());
    if (hasValue_AngleSkew()) writeDouble(stream, L"angleSkew", getAngleSkew());
    if (hasValue_AreaCut()) writeDouble(stream, L"areaCut", getAreaCut());
    if (hasValue_AreaFill()) writeDouble(stream, L"areaFill", getAreaFill());
    if (hasValue_CentroidCut()) writeDouble(stream, L"centroidCut", getCentroidCut());
    if (hasValue_CentroidFill()) writeDouble(stream, L"centroidFill", getCentroidFill());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_SectType()) writeText(stream, L"sectType", getSectType());
    if (hasValue_VolumeCut()) writeDouble(stream, L"volumeCut", getVolumeCut());
    if (hasValue_VolumeFill()) writeDouble(stream, L"volumeFill", getVolumeFill());
    // Attributes belong inside the start tag, so it is closed only after the last of them and
    // before the child elements.
    stream.write(L">");
    surfaces_.toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</CrossSect>");
}
