#pragma once
// What a view shows: one segment of the include library that the view's scene includes.
#include "outside/plgraphics/Graphics.h"

class HBaseModel {
public:
    HBaseModel() = default;
    virtual ~HBaseModel();
    HBaseModel(const HBaseModel&) = delete;
    HBaseModel& operator=(const HBaseModel&) = delete;

    // Creates the model segment (once).
    virtual void Init();
    // Empties the model segment.
    virtual void Flush();
    // Reading a model file: this model reads none.
    virtual bool Read(const char* path) { return false; }
    plg::Key GetModelKey() const { return modelKey_; }

private:
    plg::Key modelKey_ = 0;
};
