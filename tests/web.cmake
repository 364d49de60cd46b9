# The web build's tests: the page in headless Chromium, driven by Playwright (npm ci
# installs it), one test for each file of tests/web/*.test.mjs, so that they run side by
# side.
find_program(NODE node REQUIRED)
file(GLOB browserTests ${CMAKE_CURRENT_SOURCE_DIR}/web/*.test.mjs)
foreach(file IN LISTS browserTests)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
    add_test(NAME Browser.${name} COMMAND ${NODE} --test ${file})
    set_tests_properties(Browser.${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "SITE_DIR=${COINS_SITE_DIR};TRANSCRIPT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/transcripts;SCREENSHOT_DIR=${PROJECT_BINARY_DIR}")
endforeach()
