# Loads one saved game of the corpus with brimwold-sim and plays on from it,
# on a fresh copy of the data folder with a home folder of its own; the
# corpus itself is only copied. Fails on a non-zero exit, an ERROR, REFUSED
# or GAMEOVER line, a save older than the data folder's content that is not
# told it was brought up to date (exactly once), a save of today's content
# that is told so, a save that is not the same game byte for byte when it is
# saved again at once with nothing to add, an epilogue that never shows
# (ENDING=epilogue), fewer than
# a year of turns played after the load, or, with ENDING=refused:TEXT, a load
# that is not refused with an error saying TEXT.
#   cmake -DSIM=<brimwold-sim> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DSAVE=<corpus slot folder> -DPLAY=<play file> -DWHO="--chr 0" -DSEED=<n>
#         -DENDING=<epilogue|playon|refused:TEXT> -DEPILOGUE=<epilogue.scn> -P corpus.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var SIM DATA WORK SAVE PLAY WHO SEED ENDING EPILOGUE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "corpus.cmake needs -D${var}=...")
  endif()
endforeach()

# A date Y-M-W-T as a count of turns.
function(turnindex date out)
  string(REPLACE "-" ";" parts "${date}")
  list(GET parts 0 y)
  list(GET parts 1 m)
  list(GET parts 2 w)
  list(GET parts 3 t)
  math(EXPR n "((${y} * 12 + ${m} - 1) * 4 + ${w} - 1) * 5 + ${t} - 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The content versions: the save's (0 without its version file) and the data folder's.
set(savecontent 0)
if(EXISTS ${SAVE}/version.txt)
  file(STRINGS ${SAVE}/version.txt contentline REGEX "^content ")
  string(REGEX REPLACE "^content ([0-9]+).*" "\\1" savecontent "${contentline}")
endif()
set(datacontent 0)
if(EXISTS ${DATA}/contentversion.txt)
  # Its second line holds the number; the first says what the file is.
  file(STRINGS ${DATA}/contentversion.txt datalines REGEX "^[0-9]+")
  string(STRIP "${datalines}" datacontent)
endif()

# The save's date: lines 2 to 5 of its main file.
file(STRINGS ${SAVE}/mainsave.sav head LIMIT_COUNT 5)
list(SUBLIST head 1 4 savedate)
list(TRANSFORM savedate STRIP)
list(JOIN savedate "-" savedate)
turnindex(${savedate} savedturn)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home/.config)
file(COPY ${DATA} DESTINATION ${WORK})
file(REMOVE_RECURSE ${WORK}/data/save/save9)
file(COPY ${SAVE}/ DESTINATION ${WORK}/data/save/save9)
separate_arguments(who UNIX_COMMAND "${WHO}")
set(log ${WORK}/corpus.log)
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK}/home/.config)
set(refused FALSE)
if(ENDING MATCHES "^refused:(.*)")
  set(refused TRUE)
  set(refusal "${CMAKE_MATCH_1}")
  set(playon)
else()
  set(playon --turns 240)
endif()
execute_process(
  COMMAND ${SIM} ${who} --seed ${SEED} --data ${WORK}/data --play ${PLAY} ${playon}
  OUTPUT_FILE ${log}
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)

