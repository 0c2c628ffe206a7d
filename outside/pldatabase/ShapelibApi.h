#pragma once
// The shapelib functions the tables and the shapefile import and export call, taken from
// shapelib the first time a DBF file or a shapefile is opened or written: a run that touches
// none does not load it.
#include <shapefil.h>

struct ShapelibApi {
    decltype(&DBFAddField) AddField;
    decltype(&DBFClose) Close;
    decltype(&DBFCreate) Create;
    decltype(&DBFGetCodePage) GetCodePage;
    decltype(&DBFGetFieldCount) GetFieldCount;
    decltype(&DBFGetFieldInfo) GetFieldInfo;
    decltype(&DBFGetNativeFieldType) GetNativeFieldType;
    decltype(&DBFGetRecordCount) GetRecordCount;
    decltype(&DBFOpen) Open;
    decltype(&DBFOpenLL) OpenLL;
    decltype(&DBFReadStringAttribute) ReadStringAttribute;
    decltype(&DBFWriteDoubleAttribute) WriteDoubleAttribute;
    decltype(&DBFWriteIntegerAttribute) WriteIntegerAttribute;
    decltype(&DBFWriteLogicalAttribute) WriteLogicalAttribute;
    decltype(&DBFWriteStringAttribute) WriteStringAttribute;
    decltype(&SASetupDefaultHooks) SetupDefaultHooks;
    decltype(&SHPClose) ShapeClose;
    decltype(&SHPComputeExtents) ShapeComputeExtents;
    decltype(&SHPCreate) ShapeCreate;
    decltype(&SHPCreateSimpleObject) ShapeCreateSimpleObject;
    decltype(&SHPDestroyObject) ShapeDestroyObject;
    decltype(&SHPWriteObject) ShapeWriteObject;
};

// Null when shapelib cannot be loaded or lacks one of the functions.
const ShapelibApi* Shapelib();
