/*
 * Holds the single table of formats behind the import and export menus, each row tying a menu
 * entry to its caption, icon, direction and the operation that runs it.
 */
#include "program/exchange/CExchangeFormat.h"

const std::vector<CExchangeFormat>& CExchangeFormat::Table() {
    using K = Kind;
    // Built at the first call and handed out by reference after that. An entry number is not a
    // row's place in its menu: the drawings rows go 0, 1, 3, 4, so look entries up by menu and
    // command, not by counting rows.
    static const std::vector<CExchangeFormat> table{
        {kFilesMenu, 0, 20428, 3082, K::Import, MenuOp::ImportCoordinates},
        {kFilesMenu, 1, 20417, 3083, K::Export, MenuOp::ExportAscii},
        {kFilesMenu, 2, 16327, 3496, K::Import, MenuOp::ImportSima},
        {kFilesMenu, 3, 16328, 3497, K::Export, MenuOp::ExportSima},
        {kFilesMenu, 4, 20486, 3091, K::Export, MenuOp::ExportSdr},
        {kFilesMenu, 5, 20423, 3090, K::Export, MenuOp::ExportFieldbook},
        {kFilesMenu, 6, 16342, 3508, K::Export, MenuOp::ExportCr5},
        {kFilesMenu, 7, 16357, 3508, K::Export, MenuOp::ExportCr5Points},
        {kFilesMenu, 8, 16377, 3563, K::Export, MenuOp::ExportGnssReport},
        {kFilesMenu, 9, 16519, 3641, K::Export, MenuOp::ExportAverageReport},
        // A drawing or LandXML file read in as a background layer.
        {kDrawingsMenu, 0, 20420, 3511, K::Import, MenuOp::AddDrawingLayer},
        {kDrawingsMenu, 1, 20418, 3086, K::Import, MenuOp::AddLandXmlLayer},
        {kDrawingsMenu, 3, 20421, 3509, K::Export, MenuOp::ExportDxf},
        {kDrawingsMenu, 4, 20419, 3087, K::Export, MenuOp::ExportLandXml},
        {kGisMenu, 0, 15596, 3334, K::Import, MenuOp::ImportShapefile},
        // The attribute tables written as shapefiles with the points and figures.
        {kGisMenu, 1, 20425, 3092, K::Export, MenuOp::EditGisAttributes},
        {kGisMenu, 2, 16354, 3510, K::Export, MenuOp::ExportKml},
    };
    return table;
}
