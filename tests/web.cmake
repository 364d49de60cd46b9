# The web build's tests: the page in headless Chromium, driven by Playwright (npm ci
# installs it).
find_program(NODE node REQUIRED)
add_test(NAME Browser.PlaysThePage
    COMMAND ${NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.mjs)
set_tests_properties(Browser.PlaysThePage PROPERTIES TIMEOUT 300
    ENVIRONMENT "SITE_DIR=${COINS_SITE_DIR};TRANSCRIPT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/transcripts;SCREENSHOT_DIR=${PROJECT_BINARY_DIR}")
