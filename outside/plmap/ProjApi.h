#pragma once
// The PROJ functions the coordinate library calls, taken from libproj the first time they are
// needed: a run that converts no coordinates loads neither PROJ nor the network and database
// libraries behind it. Only this library's own sources include it.
#include <proj.h>
#include <proj_experimental.h>

namespace plmap {

struct ProjApi {
    decltype(&proj_angular_input) angular_input;
    decltype(&proj_angular_output) angular_output;
    decltype(&proj_clone) clone;
    decltype(&proj_context_create) context_create;
    decltype(&proj_context_destroy) context_destroy;
    decltype(&proj_context_errno) context_errno;
    decltype(&proj_context_errno_string) context_errno_string;
    decltype(&proj_coord) coord;
    decltype(&proj_create) create;
    decltype(&proj_create_cartesian_2D_cs) create_cartesian_2D_cs;
    decltype(&proj_create_crs_to_crs_from_pj) create_crs_to_crs_from_pj;
    decltype(&proj_create_from_database) create_from_database;
    decltype(&proj_create_projected_crs) create_projected_crs;
    decltype(&proj_crs_get_coordinate_system) crs_get_coordinate_system;
    decltype(&proj_crs_get_coordoperation) crs_get_coordoperation;
    decltype(&proj_crs_get_geodetic_crs) crs_get_geodetic_crs;
    decltype(&proj_crs_promote_to_3D) crs_promote_to_3D;
    decltype(&proj_cs_get_axis_info) cs_get_axis_info;
    decltype(&proj_destroy) destroy;
    decltype(&proj_ellipsoid_get_parameters) ellipsoid_get_parameters;
    decltype(&proj_errno) errno_of;
    decltype(&proj_errno_reset) errno_reset;
    decltype(&proj_factors) factors;
    decltype(&proj_get_area_of_use) get_area_of_use;
    decltype(&proj_get_name) get_name;
    decltype(&proj_get_source_crs) get_source_crs;
    decltype(&proj_get_type) get_type;
    decltype(&proj_is_crs) is_crs;
    decltype(&proj_log_level) log_level;
    decltype(&proj_normalize_for_visualization) normalize_for_visualization;
    decltype(&proj_todeg) todeg;
    decltype(&proj_torad) torad;
    decltype(&proj_trans) trans;
};

// Null when libproj cannot be loaded or lacks one of the functions.
const ProjApi* Proj();
// Whether libproj is there without loading it (its file where the build found it), else whether
// it loads.
bool ProjPresent();

} // namespace plmap
