find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The font configuration's test gives a font map a configuration of its own.
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The window walks drive the program's window through XTest and read its pixels back.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
pkg_check_modules(PROJ REQUIRED IMPORTED_TARGET proj)

# The run-time name (soname) of a shared library given by its development link, for a library
# the program opens only when it first needs it (platform/system/LateLibrary.h): the SONAME the
# library declares, else the name of the file the link names.
function(pl_runtime_name out library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers ERROR_QUIET)
  if(headers MATCHES "SONAME +([^ \n]+)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    return()
  endif()
  if(IS_SYMLINK ${library})
    file(READ_SYMLINK ${library} library)
  endif()
  get_filename_component(name ${library} NAME)
  set(${out} ${name} PARENT_SCOPE)
endfunction()
list(FILTER PROJ_LINK_LIBRARIES INCLUDE REGEX "libproj")
pl_runtime_name(PL_PROJ_LIBRARY ${PROJ_LINK_LIBRARIES})
# Where the build found it: the start looks for the file there instead of loading PROJ.
get_filename_component(proj_folder ${PROJ_LINK_LIBRARIES} DIRECTORY)
set(PL_PROJ_FILE ${proj_folder}/${PL_PROJ_LIBRARY})
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
# libtiff is opened when the first TIFF is read (outside/plimage/TiffApi.h); the tests that write
# TIFF files link it.
set(PL_TIFF_LINK_LIBRARIES ${TIFF_LINK_LIBRARIES})
list(FILTER PL_TIFF_LINK_LIBRARIES INCLUDE REGEX "libtiff")
pl_runtime_name(PL_TIFF_LIBRARY ${PL_TIFF_LINK_LIBRARIES})
# Screenshots are written with libpng in its fast mode.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)

pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
# The resource index and the decoded images' cache check their bytes with xxHash.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

find_path(SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHAPELIB_LIBRARY shp REQUIRED)
# The tables open shapelib when the first DBF file or shapefile is opened or written
# (outside/pldatabase/ShapelibApi.h), with its headers only; the tests and benchmarks that read or
# write shapefiles themselves link it.
pl_runtime_name(PL_SHAPELIB_LIBRARY ${SHAPELIB_LIBRARY})
add_library(pl_shapelib_headers INTERFACE)
target_include_directories(pl_shapelib_headers INTERFACE ${SHAPELIB_INCLUDE_DIR})
add_library(pl_shapelib INTERFACE)
target_link_libraries(pl_shapelib INTERFACE pl_shapelib_headers ${SHAPELIB_LIBRARY})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
# Debian builds the stb implementations into libstb. The image library opens it when the first
# JPEG is read; the tests that write JPEG files link it.
find_library(STB_LIBRARY stb REQUIRED)
pl_runtime_name(PL_STB_LIBRARY ${STB_LIBRARY})
add_library(pl_stb INTERFACE)
target_include_directories(pl_stb INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(pl_stb INTERFACE ${STB_LIBRARY})

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