# A save loaded and saved at once keeps the game's files byte for byte when
# the upgrade had nothing to add (a save of today's content, or of older
# content whose lists the data folder still has), and gains the version file.
if(NOT refused)
  file(WRITE ${WORK}/resave.play "load 9\nsave 8\n")
  execute_process(
    COMMAND ${SIM} ${who} --seed ${SEED} --data ${WORK}/data --play ${WORK}/resave.play
    OUTPUT_FILE ${WORK}/resave.log
    RESULT_VARIABLE resavestatus)
  file(STRINGS ${WORK}/resave.log resavebad REGEX "^[0-9-]+ (ERROR|REFUSED)" ENCODING UTF-8)
  file(STRINGS ${WORK}/resave.log resaveupgrade REGEX "^[0-9-]+ UPGRADED " ENCODING UTF-8)
  if(resavebad OR NOT resavestatus EQUAL 0)
    message(FATAL_ERROR "${SAVE}: loading and saving again failed (log: ${WORK}/resave.log)")
  endif()
  file(STRINGS ${WORK}/data/save/save8/version.txt resaved REGEX "^content ")
  if(NOT resaved STREQUAL "content ${datacontent}")
    message(FATAL_ERROR "${SAVE}: saved again, the slot says '${resaved}' instead of content ${datacontent}")
  endif()
  if(NOT resaveupgrade OR resaveupgrade MATCHES "더해진 것은 없습니다")
    file(GLOB savedfiles RELATIVE ${SAVE} ${SAVE}/*)
    file(GLOB resavedfiles RELATIVE ${WORK}/data/save/save8 ${WORK}/data/save/save8/*)
    list(REMOVE_ITEM savedfiles version.txt)
    list(REMOVE_ITEM resavedfiles version.txt)
    if(NOT savedfiles STREQUAL resavedfiles)
      message(FATAL_ERROR "${SAVE}: saved again, the slot holds other files:\n${savedfiles}\n${resavedfiles}")
    endif()
    foreach(name IN LISTS savedfiles)
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAVE}/${name} ${WORK}/data/save/save8/${name}
        RESULT_VARIABLE differs)
      if(differs)
        message(FATAL_ERROR "${SAVE}: saved again at once, ${name} differs from the corpus save")
      endif()
    endforeach()
  endif()
endif()

file(STRINGS ${log} errors REGEX "^[0-9-]+ ERROR " ENCODING UTF-8)
file(STRINGS ${log} upgraded REGEX "^[0-9-]+ UPGRADED " ENCODING UTF-8)
if(refused)
  string(FIND "${errors}" "${refusal}" at)
  if(NOT status EQUAL 1 OR at EQUAL -1 OR upgraded)
    message(FATAL_ERROR "${SAVE}: the load should be refused saying '${refusal}' (exit ${status}, log: ${log})\n${errors}")
  endif()
  return()
endif()

file(STRINGS ${log} bad REGEX "^[0-9-]+ (ERROR|REFUSED|GAMEOVER)" ENCODING UTF-8)
if(bad OR NOT status EQUAL 0)
  list(JOIN bad "\n" badtext)
  message(FATAL_ERROR "${SAVE} exited with ${status} (log: ${log})\n${stderr}${badtext}")
endif()

list(LENGTH upgraded told)
if(savecontent LESS datacontent AND NOT told EQUAL 1)
  message(FATAL_ERROR "${SAVE}: a save of content ${savecontent} under data of content ${datacontent} was told ${told} times that it was brought up to date (log: ${log})")
endif()
if(NOT savecontent LESS datacontent AND told GREATER 0)
  message(FATAL_ERROR "${SAVE}: a save of today's content ${savecontent} was told it was brought up to date (log: ${log})")
endif()

if(ENDING STREQUAL "epilogue")
  include(${CMAKE_CURRENT_LIST_DIR}/../walkthrough/epiloguetitle.cmake)
  epiloguetitle(${EPILOGUE} title)
  file(STRINGS ${log} announces REGEX "^[0-9-]+ ANNOUNCE ${title}\\\\n" ENCODING UTF-8)
  if(NOT announces)
    message(FATAL_ERROR "${SAVE}: the epilogue (\"${title}\") never showed after the load (log: ${log})")
  endif()
endif()

file(STRINGS ${log} dateline REGEX "^STATE date " ENCODING UTF-8)
string(REGEX REPLACE "^STATE date " "" enddate "${dateline}")
turnindex(${enddate} endturn)
math(EXPR played "${endturn} - ${savedturn}")
if(played LESS 240)
  message(FATAL_ERROR "${SAVE}: only ${played} turns were played after the load (${savedate} to ${enddate}; log: ${log})")
endif()
