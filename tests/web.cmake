# The web build's tests, one for each file of tests/web/*.test.mjs, so that they run side by
# side: the page in headless Chromium, driven by Playwright (npm ci installs it), and the
# page's pure scripts in node alone (the files that open no page).
find_program(NODE node REQUIRED)
file(GLOB webTests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.test.mjs)
foreach(file IN LISTS webTests)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
    file(READ ${file} source)
    string(FIND "${source}" "./page.mjs" opensPages)
    if(opensPages EQUAL -1)
        set(name Script.${name})
    else()
        set(name Browser.${name})
    endif()
    add_test(NAME ${name} COMMAND ${NODE} --test ${file})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "SITE_DIR=${COINS_SITE_DIR};TRANSCRIPT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/transcripts;SCREENSHOT_DIR=${PROJECT_BINARY_DIR}")
endforeach()
