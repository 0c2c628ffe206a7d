/*
 * Keeps one installed drawing by plain pointer; Current() is null until Install().
 */
#include "program/projectmodel/CFigureDrawing.h"

namespace {

CFigureDrawing* installed = nullptr;

} // namespace

CFigureDrawing* CFigureDrawing::Current() {
    return installed;
}

void CFigureDrawing::Install(CFigureDrawing* drawing) {
    installed = drawing;
}
