#pragma once
// Double buffering for one rectangle of a target context: drawing goes into memory and is copied
// to the target when the object goes.
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

class CMemDC2 : public CDC {
public:
    // The rectangle is in the memory context's own coordinates: its top-left should be the origin
    // (a client rectangle). Without a target or a rectangle nothing is made and nothing copied.
    CMemDC2(CDC* target, const CRect* rect);
    ~CMemDC2() override;

private:
    CBitmap bitmap_;
    CBitmap* oldBitmap_ = nullptr;
    CDC* target_ = nullptr;
    CRect rect_;
};
