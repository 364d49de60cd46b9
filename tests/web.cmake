# The web build's tests. The page's pure scripts have node tests of their own
# (tests/web/*.test.mjs), one CTest entry each. The browser tests (tests/web/*.browser.mjs) run
# on Playwright's runner in headless Chromium (npm ci installs both), one worker for each
# entry so that CTest alone shares out the cores: one entry for each file, and for the files
# about views one for each of the seven views, as the runner's projects name them. The
# longest files (taps, board, history, lessons) run in two shards, as two entries, so that no
# entry holds up the rest, and the lessons' longest test in an entry of its own.
find_program(NODE node REQUIRED)
set(playwright ${PROJECT_SOURCE_DIR}/node_modules/@playwright/test/cli.js)
set(webEnvironment
    "SITE_DIR=${COINS_SITE_DIR}"
    "TRANSCRIPT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/transcripts"
    "SCREENSHOT_DIR=${PROJECT_BINARY_DIR}")

# The game's own best move for the node tests of the lessons' puzzles: bestmove.cpp and the
# page's export linked a second time, for node, as a CommonJS module (this emscripten's ES
# modules for node do not load) with no Asyncify (nothing in it suspends). Built for the
# tests alone; the site never loads it.
add_executable(bestmove_node
    ${PROJECT_SOURCE_DIR}/src/bestmove.cpp ${PROJECT_SOURCE_DIR}/src/page_exports.cpp)
target_include_directories(bestmove_node PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(bestmove_node PRIVATE coins_options)
set_target_properties(bestmove_node PROPERTIES
    SUFFIX .cjs RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)
target_link_options(bestmove_node PRIVATE
    -sENVIRONMENT=node
    -sMODULARIZE
    -sSINGLE_FILE
    -sFILESYSTEM=0
    --no-entry
    "-sEXPORTED_FUNCTIONS=_coinsBestMove")
list(APPEND webEnvironment "COINS_BESTMOVE=$<TARGET_FILE:bestmove_node>")

file(GLOB nodeTests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.test.mjs)
foreach(file IN LISTS nodeTests)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
    add_test(NAME Script.${name} COMMAND ${NODE} --test ${file})
    # The path's file plays 10,000 scripted pupils (some 12 s alone): a loaded machine, with
    # the browser tests beside it, may take several times that.
    set_tests_properties(Script.${name} PROPERTIES TIMEOUT 180 ENVIRONMENT "${webEnvironment}")
endforeach()

# The views' names, as the runner's projects take them.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/web/views.mjs viewLines REGEX "{ name: \"")
set(views)
foreach(line IN LISTS viewLines)
    string(REGEX MATCH "name: \"([^\"]+)\"" found "${line}")
    list(APPEND views ${CMAKE_MATCH_1})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/views.mjs)

file(GLOB browserTests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.browser.mjs)
foreach(file IN LISTS browserTests)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.browser\\.mjs$" "" name ${name})
    if(name MATCHES "^(views|access)$")
        set(projects ${views})
    else()
        set(projects desktop)
    endif()
    set(shards 1)
    if(name MATCHES "^(taps|board|history|lessons)$")
        set(shards 2)
    endif()
    # A file's tests tagged @long (the path's whole walk, a minute of taps) are an entry of
    # their own, which CTest starts first (the highest COST), beside the rest of the file.
    set(long "")
    file(READ ${file} source)
    if(source MATCHES "tag: \"@long\"")
        set(long --grep-invert @long)
        set(entry Browser.${name}.long)
        add_test(NAME ${entry}
                 COMMAND ${NODE} ${playwright} test --config ${PROJECT_SOURCE_DIR}/playwright.config.mjs
                         --project=desktop --grep @long ${file}
                 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${entry} PROPERTIES TIMEOUT 300 COST 1000 ENVIRONMENT
            "${webEnvironment};COINS_TEST_RESULTS=${PROJECT_BINARY_DIR}/test-results/${entry}")
    endif()
    foreach(project IN LISTS projects)
        foreach(shard RANGE 1 ${shards})
            set(entry Browser.${name})
            if(NOT project STREQUAL "desktop")
                string(APPEND entry .${project})
            endif()
            if(shards GREATER 1)
                string(APPEND entry .${shard})
            endif()
            add_test(NAME ${entry}
                     COMMAND ${NODE} ${playwright} test --config ${PROJECT_SOURCE_DIR}/playwright.config.mjs
                             --project=${project} --shard=${shard}/${shards} ${long} ${file}
                     WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
            set_tests_properties(${entry} PROPERTIES TIMEOUT 300 ENVIRONMENT
                "${webEnvironment};COINS_TEST_RESULTS=${PROJECT_BINARY_DIR}/test-results/${entry}")
        endforeach()
    endforeach()
endforeach()
