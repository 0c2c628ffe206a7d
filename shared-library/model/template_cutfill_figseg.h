#pragma once
// The cut and fill values of a figure segment; their meaning belongs to the owner's template code.
class template_cutfill_figseg {
public:
    template_cutfill_figseg() { InitTemplateCutFillFigSeg(); }

    void InitTemplateCutFillFigSeg() {
        kind = 0;
        values[0] = values[1] = 0.0;
    }

    short kind;
    double values[2];
};
