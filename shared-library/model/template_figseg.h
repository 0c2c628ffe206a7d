#pragma once
// The template reference of a figure segment; its values belong to the owner's template code.
#include "platform/framework/CString.h"

class template_figseg {
public:
    template_figseg() { InitTemplateFigSeg(); }
    template_figseg(const template_figseg&) = default;
    template_figseg& operator=(const template_figseg&) = default;
    ~template_figseg() = default;

    void InitTemplateFigSeg() {
        kind = 0;
        values[0] = values[1] = 0.0;
        name.Empty();
    }

    short kind;
    double values[2];
    CString name; // the template's name
};
