# Bundles the page's ES modules from ENTRY into one classic script, OUTPUT, with its source
# map, by esbuild (ESBUILD), naming the build in it as COINS_BUILD: a digest of the files of
# NAMED (the compiled game and the modules), so that each build that changes one has a name
# of its own.
# Usage: cmake -DESBUILD=... -DENTRY=... -DOUTPUT=... -DNAMED=a;b;... -P BundlePage.cmake
set(digests "")
foreach(file IN LISTS NAMED)
    file(SHA256 ${file} digest)
    string(APPEND digests "${digest};")
endforeach()
string(SHA256 buildName "${digests}")
string(SUBSTRING ${buildName} 0 16 buildName)
execute_process(
    COMMAND ${ESBUILD} ${ENTRY} --bundle --format=iife --minify --sourcemap --target=es2022
            --log-level=warning "--define:COINS_BUILD=\"${buildName}\"" --outfile=${OUTPUT}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "esbuild could not bundle ${ENTRY}")
endif()
