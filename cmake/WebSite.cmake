# The game in a web page: a static site in build/web/site that any file server, any web
# host or a browser opening index.html from disk plays, with no network. The compiled game
# is one script (its WebAssembly inside), so that nothing is fetched by path; each session
# is a new instance of it.
set(COINS_SITE_DIR ${CMAKE_CURRENT_BINARY_DIR}/site)
set_target_properties(coins PROPERTIES
    OUTPUT_NAME coins
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${COINS_SITE_DIR})
target_link_options(coins PRIVATE
    -sASYNCIFY
    -sSINGLE_FILE
    -sMODULARIZE
    -sEXPORT_NAME=createCoins
    -sENVIRONMENT=web
    -sFILESYSTEM=0)

set(pageFiles index.html page.js style.css)
foreach(file IN LISTS pageFiles)
    configure_file(web/${file} ${COINS_SITE_DIR}/${file} COPYONLY)
endforeach()
