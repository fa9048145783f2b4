# Plays one walkthrough file through the shipped story on a fresh copy of a
# data folder (the walkthrough saves and loads a game, so it must not share the
# save folder with another run). Fails on a non-zero exit (an error box or a
# refused action), on any ERROR or REFUSED line, when the main character dies,
# when the title line of the epilogue's first story window never shows, when a
# scene tied to a month shows in another month, when the story's scenes break
# its calendar or pace (story_timing.py beside this file), and when the whole output
# differs from the recorded transcript: a change in what
# the story does, pays or when, is reviewed, not only a crash. With the
# environment variable BRIM_REFRESH_TRANSCRIPTS set, the run's output becomes
# the new transcript instead (after the other checks pass).
#   cmake -DSIM=<brimwold-sim> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DPLAY=<play file> -DSEED=<n> -DWHO="--chr 0" -DEPILOGUE=<epilogue.scn>
#         -DTRANSCRIPT=<recorded output> [-DENDING=gameover] -P walkthrough.cmake
# With -DENDING=gameover the play is one that ends in a game over the player
# caused: the run must print GAMEOVER, and the epilogue is not looked for.
# With -DLANGUAGE=en -DKOREAN=<the Korean transcript> -DCATALOG=<the story
# catalog of that language> the play runs in that language: it must be the
# Korean run's game line for line, hold no Korean text, and show the
# epilogue under its translated title (translated_run.py); the Korean
# calendar checks are the Korean run's, and the output is compared with its
# own transcript.
foreach(var SIM DATA WORK PLAY SEED WHO EPILOGUE TRANSCRIPT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "walkthrough.cmake needs -D${var}=...")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/epiloguetitle.cmake)
epiloguetitle(${EPILOGUE} title)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA} DESTINATION ${WORK})
separate_arguments(who UNIX_COMMAND "${WHO}")
set(log ${WORK}/walkthrough.log)
set(language)
if(DEFINED LANGUAGE)
  set(language --language ${LANGUAGE})
endif()
execute_process(
  COMMAND ${SIM} ${who} --seed ${SEED} --data ${WORK}/data --play ${PLAY} --turns 0 ${language}
  OUTPUT_FILE ${log}
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)

if(NOT DEFINED ENDING)
  set(ENDING epilogue)
endif()
if(ENDING STREQUAL "gameover")
  set(badkinds "ERROR|REFUSED")
else()
  set(badkinds "ERROR|REFUSED|GAMEOVER")
endif()
file(STRINGS ${log} bad REGEX "^[0-9-]+ (${badkinds})" ENCODING UTF-8)
if(bad OR NOT status EQUAL 0)
  list(JOIN bad "\n" badtext)
  message(FATAL_ERROR "${PLAY} exited with ${status} (log: ${log})\n${stderr}${badtext}")
endif()
find_program(PYTHON3 NAMES python3)
if(NOT PYTHON3)
  message(FATAL_ERROR "${PLAY}: the walkthrough checks need python3")
endif()
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
if(DEFINED LANGUAGE)
  execute_process(
    COMMAND ${PYTHON3} ${here}/translated_run.py ${log} ${KOREAN} ${CATALOG} ${EPILOGUE} ${ENDING}
    OUTPUT_VARIABLE translated
    RESULT_VARIABLE translatedstatus)
  if(NOT translatedstatus EQUAL 0)
    message(FATAL_ERROR "${PLAY} in ${LANGUAGE}: (log: ${log})\n${translated}")
  endif()
else()
file(STRINGS ${log} announces REGEX "^[0-9-]+ ANNOUNCE " ENCODING UTF-8)
if(ENDING STREQUAL "gameover")
  file(STRINGS ${log} over REGEX "^[0-9-]+ GAMEOVER$" ENCODING UTF-8)
  if(NOT over)
    message(FATAL_ERROR "${PLAY}: the play should end in a game over, and it did not (log: ${log})")
  endif()
else()
  set(found FALSE)
  foreach(line IN LISTS announces)
    string(FIND "${line}" " ANNOUNCE ${title}\\n" at)
    if(NOT at EQUAL -1)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${PLAY}: the epilogue (\"${title}\") never showed (log: ${log})")
  endif()
endif()

# Scenes that speak of their month must show in it, however late the player
# is: every scene of the date event files that stands under a heading "# N월"
# (its first text line, as a message or as the first line of a dialogue), and
# every message that begins "[N월]". The story's own dated scenes are held to
# their months by story_timing.py below.
set(dated)
get_filename_component(scenariodir ${EPILOGUE} DIRECTORY)
file(GLOB dateevents ${scenariodir}/../dateevn/*.evn)
foreach(events IN LISTS dateevents)
  file(STRINGS ${events} eventlines ENCODING UTF-8)
  set(month "")
  set(want "")
  foreach(line IN LISTS eventlines)
    if(line MATCHES "^# ([0-9]+)월")
      set(month ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# ")
      set(month "")
    elseif(month AND want STREQUAL "text")
      list(APPEND dated " MSG ${line}" ${month})
      set(want "")
    elseif(month AND want STREQUAL "talk" AND line STREQUAL "&start")
      set(want "talkline")
    elseif(month AND want STREQUAL "talkline")
      list(APPEND dated ": ${line}" ${month})
      set(want "")
    elseif(line STREQUAL ":dlg")
      set(want "text")
    elseif(line STREQUAL ":talk")
      set(want "talk")
    endif()
  endforeach()
endforeach()
file(STRINGS ${log} shown ENCODING UTF-8)
list(LENGTH dated datedcount)
math(EXPR lastpair "${datedcount} - 2")
foreach(line IN LISTS shown)
  if(NOT line MATCHES "^[0-9]+-([0-9]+)-[0-9]+-[0-9]+ ")
    continue()
  endif()
  set(shownmonth ${CMAKE_MATCH_1})
  if(line MATCHES "^[0-9-]+ MSG \\[([0-9]+)월\\]" AND NOT CMAKE_MATCH_1 EQUAL shownmonth)
    message(FATAL_ERROR "${PLAY}: a message of month ${CMAKE_MATCH_1} showed in month ${shownmonth}: ${line}")
  endif()
  foreach(i RANGE 0 ${lastpair} 2)
    list(GET dated ${i} opening)
    string(FIND "${line}" "${opening}" at)
    if(NOT at EQUAL -1)
      math(EXPR j "${i} + 1")
      list(GET dated ${j} month)
      if(NOT month EQUAL shownmonth)
        string(SUBSTRING "${line}" 0 90 cut)
        message(FATAL_ERROR "${PLAY}: a scene of month ${month} showed in month ${shownmonth}: ${cut}")
      endif()
    endif()
  endforeach()
endforeach()

# The story's calendar and pace (story_timing.py says what it checks): scenes
# that name a season show in it, scenes that contradict each other do not
# follow each other, and a turn end shows at most two story windows.
get_filename_component(datasrc ${scenariodir} DIRECTORY)
execute_process(
  COMMAND ${PYTHON3} ${here}/story_timing.py ${log} ${datasrc}
  OUTPUT_VARIABLE timing
  RESULT_VARIABLE timingstatus)
if(NOT timingstatus EQUAL 0)
  message(FATAL_ERROR "${PLAY}: the story's scenes break its calendar or pace (log: ${log})\n${timing}")
endif()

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
message(STATUS "${PLAY}: ${ENDING} reached; ${date}")
