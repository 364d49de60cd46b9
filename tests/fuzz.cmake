# The fuzzing build's test: libFuzzer plays arbitrary bytes as whole sessions, in a bounded
# run seeded with the inputs of the golden transcripts.
set(COINS_FUZZ_SECONDS 60 CACHE STRING "Seconds of the bounded fuzzing run")
add_executable(session_fuzzer session_fuzzer.cpp)
target_include_directories(session_fuzzer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(session_fuzzer PRIVATE coinsgame)
target_compile_definitions(session_fuzzer PRIVATE
    TRANSCRIPT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/transcripts")
target_link_options(session_fuzzer PRIVATE -fsanitize=fuzzer)
file(GLOB seeds ${CMAKE_CURRENT_SOURCE_DIR}/transcripts/*.in)
file(COPY ${seeds} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/corpus)
add_test(NAME Fuzz.SessionsEndWellOnAnyInput
    COMMAND session_fuzzer -max_total_time=${COINS_FUZZ_SECONDS} -timeout=5
            -max_len=4096 -print_final_stats=1 ${CMAKE_CURRENT_BINARY_DIR}/corpus)
math(EXPR fuzzBound "${COINS_FUZZ_SECONDS} + 120")
set_tests_properties(Fuzz.SessionsEndWellOnAnyInput PROPERTIES TIMEOUT ${fuzzBound})
