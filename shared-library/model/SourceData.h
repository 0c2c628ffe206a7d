#pragma once
// The source data of a surface; the main program's subclass adds its break lines, boundaries
// and data points and writes it.
#include "shared-library/model/Object.h"

class SourceData : public Object {
public:
    explicit SourceData(Object* parent = nullptr) : Object(parent) { setType(kSourceData); }
    ~SourceData() override = default;
};
