# Plays one walkthrough file through the shipped story on a fresh copy of a
# data folder (the walkthrough saves and loads a game, so it must not share the
# save folder with another run). Fails on a non-zero exit (an error box or a
# refused action), on any ERROR or REFUSED line, when the main character dies,
# and when the title line of the epilogue's first story window never shows.
#   cmake -DSIM=<brimwold-sim> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DPLAY=<play file> -DSEED=<n> -DWHO="--chr 0" -DEPILOGUE=<epilogue.scn> -P walkthrough.cmake
foreach(var SIM DATA WORK PLAY SEED WHO EPILOGUE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "walkthrough.cmake needs -D${var}=...")
  endif()
endforeach()

# The epilogue's title: the first line of its first text block, as the story
# window shows it (the sim prints the whole window on one ANNOUNCE line).
file(STRINGS ${EPILOGUE} lines ENCODING UTF-8)
set(title "")
set(inblock FALSE)
foreach(line IN LISTS lines)
  if(inblock)
    set(title "${line}")
    break()
  endif()
  if(line STREQUAL "&start")
    set(inblock TRUE)
  endif()
endforeach()
if(title STREQUAL "")
  message(FATAL_ERROR "no text block in ${EPILOGUE}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA} DESTINATION ${WORK})
separate_arguments(who UNIX_COMMAND "${WHO}")
set(log ${WORK}/walkthrough.log)
execute_process(
  COMMAND ${SIM} ${who} --seed ${SEED} --data ${WORK}/data --play ${PLAY} --turns 0
  OUTPUT_FILE ${log}
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)

file(STRINGS ${log} bad REGEX "^[0-9-]+ (ERROR|REFUSED|GAMEOVER)" ENCODING UTF-8)
if(bad OR NOT status EQUAL 0)
  list(JOIN bad "\n" badtext)
  message(FATAL_ERROR "${PLAY} exited with ${status} (log: ${log})\n${stderr}${badtext}")
endif()
file(STRINGS ${log} epilogue REGEX "^[0-9-]+ ANNOUNCE " ENCODING UTF-8)
set(found FALSE)
foreach(line IN LISTS epilogue)
  string(FIND "${line}" " ANNOUNCE ${title}\\n" at)
  if(NOT at EQUAL -1)
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "${PLAY}: the epilogue (\"${title}\") never showed (log: ${log})")
endif()
file(STRINGS ${log} date REGEX "^STATE date ")
message(STATUS "${PLAY}: epilogue \"${title}\" shown; ${date}")
