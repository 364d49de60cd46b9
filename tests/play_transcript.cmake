# Plays one golden transcript: PROGRAM (under EMULATOR, when given) with INPUT as its
# standard input must write exactly the transcript's .out beside it and end with status 0.
# Line ends are compared as LF: a Windows console program writes CR LF, and this is the
# one place that reads them back as LF.
# Usage: cmake -DPROGRAM=... [-DEMULATOR=...] -DINPUT=dir/NAME.in -P play_transcript.cmake
string(REGEX REPLACE "\\.in$" ".out" expectedFile "${INPUT}")
execute_process(
    COMMAND ${EMULATOR} ${PROGRAM}
    INPUT_FILE ${INPUT}
    OUTPUT_VARIABLE output
    RESULT_VARIABLE status)
file(READ ${expectedFile} expected)
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
if(NOT output STREQUAL expected)
    get_filename_component(name ${INPUT} NAME_WE)
    set(got ${CMAKE_CURRENT_BINARY_DIR}/${name}.got)
    file(WRITE ${got} "${output}")
    message(FATAL_ERROR "${PROGRAM} wrote other than ${expectedFile}: see ${got}")
endif()
