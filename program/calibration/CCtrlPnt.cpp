#include "program/calibration/CCtrlPnt.h"

#include "program/settings/CFileXML.h"

namespace {

double leadingNumber(const CString& text) {
    return CFileXML::LeadingDouble(text.utf8().c_str());
}

int yesFlag(const CString& text) {
    return text.CompareNoCase(L"yes") == 0 ? 1 : 0;
}

} // namespace

void CCtrlPnt::Copy(const CCtrlPnt* source) {
    if (source) *this = *source;
}

bool CCtrlPnt::SetValue(const CString& name, const CString& text) {
    if (name == L"Lat")
        Lat = leadingNumber(text);
    else if (name == L"Lon")
        Lon = leadingNumber(text);
    else if (name == L"Ellipsoid_Elv")
        Ellipsoid_Elv = leadingNumber(text);
    else if (name == L"Local_X")
        Local_X = leadingNumber(text);
    else if (name == L"Local_Y")
        Local_Y = leadingNumber(text);
    else if (name == L"Local_Z")
        Local_Z = leadingNumber(text);
    else if (name == L"Use_Horizontal")
        Use_Horizontal = yesFlag(text);
    else if (name == L"Use_Vertical")
        Use_Vertical = yesFlag(text);
    else if (name == L"Description")
        Description = text;
    else if (name == L"id")
        ID = text;
    else
        return false;
    return true;
}
