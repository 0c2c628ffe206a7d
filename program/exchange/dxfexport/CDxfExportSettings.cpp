/*
 * Copies the drawing export options between the program settings and a separate value object, one
 * direction per method. The two lists of assignments must mirror each other: a field added to one
 * alone is lost between From and To. No value is range-checked here.
 */
#include "program/exchange/dxfexport/CDxfExportSettings.h"

#include "program/settings/ProgramSettings.h"

CDxfExportSettings CDxfExportSettings::From(const ProgramSettings& s) {
    CDxfExportSettings d;
    d.Points = s.dxfPoints;
    d.Lines = s.dxfLines;
    d.Contours = s.dxfContours;
    d.ID = s.dxfId;
    d.IDLayer = s.dxfIdLayer;
    d.Desc = s.dxfDesc;
    d.DescLayer = s.dxfDescLayer;
    d.Note = s.dxfNote;
    d.NoteLayer = s.dxfNoteLayer;
    d.Elev = s.dxfElev;
    d.ElevLayer = s.dxfElevLayer;
    d.TextHgt = s.dxfTextHeight;
    return d;
}

void CDxfExportSettings::To(ProgramSettings& s) const {
    s.dxfPoints = Points;
    s.dxfLines = Lines;
    s.dxfContours = Contours;
    s.dxfId = ID;
    s.dxfIdLayer = IDLayer;
    s.dxfDesc = Desc;
    s.dxfDescLayer = DescLayer;
    s.dxfNote = Note;
    s.dxfNoteLayer = NoteLayer;
    s.dxfElev = Elev;
    s.dxfElevLayer = ElevLayer;
    s.dxfTextHeight = TextHgt;
}
