# Writes the site's service worker from its template: a cache name made of a digest of every
# file of the site, so that each build that changes a file gets a cache of its own, and the
# list of the files to cache; with ESBUILD, its comments and blanks taken out, as a browser
# loads it (the template is the worker to read).
# Usage: cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -DFILES=a,b,... [-DESBUILD=...]
#        -P ServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE_DIR}/${file} digest)
    string(APPEND digests "${file}:${digest};")
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 buildDigest "${digests}")
string(SUBSTRING ${buildDigest} 0 16 buildDigest)
set(CACHE_NAME coins-${buildDigest})
set(SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
if(ESBUILD)
    execute_process(
        COMMAND ${ESBUILD} ${SITE_DIR}/sw.js --minify-whitespace --log-level=warning --allow-overwrite
                --outfile=${SITE_DIR}/sw.js
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "esbuild could not minify the service worker")
    endif()
endif()
