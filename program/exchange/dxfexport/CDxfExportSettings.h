#pragma once
// What the drawing export writes: points with their optional id, description, note and elevation
// labels (each on its own layer, one text height in drawing units), linework and contours. The
// program INI file keeps them in its group "DXF".
#include "platform/framework/CString.h"

struct ProgramSettings;

struct CDxfExportSettings {
    int Points = 1;
    int Lines = 1;
    int Contours = 1;
    int ID = 0;
    CString IDLayer = L"PNT_ID";
    int Desc = 0;
    CString DescLayer = L"PNT_DESC";
    int Note = 0;
    CString NoteLayer = L"PNT_NOTE";
    int Elev = 0;
    CString ElevLayer = L"PNT_ELEV";
    double TextHgt = 0.2;

    static CDxfExportSettings From(const ProgramSettings& settings);
    void To(ProgramSettings& settings) const;
};
