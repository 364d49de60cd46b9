# The Windows cross build's tests: every golden transcript played with coins.exe under wine,
# the toolchain's emulator (the same dialogue, its CR LF line ends read as LF), and the
# program on pipes: a lone CR acted on at once, Ctrl-Z ending piped input, and the
# diagnostic on standard error.
if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "No emulator for the target: the golden transcripts go unplayed")
else()
    set(winePrefix ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
    # wine sets up its prefix on the first run, with messages of its own: done once, first.
    add_test(NAME Wine.PreparesItsPrefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(Wine.PreparesItsPrefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    file(GLOB transcripts ${CMAKE_CURRENT_SOURCE_DIR}/transcripts/*.in)
    foreach(input IN LISTS transcripts)
        get_filename_component(name ${input} NAME_WE)
        add_test(NAME Wine.Plays${name}
            COMMAND ${CMAKE_COMMAND}
                "-DPROGRAM=$<TARGET_FILE:coins>"
                "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                -DINPUT=${input}
                -P ${CMAKE_CURRENT_SOURCE_DIR}/play_transcript.cmake)
        set_tests_properties(Wine.Plays${name} PROPERTIES
            TIMEOUT ${COINS_TEST_TIMEOUT} FIXTURES_REQUIRED wine)
    endforeach()
    # coins.exe on pipes fed by a script: wine_pipe_test in the given mode.
    find_program(BASH bash)
    function(add_pipe_test name mode)
        add_test(NAME Wine.${name}
            COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/wine_pipe_test ${mode}
                    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:coins>)
        set_tests_properties(Wine.${name} PROPERTIES
            TIMEOUT ${COINS_TEST_TIMEOUT} FIXTURES_REQUIRED wine)
    endfunction()
    if(BASH)
        add_pipe_test(ActsOnALoneCrAtOnceOnAPipe lone-cr)
        add_pipe_test(EndsPipedInputAtCtrlZ ctrl-z)
        add_pipe_test(WritesTheDiagnosticWholeOnStandardError stderr)
    else()
        message(STATUS "bash not found: coins.exe on pipes goes untested")
    endif()
    get_property(wineTests DIRECTORY PROPERTY TESTS)
    set_tests_properties(${wineTests} PROPERTIES
        ENVIRONMENT "WINEPREFIX=${winePrefix};WINEDEBUG=-all")
endif()
