// The SIMA import: any file, in any encoding, stores only "A01" records with both plan coordinates
// read whole as finite numbers, and never more points than it has lines.
#include "FuzzFolder.h"
#include "FuzzImportedPoints.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/exchange/sima/SimaFile.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static FuzzGoOnPrompts prompts;
    CProjectPromptServices::Install(&prompts);
    FuzzFolder::Get().Write("in.sim", data + 1, size - 1);
    FuzzImportedPoints points;
    SimaFile sima;
    const int stored = sima.Import(L"\\in.sim", points, data[0] & 1 ? 1 : 2);
    const auto lines = std::count(data + 1, data + size, std::uint8_t('\n')) + 1;
    if (stored < 0 || stored > lines || size_t(stored) != points.stored.size()) std::abort();
    for (const auto& [id, pnt] : points.stored) {
        if (!std::isfinite(pnt.north) || !std::isfinite(pnt.east) || pnt.north == UNDEFINED_VALUE ||
            pnt.east == UNDEFINED_VALUE)
            std::abort();
        if (pnt.elev != UNDEFINED_VALUE && !std::isfinite(pnt.elev)) std::abort();
    }
    CProjectPromptServices::Install(nullptr);
    return 0;
}
