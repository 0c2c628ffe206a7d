/*
 * Hands out a table of shapelib function pointers: Shapelib() gives LateTable the library name and
 * bound, which fills the slots by symbol name and reports through a single flag whether the set is
 * whole.
 */
#include "outside/pldatabase/ShapelibApi.h"

#include "platform/system/LateLibrary.h"

namespace {

ShapelibApi bound(pl::sys::LateLibrary& library, bool& complete) {
    // Value-initialised, so a member with no Bind line below stays null without complete showing
    // it: a new member of ShapelibApi needs its line here too.
    ShapelibApi api{};
    complete = true;
    // The slot's type comes from shapefil.h but the symbol is picked by its string, so the
    // compiler cannot notice a name paired with the wrong member.
    library.Bind(api.AddField, "DBFAddField", complete);
    library.Bind(api.Close, "DBFClose", complete);
    library.Bind(api.Create, "DBFCreate", complete);
    library.Bind(api.GetCodePage, "DBFGetCodePage", complete);
    library.Bind(api.GetFieldCount, "DBFGetFieldCount", complete);
    library.Bind(api.GetFieldInfo, "DBFGetFieldInfo", complete);
    library.Bind(api.GetNativeFieldType, "DBFGetNativeFieldType", complete);
    library.Bind(api.GetRecordCount, "DBFGetRecordCount", complete);
    library.Bind(api.Open, "DBFOpen", complete);
    library.Bind(api.OpenLL, "DBFOpenLL", complete);
    library.Bind(api.ReadStringAttribute, "DBFReadStringAttribute", complete);
    library.Bind(api.WriteDoubleAttribute, "DBFWriteDoubleAttribute", complete);
    library.Bind(api.WriteIntegerAttribute, "DBFWriteIntegerAttribute", complete);
    library.Bind(api.WriteLogicalAttribute, "DBFWriteLogicalAttribute", complete);
    library.Bind(api.WriteStringAttribute, "DBFWriteStringAttribute", complete);
    library.Bind(api.SetupDefaultHooks, "SASetupDefaultHooks", complete);
    library.Bind(api.ShapeClose, "SHPClose", complete);
    library.Bind(api.ShapeComputeExtents, "SHPComputeExtents", complete);
    library.Bind(api.ShapeCreate, "SHPCreate", complete);
    library.Bind(api.ShapeCreateSimpleObject, "SHPCreateSimpleObject", complete);
    library.Bind(api.ShapeDestroyObject, "SHPDestroyObject", complete);
    library.Bind(api.ShapeWriteObject, "SHPWriteObject", complete);
    return api;
}

} // namespace

const ShapelibApi* Shapelib() {
    return pl::sys::LateTable<ShapelibApi>(PL_SHAPELIB_LIBRARY, bound);
}
