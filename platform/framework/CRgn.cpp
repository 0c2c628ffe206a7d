#include "platform/framework/CRgn.h"

#include "platform/framework/GdiObjectData.h"

#include <cmath>

namespace {

cairo_region_t* RegionOf(const CRgn* rgn) {
    GdiObjectData* data = rgn ? gdi::Get(rgn->GetSafeHandle(), GdiKind::Region) : nullptr;
    return data ? data->region : nullptr;
}

int KindOf(const cairo_region_t* region) {
    if (!region) return RGN_ERROR;
    const int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

cairo_rectangle_int_t Rect(int left, int top, int right, int bottom) {
    return cairo_rectangle_int_t{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

} // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) {
    return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    if (!CreateRectRgn(0, 0, 0, 0)) return FALSE;
    cairo_region_t* region = RegionOf(this);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx <= 0 || ry <= 0) return TRUE;
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (std::abs(dy) >= 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        const int x0 = int(std::lround(cx - half)), x1 = int(std::lround(cx + half));
        const cairo_rectangle_int_t run = Rect(x0, y, x1, y + 1);
        if (run.width > 0) cairo_region_union_rectangle(region, &run);
    }
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect) {
    return rect && CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom) {
    GdiObjectData* data = gdi::Get(GetSafeHandle(), GdiKind::Region);
    if (!data) return;
    const cairo_rectangle_int_t r = Rect(left, top, right, bottom);
    cairo_region_destroy(data->region);
    data->region = cairo_region_create_rectangle(&r);
}

void CRgn::SetRectRgn(const RECT* rect) {
    if (rect) SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    GdiObjectData* data = gdi::Get(GetSafeHandle(), GdiKind::Region);
    cairo_region_t* ra = RegionOf(a);
    cairo_region_t* rb = RegionOf(b);
    if (!data || !ra || (mode != RGN_COPY && !rb)) return RGN_ERROR;
    cairo_region_t* result = cairo_region_copy(ra);
    switch (mode) {
    case RGN_AND:
        cairo_region_intersect(result, rb);
        break;
    case RGN_OR:
        cairo_region_union(result, rb);
        break;
    case RGN_XOR:
        cairo_region_xor(result, rb);
        break;
    case RGN_DIFF:
        cairo_region_subtract(result, rb);
        break;
    case RGN_COPY:
        break;
    default:
        cairo_region_destroy(result);
        return RGN_ERROR;
    }
    cairo_region_destroy(data->region);
    data->region = result;
    return KindOf(result);
}

int CRgn::CopyRgn(const CRgn* source) {
    return CombineRgn(source, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
    cairo_region_t* a = RegionOf(this);
    cairo_region_t* b = RegionOf(other);
    return a && b && cairo_region_equal(a, b);
}

int CRgn::OffsetRgn(int dx, int dy) {
    cairo_region_t* region = RegionOf(this);
    if (!region) return RGN_ERROR;
    cairo_region_translate(region, dx, dy);
    return KindOf(region);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    cairo_region_t* region = RegionOf(this);
    return region && cairo_region_contains_point(region, x, y);
}

BOOL CRgn::RectInRegion(const RECT* rect) const {
    cairo_region_t* region = RegionOf(this);
    if (!region || !rect) return FALSE;
    const cairo_rectangle_int_t r = Rect(rect->left, rect->top, rect->right, rect->bottom);
    return cairo_region_contains_rectangle(region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

int CRgn::GetRgnBox(RECT* rect) const {
    cairo_region_t* region = RegionOf(this);
    if (!region || !rect) return RGN_ERROR;
    cairo_rectangle_int_t box;
    cairo_region_get_extents(region, &box);
    *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    return KindOf(region);
}

int CRgn::GetRectCount() const {
    cairo_region_t* region = RegionOf(this);
    return region ? cairo_region_num_rectangles(region) : 0;
}

CRect CRgn::GetRect(int index) const {
    cairo_region_t* region = RegionOf(this);
    if (!region || index < 0 || index >= cairo_region_num_rectangles(region)) return CRect();
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, index, &r);
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

CRgn* CRgn::FromHandle(HRGN handle) {
    return gdi::Get(handle, GdiKind::Region) ? static_cast<CRgn*>(CGdiObject::FromHandle(handle)) : nullptr;
}
