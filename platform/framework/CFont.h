#pragma once
// A font by face name and height. Faces that are not installed fall back to an installed one of the same
// kind ("Tahoma" to DejaVu Sans, "Courier New" to DejaVu Sans Mono).
#include "platform/framework/CGdiObject.h"
#include "platform/framework/CString.h"

class CDC;

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // Size in tenths of a point, at the device's vertical resolution (the screen's when dc is null).
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    // As CreatePointFont, with lfHeight read as tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
    // The installed family that draws this font.
    CString GetResolvedFace() const;
    static CFont* FromHandle(HFONT handle);

    // The installed family that draws a face name of the given pitch and family bits.
    static CString ResolveFace(const CString& faceName, BYTE pitchAndFamily = 0);
};
