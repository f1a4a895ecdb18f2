# libFuzzer targets, built with clang when it is installed (the game itself builds with any
# compiler). Each ctest case runs one target for a bounded time from the seed corpus in the tree;
# new inputs go to a folder of the build tree, never into the sources.
find_program(HV_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT HV_CLANGXX)
    message(STATUS "clang++ not found: the fuzz targets are not built")
    return()
endif()
# A clang without its sanitizer runtimes (libclang-rt) cannot link a fuzz target: try once per
# compiler and leave the targets out rather than break the build.
if(NOT HV_FUZZ_LINKS_WITH STREQUAL HV_CLANGXX)
    set(probe ${CMAKE_BINARY_DIR}/fuzz_probe)
    file(WRITE ${probe}.cpp "#include <cstddef>\n#include <cstdint>\n"
                            "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) "
                            "{ return 0; }\n")
    execute_process(COMMAND ${HV_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp
                            -o ${probe}
                    RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT probe_rc EQUAL 0)
        message(STATUS "${HV_CLANGXX} cannot link a libFuzzer target: the fuzz targets are not built")
        return()
    endif()
    set(HV_FUZZ_LINKS_WITH ${HV_CLANGXX} CACHE INTERNAL "clang++ that links libFuzzer targets")
endif()
set(HV_FUZZ_SECONDS 8 CACHE STRING "Seconds each fuzz target runs in the test suite")
set(fuzz_dir ${PROJECT_SOURCE_DIR}/tests/fuzz)
set(fuzz_flags -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
               -I${PROJECT_SOURCE_DIR}/src)

function(hv_fuzzer name corpus)
    set(out ${CMAKE_BINARY_DIR}/fuzz_${name})
    set(srcs ${ARGN})
    add_custom_command(OUTPUT ${out}
                       COMMAND ${HV_CLANGXX} ${fuzz_flags} ${srcs} -o ${out}
                       DEPENDS ${srcs} COMMAND_EXPAND_LISTS
                       COMMENT "Building fuzz target ${name} with clang")
    add_custom_target(build_fuzz_${name} ALL DEPENDS ${out})
    set(found ${CMAKE_BINARY_DIR}/fuzz_found/${name})
    add_test(NAME fuzz.${name}
             COMMAND sh -c "mkdir -p '${found}' && exec '${out}' -max_total_time=${HV_FUZZ_SECONDS} -seed=1 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 '${found}' '${fuzz_dir}/corpus/${corpus}'")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 3600 LABELS torture)
endfunction()

hv_fuzzer(prefs_decode prefs
          ${fuzz_dir}/PrefsDecodeFuzz.cpp ${PROJECT_SOURCE_DIR}/src/engine/prefs/PrefsFormat.cpp)
# The parser applies its events to the engine's input model: the whole input folder comes along.
file(GLOB input_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/input/*.cpp)
hv_fuzzer(input_script script
          ${fuzz_dir}/InputScriptFuzz.cpp ${PROJECT_SOURCE_DIR}/src/app/runner/InputScript.cpp
          ${PROJECT_SOURCE_DIR}/src/app/runner/Quoted.cpp
          ${PROJECT_SOURCE_DIR}/src/engine/prefs/PrefsFile.cpp
          ${input_srcs})
