#pragma once
// One segment of a figure seen as an alignment: its element, template and cut and fill parts.
#include "shared-library/model/align_figseg.h"
#include "shared-library/model/template_cutfill_figseg.h"
#include "shared-library/model/template_figseg.h"

class FigSeg {
public:
    FigSeg() { InitFigSeg(); }
    FigSeg(const FigSeg&) = default;
    FigSeg& operator=(const FigSeg&) = default;
    ~FigSeg() = default;

    void InitFigSeg() {
        align.InitAlignFigSeg();
        templ.InitTemplateFigSeg();
        cutFill.InitTemplateCutFillFigSeg();
    }

    align_figseg align;
    template_figseg templ;
    template_cutfill_figseg cutFill;
};
