# Two programs started at once on one device folder. With the lock file in place one starts and
# the other shows its box and ends; with a folder where the lock file goes neither starts, each
# shows its box (their texts are the application tests'), and the project's point table is as it
# was. -DQVTERVO -DSCRIPT -DWORK -DDEMO
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DEMO}/" DESTINATION "${WORK}/device")
set(ENV{PL_DEVICE_ROOT} "${WORK}/device")
set(table "${WORK}/device/QV Projects/Demo/Demo.dbf")
set(run "${QVTERVO}" --demo --headless --script "${SCRIPT}" --shots "${WORK}")

# Both at once: execute_process runs its commands side by side.
function(run_two results errors)
  execute_process(COMMAND ${run} COMMAND ${run} RESULTS_VARIABLE codes ERROR_VARIABLE err TIMEOUT 120)
  set(${results} "${codes}" PARENT_SCOPE)
  set(${errors} "${err}" PARENT_SCOPE)
endfunction()

run_two(codes err)
list(FILTER codes INCLUDE REGEX "^0$")
list(LENGTH codes started)
if(NOT started EQUAL 1 OR NOT err MATCHES "a box was shown")
  message(FATAL_ERROR "with the lock file, ${started} programs started:\n${err}")
endif()

file(SHA256 "${table}" before)
file(REMOVE "${WORK}/device/Programs/QVTervo.lock")
file(MAKE_DIRECTORY "${WORK}/device/Programs/QVTervo.lock")
run_two(codes err)
list(FILTER codes INCLUDE REGEX "^0$")
list(LENGTH codes started)
string(REGEX MATCHALL "a box was shown" told "${err}")
list(LENGTH told toldCount)
if(NOT started EQUAL 0 OR NOT toldCount EQUAL 2)
  message(FATAL_ERROR "with a folder for the lock file, ${started} programs started, ${toldCount} boxes shown:\n${err}")
endif()
file(SHA256 "${table}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the point table changed while no program could start")
endif()
