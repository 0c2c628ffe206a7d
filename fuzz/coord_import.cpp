// The coordinate import: any file, in any of the four layouts with either delimiter, stores only
// points whose every value was read whole (a defined coordinate is a finite number; an id holds no
// zero byte), and never more points than it has lines.
#include "FuzzFolder.h"
#include "FuzzImportedPoints.h"
#include "program/exchange/coords/CCoordImport.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {

bool usable(double value) {
    return value == UNDEFINED_VALUE || std::isfinite(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static FuzzGoOnPrompts prompts;
    CProjectPromptServices::Install(&prompts);
    CCoordImport::Options options;
    options.layout = data[0] & 3;
    options.delimiter = data[0] & 4 ? L' ' : L',';
    options.overwrite = data[0] & 8 ? 1 : 0;
    FuzzFolder::Get().Write("in.txt", data + 1, size - 1);
    FuzzImportedPoints points;
    CCoordImport import(points, nullptr, nullptr);
    const int stored = import.ImportFile(L"\\in.txt", options, nullptr);
    const auto lines = std::count(data + 1, data + size, std::uint8_t('\n')) + 1;
    if (stored < 0 || stored > lines) std::abort();
    if (options.overwrite ? size_t(stored) < points.stored.size() : size_t(stored) != points.stored.size())
        std::abort();
    for (const auto& [id, pnt] : points.stored) {
        if (id.find(L'\0') != std::wstring::npos) std::abort();
        if (!usable(pnt.north) || !usable(pnt.east) || !usable(pnt.elev)) std::abort();
    }
    CProjectPromptServices::Install(nullptr);
    return 0;
}
