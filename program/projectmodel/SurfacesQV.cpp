/*
 * Fills a surface group from a library file and writes a LandXML group to the project file.
 * LoadSurfaceFile remembers the path, which then decides two things: RereadSurfaceFile has a file
 * to read again, and toXml writes nothing for the group.
 */
#include "program/projectmodel/SurfacesQV.h"

#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/system/WideText.h"
#include "program/projectmodel/SurfaceQV.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"

#include <string>
#include <vector>

void SurfacesQV::CreateGroupSegment(const CString& name) {
    Object::CreateNDCSegment(name);
    // Without a segment there is nothing to open, and the visibility calls are skipped too.
    if (getNDCkey() == 0) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetSelectability("off");
    plg::CloseSegment();
    setEdgesVisible();
    setFacesVisible();
}

int SurfacesQV::LoadSurfaceFile(const CString& path, int edges, int faces, int lines) {
    std::vector<std::string> names;
    // Reading comes before any member changes, so a failed read leaves the old path and surfaces
    // in place.
    if (!qsReadZuv(path, names)) return 0;
    fileName_ = path;
    for (const std::string& name : names) {
        if (name == "." || name == "DOT") continue;
        const CString wide(pl::sys::FromCp1252(name).c_str());
        auto* surface = new SurfaceQV(this);
        surface->setName(wide);
        surface->setSourceType(SurfaceQV::kLibraryFile);
        surface->CreateSegment(wide);
        surface->setNDC();
        surface->setVisible();
        // Only 1 switches a part on; 0 or another value, such as 2, switches it off.
        edges == 1 ? surface->setEdgesVisible() : surface->resetEdgesVisible();
        faces == 1 ? surface->setFacesVisible() : surface->resetFacesVisible();
        lines == 1 ? surface->setLinesVisible() : surface->resetLinesVisible();
        surfaces_.Adopt(wide, surface);
    }
    return 1;
}

// True for a group with at least one surface and none from LandXML. A single LandXML surface among
// built ones gives false, and toXml then writes the whole group.
bool SurfacesQV::onlyBuiltByProgram() const {
    bool written = false, built = false;
    surfaces_.ForEach([&](const CString&, Surface* surface) {
        if (!surface) return;
        (surface->getSourceType() == SurfaceQV::kLandXml ? written : built) = true;
    });
    return built && !written;
}

// The names read here are dropped, because the surfaces entered by LoadSurfaceFile are still in
// the group.
int SurfacesQV::RereadSurfaceFile() {
    std::vector<std::string> names;
    return !fileName_.IsEmpty() && vfReadVfb(fileName_, names) ? 1 : 0;
}

void SurfacesQV::toXml(FStream& stream) const {
    // The group of a surface-library file is kept in that file, not in the project file; a group
    // of surfaces the program builds itself (from the project's points) has nothing to write, and
    // LandXML wants at least one surface in a group.
    if (!fileName_.IsEmpty() || onlyBuiltByProgram()) return;
    using namespace AttributeWriter;
    stream.write(L"<Surfaces");
    // Attributes have to be written before the closing bracket of the start tag, and an unset one
    // is left out.
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    surfaces_.toXml(stream);
    surfvolumes().toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</Surfaces>");
}
