/*
 * Builds font objects from a LOGFONT and lets CFont own them. The member creators funnel into
 * CFont::CreateFontIndirect, which attaches the handle made by the global function of that name;
 * the font engine picks the installed face at that moment.
 */
#include "platform/framework/CFont.h"

#include "platform/display/Display.h"
#include "platform/framework/CDC.h"
#include "platform/framework/FontEngine.h"
#include "platform/framework/GdiObjectData.h"

#include <cmath>
#include <cwchar>

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return nullptr;
    HGDIOBJ h = gdi::NewObject(GdiKind::Font);
    GdiObjectData* data = gdi::Get(h);
    data->font = *font;
    // The caller's name may fill the whole array, so the copy is always terminated before the
    // engine reads it.
    data->font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    data->fontDescription = FontEngine::Instance().Describe(data->font, data->resolvedFace);
    return h;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    // Attach refuses a null handle before it drops the old font, so a failed call leaves the
    // current font in place.
    return Attach(::CreateFontIndirect(font));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONT lf;
    // The height carries tenths of a point only until CreatePointFontIndirect converts it.
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
    if (!font) return FALSE;
    LOGFONT lf = *font;
    // A dc without a handle counts as no dc, and the screen's resolution is used.
    const int dpi = dc && dc->GetSafeHdc() ? dc->GetDeviceCaps(LOGPIXELSY) : Display::Current().Dpi();
    // Tenths of a point to a character height in pixels.
    lf.lfHeight = -int(std::lround(std::abs(font->lfHeight) * dpi / 720.0));
    // 90 (9 points) at 96 dpi becomes 90 * 96 / 720 = 12, stored as -12; negative means character
    // height, not cell height.
    return CreateFontIndirect(&lf);
}

CString CFont::GetResolvedFace() const {
    GdiObjectData* data = gdi::Get(m_hObject, GdiKind::Font);
    return data ? CString(data->resolvedFace) : CString();
}

CFont* CFont::FromHandle(HFONT handle) {
    // The kind is checked first because the static_cast itself checks nothing.
    return gdi::Get(handle, GdiKind::Font) ? static_cast<CFont*>(CGdiObject::FromHandle(handle)) : nullptr;
}

CString CFont::ResolveFace(const CString& faceName, BYTE pitchAndFamily) {
    return CString(FontEngine::Instance().Resolve(faceName.str(), pitchAndFamily));
}
