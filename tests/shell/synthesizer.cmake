# The game program and the music synthesizer: the program is not linked
# against FluidSynth or what it pulls in (SDL2, PulseAudio, JACK, the codec
# libraries), and it starts and shows its title whether or not the library
# can be found; when it can, the title tune is rendered (through FluidSynth's
# file driver, so a machine without a sound card hears it too).
#   cmake -DGAME=<TheBrimwold> -DBUILD=<build folder> -DWORK=<scratch folder>
#         -DCHECK=links|hidden|present -P synthesizer.cmake
foreach(var GAME BUILD WORK CHECK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "synthesizer.cmake needs -D${var}=...")
  endif()
endforeach()

if(CHECK STREQUAL "links")
  execute_process(COMMAND ldd ${GAME} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT libraries MATCHES "libQt6Widgets")
    message(FATAL_ERROR "ldd could not list the game's libraries (${status}):\n${libraries}")
  endif()
  foreach(library libfluidsynth libSDL2 libpulse libjack libsndfile libinstpatch libFLAC libmp3lame)
    if(libraries MATCHES "${library}")
      message(FATAL_ERROR "the game is linked against ${library}:\n${libraries}")
    endif()
  endforeach()
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(sound ${WORK}/title.raw)
# A runtime folder of the run's own keeps Qt from warning on the console.
file(MAKE_DIRECTORY ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# A home and configuration folder of its own: the player's settings (music
# off, say) are never the developer's.
file(MAKE_DIRECTORY ${WORK}/home/.config)
set(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${WORK}/runtime HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config
        BRIM_AUDIO_DRIVER=file BRIM_AUDIO_FILE=${sound})
if(CHECK STREQUAL "hidden")
  list(APPEND env BRIM_SYNTH_LIBRARY=libfluidsynth-hidden.so.3)
endif()

# To the title and out again.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${GAME} --quit-at-title
  WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status ERROR_VARIABLE stderr)
if(NOT status EQUAL 0 OR NOT stderr STREQUAL "")
  message(FATAL_ERROR "the game did not start to its title (${status}):\n${stderr}")
endif()

# Four seconds at the title, then stopped as a player would close it.
file(REMOVE ${sound})
execute_process(COMMAND timeout -s TERM 4 ${CMAKE_COMMAND} -E env ${env} ${GAME}
  WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status ERROR_VARIABLE stderr)
if(NOT status EQUAL 124 OR NOT stderr STREQUAL "")
  message(FATAL_ERROR "the game did not stay at its title until stopped (${status}):\n${stderr}")
endif()
set(heard FALSE)
if(EXISTS ${sound})
  file(READ ${sound} samples HEX)
  if(samples MATCHES "[1-9a-f]")
    set(heard TRUE)
  endif()
endif()
if(CHECK STREQUAL "hidden" AND heard)
  message(FATAL_ERROR "music was rendered though the library was hidden")
elseif(CHECK STREQUAL "present" AND NOT heard)
  message(FATAL_ERROR "the title tune was not rendered")
endif()
