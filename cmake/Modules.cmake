# Each folder of src/ is one static library; each folder of tests/ one test program.
# Globbing keeps adding a file a one-step change; CONFIGURE_DEPENDS re-globs on build.

function(hv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    if(HALVORINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# hv_module(NAME DIR dir [FLAT] [DEPS ...])
# A library sees only its own folder and the folders of the libraries it depends on: each one
# publishes its folder through an include root of its own (a link under the build tree), so an
# include of a folder that is not below it fails to compile. FLAT takes only the folder's own
# files, not those of its subfolders (which are libraries of their own).
function(hv_module name)
    cmake_parse_arguments(M "FLAT" "DIR" "DEPS" ${ARGN})
    if(M_FLAT)
        file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
    else()
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
    endif()
    if(M_DIR MATCHES "^src/(.+)$")
        set(root ${CMAKE_BINARY_DIR}/include/${name})
        set(link ${root}/${CMAKE_MATCH_1})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${M_DIR} ${link} SYMBOLIC)
    else()
        set(root ${PROJECT_SOURCE_DIR}/src)
    endif()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${M_DEPS})
        hv_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()
endfunction()

# hv_compile_probe(NAME LIB CODE REGEX): a test that CODE, compiled with the include folders of
# LIB, fails with a message matching REGEX (any other outcome fails the test, so a probe that
# breaks for another reason shows).
function(hv_compile_probe name lib code regex)
    set(dir ${CMAKE_BINARY_DIR}/compile_probes)
    file(MAKE_DIRECTORY ${dir})
    set(probe ${dir}/${name}.cpp)
    file(WRITE ${probe} "${code}\n")
    add_test(NAME ${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                     "-I$<JOIN:$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>,;-I>" ${probe}
             COMMAND_EXPAND_LISTS)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
endfunction()

# hv_layer_check(NAME LIB header...): a file compiled with the include folders of LIB cannot
# include any of the headers (they belong to folders above LIB).
function(hv_layer_check name lib)
    foreach(header ${ARGN})
        string(MAKE_C_IDENTIFIER ${header} id)
        hv_compile_probe(layer.${name}.${id} ${lib} "#include \"${header}\""
                         "${header}: No such file")
    endforeach()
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
