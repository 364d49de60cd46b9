# The native build's tests: what the build installs and packages, the game's code
# in-process, and the real program over pipes, files and terminals. A part that this system
# lacks the means for is skipped, and configuring says what goes untested.

# What the build installs and packages.
find_program(BASH bash)
find_program(DPKG_DEB dpkg-deb)
find_program(LINTIAN lintian)
if(NOT BASH)
    message(STATUS "bash not found: the install, the manual page and the package go untested")
else()
    # Adds a test of what the build installs: install_test in the given mode.
    function(add_install_test name mode)
        add_test(NAME ${name}
            COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/install_test ${mode} ${PROJECT_BINARY_DIR}
                    ${PROJECT_SOURCE_DIR} ${COINS_INSTALL_BINDIR})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${COINS_TEST_TIMEOUT} ${ARGN})
    endfunction()
    add_install_test(ManPage.FormatsWithoutWarnings manpage)
    add_install_test(Install.PutsProgramAndManPageUnderDestdir install)
    if(DPKG_DEB)
        add_install_test(Package.DebianPackagePlaysFromAScratchRoot package)
    else()
        message(STATUS "dpkg-deb not found: the Debian package goes untested")
    endif()
    if(DPKG_DEB AND LINTIAN)
        # lintian reads the whole package and takes a while of its own.
        add_install_test(Package.LintianFindsNoErrorOrWarning lintian TIMEOUT 300)
    else()
        message(STATUS "lintian not found: the Debian package goes unchecked by Debian's rules")
    endif()
endif()

if(COINS_REQUIRE_GTEST)
    find_package(GTest REQUIRED)
else()
    find_package(GTest QUIET)
endif()
if(NOT GTest_FOUND)
    message(STATUS "GoogleTest not found: the in-process and program-level tests go untested")
elseif(NOT UNIX)
    # The sessions run on POSIX descriptors; the rule alone needs nothing of the system.
    message(STATUS "Not a POSIX system: only the best-move rule is tested")
    include(GoogleTest)
    add_executable(unit_tests bestmove_test.cpp)
    target_link_libraries(unit_tests PRIVATE coinsgame GTest::gtest_main)
    gtest_discover_tests(unit_tests PROPERTIES TIMEOUT ${COINS_TEST_TIMEOUT})
else()
    include(GoogleTest)

    # In-process tests of the game's code.
    add_executable(unit_tests
        bestmove_test.cpp
        say_test.cpp
        session_test.cpp)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # It sizes a pipe down with F_SETPIPE_SZ, which Linux alone has.
        target_sources(unit_tests PRIVATE interruption_test.cpp)
    else()
        message(STATUS "Not Linux: sessions under an interrupting timer go untested")
    endif()
    target_link_libraries(unit_tests PRIVATE coinsgame GTest::gtest_main)
    target_compile_definitions(unit_tests PRIVATE
        TRANSCRIPT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/transcripts")
    gtest_discover_tests(unit_tests PROPERTIES TIMEOUT ${COINS_TEST_TIMEOUT})

    # What the game tells a host and what each read asks for, on recording doubles of the
    # platform and the host linked beneath the game's code in place of the real ones.
    add_executable(host_events_tests host_events_test.cpp recording.cpp)
    target_link_libraries(host_events_tests PRIVATE coinsgame_core GTest::gtest_main)
    gtest_discover_tests(host_events_tests PROPERTIES TIMEOUT ${COINS_TEST_TIMEOUT})

    # Tests of the real program over its console: pipes, files and terminals.
    add_library(coins_process STATIC process.cpp)
    target_include_directories(coins_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(coins_process PUBLIC coins_options GTest::gtest)
    target_compile_definitions(coins_process PUBLIC
        COINS_BINARY="$<TARGET_FILE:coins>"
        TRANSCRIPT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/transcripts")
    add_dependencies(coins_process coins)

    set(programTests transcript_test.cpp console_test.cpp)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        list(APPEND programTests terminal_test.cpp)
    else()
        message(STATUS "Not Linux: the program on a pseudo-terminal goes untested")
    endif()
    # The seed from the clock and the diagnostic under short writes, seen by preloading
    # stand-ins for time() and write() into the program: the dynamic loader of Linux does
    # that, the sanitizers' runtime refuses it.
    set(fixedTime 4296201863)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT COINS_SANITIZE)
        add_library(fixed_time MODULE fixed_time.cpp)
        target_link_libraries(fixed_time PRIVATE coins_options)
        target_compile_definitions(fixed_time PRIVATE FIXED_TIME=${fixedTime})
        add_library(short_writes MODULE short_writes.cpp)
        target_link_libraries(short_writes PRIVATE coins_options)
        list(APPEND programTests preload_test.cpp)
    else()
        message(STATUS "Not Linux, or under the sanitizers: the seed from the clock and the "
                       "diagnostic under short writes go untested")
    endif()
    add_executable(program_tests ${programTests})
    target_link_libraries(program_tests PRIVATE coins_process GTest::gtest_main
        $<$<PLATFORM_ID:Linux>:util>)
    if(TARGET fixed_time)
        target_compile_definitions(program_tests PRIVATE FIXED_TIME=${fixedTime}
            FIXED_TIME_LIBRARY="$<TARGET_FILE:fixed_time>"
            SHORT_WRITES_LIBRARY="$<TARGET_FILE:short_writes>")
        add_dependencies(program_tests fixed_time short_writes)
    endif()
    gtest_discover_tests(program_tests PROPERTIES TIMEOUT ${COINS_TEST_TIMEOUT})
endif()
