# One self-playing run of brimwold-sim on a fresh copy of a data folder: the
# run saves and loads games, so it must not share the save folder with
# another run. Fails on a non-zero exit (an error box or a refused action),
# on any ERROR line, and when fewer turns passed than asked for. With
# -DROUNDTRIP=ON the run also checks the save round trip at every month's
# first turn, and fails when fewer than half the months were checked.
#   cmake -DSIM=<brimwold-sim> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DSEED=<n> -DYEARS=<n> -DWHO="--random" [-DROUNDTRIP=ON] -P soak.cmake
foreach(var SIM DATA WORK SEED YEARS WHO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "soak.cmake needs -D${var}=...")
  endif()
endforeach()

math(EXPR turns "${YEARS} * 240")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA} DESTINATION ${WORK})
separate_arguments(who UNIX_COMMAND "${WHO}")
set(extra)
if(ROUNDTRIP)
  set(extra --roundtrip)
endif()
set(log ${WORK}/autoplay.log)
execute_process(
  COMMAND ${SIM} ${who} --autoplay --turns ${turns} --seed ${SEED} --data ${WORK}/data ${extra}
  OUTPUT_FILE ${log}
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)

file(STRINGS ${log} errors REGEX "^[0-9-]+ ERROR ")
file(STRINGS ${log} refused REGEX "^[0-9-]+ REFUSED ")
file(STRINGS ${log} summary REGEX "^[0-9-]+ AUTOPLAY ")
if(errors OR refused OR NOT status EQUAL 0)
  list(JOIN errors "\n" errortext)
  list(JOIN refused "\n" refusedtext)
  message(FATAL_ERROR "autoplay seed ${SEED} exited with ${status} (log: ${log})\n${stderr}${errortext}\n${refusedtext}")
endif()
if(NOT summary MATCHES "turns=([0-9]+)")
  message(FATAL_ERROR "autoplay seed ${SEED}: no AUTOPLAY summary line (log: ${log})")
endif()
if(CMAKE_MATCH_1 LESS turns)
  message(FATAL_ERROR "autoplay seed ${SEED}: only ${CMAKE_MATCH_1} of ${turns} turns passed (log: ${log})")
endif()
if(ROUNDTRIP)
  file(STRINGS ${log} roundtrip REGEX "^[0-9-]+ ROUNDTRIP checks=")
  math(EXPR months "${YEARS} * 6")
  if(NOT roundtrip MATCHES "checks=([0-9]+)" OR CMAKE_MATCH_1 LESS months)
    message(FATAL_ERROR "autoplay seed ${SEED}: the save round trip ran in fewer than ${months} months (log: ${log})")
  endif()
  message(STATUS "${roundtrip}")
endif()
message(STATUS "${summary}")
