#include "outside/plmap/ProjApi.h"

#include "platform/system/LateLibrary.h"

#include <type_traits>

namespace plmap {
namespace {

ProjApi bound(pl::sys::LateLibrary& library, bool& complete) {
    ProjApi api{};
    complete = true;
    const auto bind = [&](auto& entry, const char* name) {
        entry = library.Find<std::remove_pointer_t<std::remove_reference_t<decltype(entry)>>>(name);
        complete = complete && entry;
    };
    bind(api.angular_input, "proj_angular_input");
    bind(api.angular_output, "proj_angular_output");
    bind(api.clone, "proj_clone");
    bind(api.context_create, "proj_context_create");
    bind(api.context_destroy, "proj_context_destroy");
    bind(api.context_errno, "proj_context_errno");
    bind(api.context_errno_string, "proj_context_errno_string");
    bind(api.coord, "proj_coord");
    bind(api.create, "proj_create");
    bind(api.create_cartesian_2D_cs, "proj_create_cartesian_2D_cs");
    bind(api.create_crs_to_crs_from_pj, "proj_create_crs_to_crs_from_pj");
    bind(api.create_from_database, "proj_create_from_database");
    bind(api.create_projected_crs, "proj_create_projected_crs");
    bind(api.crs_get_coordinate_system, "proj_crs_get_coordinate_system");
    bind(api.crs_get_coordoperation, "proj_crs_get_coordoperation");
    bind(api.crs_get_geodetic_crs, "proj_crs_get_geodetic_crs");
    bind(api.crs_promote_to_3D, "proj_crs_promote_to_3D");
    bind(api.cs_get_axis_info, "proj_cs_get_axis_info");
    bind(api.destroy, "proj_destroy");
    bind(api.ellipsoid_get_parameters, "proj_ellipsoid_get_parameters");
    bind(api.errno_of, "proj_errno");
    bind(api.errno_reset, "proj_errno_reset");
    bind(api.factors, "proj_factors");
    bind(api.get_area_of_use, "proj_get_area_of_use");
    bind(api.get_name, "proj_get_name");
    bind(api.get_source_crs, "proj_get_source_crs");
    bind(api.get_type, "proj_get_type");
    bind(api.is_crs, "proj_is_crs");
    bind(api.log_level, "proj_log_level");
    bind(api.normalize_for_visualization, "proj_normalize_for_visualization");
    bind(api.todeg, "proj_todeg");
    bind(api.torad, "proj_torad");
    bind(api.trans, "proj_trans");
    return api;
}

} // namespace

const ProjApi* Proj() {
    static pl::sys::LateLibrary library(PL_PROJ_LIBRARY);
    static bool complete = false;
    static const ProjApi api = bound(library, complete);
    return complete ? &api : nullptr;
}

} // namespace plmap
