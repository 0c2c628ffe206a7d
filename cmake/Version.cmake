# Version texts of each deliverable, compiled in.
# The product's version as the user sees it: the splash, the program INI file, raw data files and
# LandXML files.
set(PL_VERSION_PRODUCT "10.4.0.0")
set(PL_VERSION_PLTOOLS "${PROJECT_VERSION}")
set(PL_VERSION_QVTERVO "${PROJECT_VERSION}")
set(PL_VERSION_VARSEL "${PROJECT_VERSION}")
set(PL_VERSION_SPLASHTERVO "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
