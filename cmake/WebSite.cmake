# The game in a web page: a static site in build/web/site that any file server, any web
# host or a browser opening index.html from disk plays. The compiled game is one script
# (its WebAssembly inside), so that nothing is fetched by path; each session is a new
# instance of it. Served over http(s), the site installs as an app and plays offline: a
# service worker caches its files under a name tied to the build.
set(COINS_SITE_DIR ${CMAKE_CURRENT_BINARY_DIR}/site)
set_target_properties(coins PROPERTIES
    OUTPUT_NAME coins
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${COINS_SITE_DIR})
target_sources(coins PRIVATE src/page_exports.cpp)
target_link_options(coins PRIVATE
    -sASYNCIFY
    -sSINGLE_FILE
    -sMODULARIZE
    -sEXPORT_NAME=createCoins
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    "-sEXPORTED_FUNCTIONS=_main,_coinsBestMove")

set(pageFiles index.html kept.js words.js link.js session.js board.js draw.js updates.js page.js
    style.css manifest.webmanifest icon.svg icon-192.png
    icon-512.png icon-maskable-512.png)
set(sitePages "")
foreach(file IN LISTS pageFiles)
    configure_file(web/${file} ${COINS_SITE_DIR}/${file} COPYONLY)
    list(APPEND sitePages ${COINS_SITE_DIR}/${file})
endforeach()

# The list goes to the script with commas between its items.
set(cachedFiles ${pageFiles} coins.js)
string(REPLACE ";" "," cachedFiles "${cachedFiles}")
add_custom_command(
    OUTPUT ${COINS_SITE_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${COINS_SITE_DIR}
            -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
            "-DFILES=${cachedFiles}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ServiceWorker.cmake
    DEPENDS coins ${sitePages} web/sw.js.in cmake/ServiceWorker.cmake
    COMMENT "Writing the service worker of this build"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${COINS_SITE_DIR}/sw.js)

# cmake --build --preset web --target page_benchmark: how fast the page answers, early and
# late in a long session, at a desktop's size and a phone's (after npm ci).
find_program(NODE node)
if(NODE)
    add_custom_target(page_benchmark
        COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/bench/page_bench.mjs ${COINS_SITE_DIR}
        DEPENDS site
        USES_TERMINAL
        VERBATIM)
endif()
