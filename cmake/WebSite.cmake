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
# The small allocator and -Oz keep the script small: the game allocates little, and rarely.
# Its reads unwind through direct calls alone (the game makes no call through a pointer on
# the way to one), so Asyncify leaves indirect calls as they are; every golden transcript
# plays in the page to show it. The page hands the game its calls alone, none of the glue's
# options, and every browser it runs in has a TextDecoder.
target_link_options(coins PRIVATE
    -sASYNCIFY
    -sASYNCIFY_IGNORE_INDIRECT
    -sSINGLE_FILE
    -sMODULARIZE
    -sEXPORT_NAME=createCoins
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sMALLOC=emmalloc
    -sINCOMING_MODULE_JS_API=[]
    -sTEXTDECODER=2
    -Oz
    "-sEXPORTED_FUNCTIONS=_main,_coinsBestMove")
# The compiler's glue is minified whole (its names too) by the page's own bundler: a sixth of
# the script, so that the site with its lessons stays within its budget.
find_program(COINS_ESBUILD esbuild HINTS ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/.bin NO_DEFAULT_PATH)
if(COINS_ESBUILD)
    add_custom_command(TARGET coins POST_BUILD
        COMMAND ${COINS_ESBUILD} $<TARGET_FILE:coins> --minify --target=es2022 --log-level=warning
                --allow-overwrite --outfile=$<TARGET_FILE:coins>
        VERBATIM)
endif()

# The page's files as they stand (the stylesheet minified); the scripts of web/ are ES
# modules, bundled from page.js into one classic script, page.js, with its source map:
# file:// refuses modules. Both are esbuild's, a devDependency that npm ci installs.
set(pageFiles index.html style.css manifest.webmanifest icon.svg icon-192.png icon-512.png
    icon-maskable-512.png)
set(pageScript page.js)
find_program(COINS_ESBUILD esbuild HINTS ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/.bin NO_DEFAULT_PATH)
if(NOT COINS_ESBUILD)
    message(FATAL_ERROR "esbuild not found: the site's scripts are bundled with esbuild, which "
                        "npm ci installs (run it in the project's root)")
endif()
set(sitePages "")
foreach(file IN LISTS pageFiles)
    set(page ${COINS_SITE_DIR}/${file})
    if(file MATCHES "\\.css$")
        add_custom_command(
            OUTPUT ${page}
            COMMAND ${COINS_ESBUILD} ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} --minify
                    --log-level=warning --outfile=${page}
            DEPENDS web/${file} ${COINS_ESBUILD}
            COMMENT "Minifying ${file}"
            VERBATIM)
    else()
        configure_file(web/${file} ${page} COPYONLY)
    endif()
    list(APPEND sitePages ${page})
endforeach()
# The QR encoder that the bundle takes from node_modules ships its licence's notice beside it.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/node_modules/uqr/LICENSE ${COINS_SITE_DIR}/uqr-LICENSE.txt COPYONLY)
file(GLOB pageModules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.js)
# The bundle is given the build's name, a digest of the game and the modules: a game kept in
# a tab is played again only by the build that kept it.
add_custom_command(
    OUTPUT ${COINS_SITE_DIR}/${pageScript} ${COINS_SITE_DIR}/${pageScript}.map
    COMMAND ${CMAKE_COMMAND} -DESBUILD=${COINS_ESBUILD} -DENTRY=${CMAKE_CURRENT_SOURCE_DIR}/web/${pageScript}
            -DOUTPUT=${COINS_SITE_DIR}/${pageScript} "-DNAMED=$<TARGET_FILE:coins>;${pageModules}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/BundlePage.cmake
    DEPENDS coins ${pageModules} ${COINS_ESBUILD} cmake/BundlePage.cmake
    COMMENT "Bundling the page's scripts"
    VERBATIM)
list(APPEND sitePages ${COINS_SITE_DIR}/${pageScript})

# The list goes to the script with commas between its items.
set(cachedFiles ${pageFiles} ${pageScript} coins.js)
string(REPLACE ";" "," cachedFiles "${cachedFiles}")
add_custom_command(
    OUTPUT ${COINS_SITE_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${COINS_SITE_DIR}
            -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
            "-DFILES=${cachedFiles}" -DESBUILD=${COINS_ESBUILD}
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
