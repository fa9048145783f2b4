# Plays one walkthrough file through the shipped story on a fresh copy of a
# data folder (the walkthrough saves and loads a game, so it must not share the
# save folder with another run). Fails on a non-zero exit (an error box or a
# refused action), on any ERROR or REFUSED line, when the main character dies,
# when the title line of the epilogue's first story window never shows, and
# when the whole output differs from the recorded transcript: a change in what
# the story does, pays or when, is reviewed, not only a crash. With the
# environment variable BRIM_REFRESH_TRANSCRIPTS set, the run's output becomes
# the new transcript instead (after the other checks pass).
#   cmake -DSIM=<brimwold-sim> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DPLAY=<play file> -DSEED=<n> -DWHO="--chr 0" -DEPILOGUE=<epilogue.scn>
#         -DTRANSCRIPT=<recorded output> -P walkthrough.cmake
foreach(var SIM DATA WORK PLAY SEED WHO EPILOGUE TRANSCRIPT)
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

if(DEFINED ENV{BRIM_REFRESH_TRANSCRIPTS})
  configure_file(${log} ${TRANSCRIPT} COPYONLY)
  message(STATUS "${PLAY}: transcript ${TRANSCRIPT} refreshed")
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${log} ${TRANSCRIPT} RESULT_VARIABLE differs)
  if(differs)
    # Name the first line that differs, so the change is easy to find.
    file(STRINGS ${log} got ENCODING UTF-8)
    file(STRINGS ${TRANSCRIPT} want ENCODING UTF-8)
    list(LENGTH got gotcount)
    list(LENGTH want wantcount)
    set(at 0)
    while(at LESS gotcount AND at LESS wantcount)
      list(GET got ${at} g)
      list(GET want ${at} w)
      if(NOT g STREQUAL w)
        break()
      endif()
      math(EXPR at "${at} + 1")
    endwhile()
    set(g "(end of output)")
    set(w "(end of transcript)")
    if(at LESS gotcount)
      list(GET got ${at} g)
    endif()
    if(at LESS wantcount)
      list(GET want ${at} w)
    endif()
    math(EXPR lineno "${at} + 1")
    message(FATAL_ERROR "${PLAY}: the output differs from ${TRANSCRIPT} at line ${lineno}\n"
                        "  recorded: ${w}\n  now:      ${g}\n(log: ${log}; after a deliberate change, "
                        "refresh with BRIM_REFRESH_TRANSCRIPTS=1 ctest -R walkthrough and review the diff)")
  endif()
endif()
file(STRINGS ${log} date REGEX "^STATE date ")
message(STATUS "${PLAY}: epilogue \"${title}\" shown; ${date}")
