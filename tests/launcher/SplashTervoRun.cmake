# Starts the program as a user does, through SplashTervo, headless on a fresh demo device folder,
# and checks that QVTervo ran on the demo: the demo folder laid out and its screenshot written.
# The user's folders point into the work folder. -DSPLASHTERVO -DWORK
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{PL_DEVICE_ROOT} "${WORK}/device")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DESKTOP_DIR} "${WORK}/Desktop")
execute_process(COMMAND "${SPLASHTERVO}" --headless --demo --screen=240x320 "--screenshot=${WORK}/qvtervo.png"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "SplashTervo ended with ${result}")
endif()
if(NOT EXISTS "${WORK}/data/applications/Quovale.desktop")
  message(FATAL_ERROR "no desktop entry was written")
endif()
# The launcher ends ten seconds after starting QVTervo, which may still be at work.
foreach(second RANGE 60)
  if(EXISTS "${WORK}/qvtervo.png" AND EXISTS "${WORK}/device/Programs/Pellaro.ini")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
endforeach()
message(FATAL_ERROR "QVTervo did not run on the demo")
