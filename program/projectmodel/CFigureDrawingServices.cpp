/*
 * Holds the installed map drawing without owning it, so callers test Current() for null.
 */
#include "program/projectmodel/CFigureDrawingServices.h"

namespace {

CFigureDrawingServices* installed = nullptr;

} // namespace

CFigureDrawingServices* CFigureDrawingServices::Current() {
    return installed;
}

void CFigureDrawingServices::Install(CFigureDrawingServices* drawing) {
    installed = drawing;
}
