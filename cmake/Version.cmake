# Version texts of each deliverable, compiled in.
set(PL_VERSION_PLTOOLS "${PROJECT_VERSION}")
set(PL_VERSION_QVTERVO "${PROJECT_VERSION}")
set(PL_VERSION_VARSEL "${PROJECT_VERSION}")
set(PL_VERSION_SPLASHTERVO "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
