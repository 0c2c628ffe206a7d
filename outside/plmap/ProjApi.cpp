#include "outside/plmap/ProjApi.h"

#include "platform/system/LateLibrary.h"

#include <unistd.h>

namespace plmap {
namespace {

ProjApi bound(pl::sys::LateLibrary& library, bool& complete) {
    ProjApi api{};
    complete = true;
    library.Bind(api.angular_input, "proj_angular_input", complete);
    library.Bind(api.angular_output, "proj_angular_output", complete);
    library.Bind(api.clone, "proj_clone", complete);
    library.Bind(api.context_create, "proj_context_create", complete);
    library.Bind(api.context_destroy, "proj_context_destroy", complete);
    library.Bind(api.context_errno, "proj_context_errno", complete);
    library.Bind(api.context_errno_string, "proj_context_errno_string", complete);
    library.Bind(api.coord, "proj_coord", complete);
    library.Bind(api.create, "proj_create", complete);
    library.Bind(api.create_cartesian_2D_cs, "proj_create_cartesian_2D_cs", complete);
    library.Bind(api.create_crs_to_crs_from_pj, "proj_create_crs_to_crs_from_pj", complete);
    library.Bind(api.create_from_database, "proj_create_from_database", complete);
    library.Bind(api.create_projected_crs, "proj_create_projected_crs", complete);
    library.Bind(api.crs_get_coordinate_system, "proj_crs_get_coordinate_system", complete);
    library.Bind(api.crs_get_coordoperation, "proj_crs_get_coordoperation", complete);
    library.Bind(api.crs_get_geodetic_crs, "proj_crs_get_geodetic_crs", complete);
    library.Bind(api.crs_promote_to_3D, "proj_crs_promote_to_3D", complete);
    library.Bind(api.cs_get_axis_info, "proj_cs_get_axis_info", complete);
    library.Bind(api.destroy, "proj_destroy", complete);
    library.Bind(api.ellipsoid_get_parameters, "proj_ellipsoid_get_parameters", complete);
    library.Bind(api.errno_of, "proj_errno", complete);
    library.Bind(api.errno_reset, "proj_errno_reset", complete);
    library.Bind(api.factors, "proj_factors", complete);
    library.Bind(api.get_area_of_use, "proj_get_area_of_use", complete);
    library.Bind(api.get_name, "proj_get_name", complete);
    library.Bind(api.get_source_crs, "proj_get_source_crs", complete);
    library.Bind(api.get_type, "proj_get_type", complete);
    library.Bind(api.is_crs, "proj_is_crs", complete);
    library.Bind(api.log_level, "proj_log_level", complete);
    library.Bind(api.normalize_for_visualization, "proj_normalize_for_visualization", complete);
    library.Bind(api.todeg, "proj_todeg", complete);
    library.Bind(api.torad, "proj_torad", complete);
    library.Bind(api.trans, "proj_trans", complete);
    return api;
}

} // namespace

const ProjApi* Proj() {
    return pl::sys::LateTable<ProjApi>(PL_PROJ_LIBRARY, bound);
}

bool ProjPresent() {
    static const bool present = access(PL_PROJ_FILE, R_OK) == 0 || Proj() != nullptr;
    return present;
}

} // namespace plmap
