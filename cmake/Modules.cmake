# Each folder of src/ is one static library; each folder of tests/ one test program.
# Globbing keeps adding a file a one-step change; CONFIGURE_DEPENDS re-globs on build.

function(hv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    if(HALVORINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# hv_module(NAME DIR dir [DEPS ...])
function(hv_module name)
    cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${M_DEPS})
        hv_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()
endfunction()

# hv_tests(NAME DIR dir [DEPS ...]): one GoogleTest program per test folder.
function(hv_tests name)
    cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock
                                          Threads::Threads)
    hv_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "HALVORINE_TEST=1")
endfunction()

# hv_bench(NAME FILE [DEPS ...])
function(hv_bench name file)
    add_executable(${name} ${file})
    target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    hv_warnings(${name})
endfunction()
