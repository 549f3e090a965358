# Target helpers shared by the layers, tests, benchmarks, tools and fuzzers.
#
# Each layer (engine, native, app) is a static library built from every .cpp below its folder.
# Its include path holds only its own folder and the layers below it (through a folder of
# symbolic links in the build tree), so an include that points up the layers fails to compile.

set(TD_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
set(TD_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer-include)

set(TD_WARNING_FLAGS -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 warns from inside <string> wherever a literal is put in front of a std::string
    # ("a" + text) at -O2: a false alarm of that compiler about the library's own copy.
    list(APPEND TD_WARNING_FLAGS -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND TD_SANITIZE)
    # The sanitizers' instrumentation makes GCC's flow analysis see std::variant members as
    # uninitialised; the optimised build keeps this warning.
    list(APPEND TD_WARNING_FLAGS -Wno-maybe-uninitialized)
endif()
if(TD_WERROR)
    list(APPEND TD_WARNING_FLAGS -Werror)
endif()

# The project's libraries are static, except in the sanitizer build: its instrumented code is
# twenty times larger, and the test binaries each carrying their own copy of the game filled
# the disk, so there every binary shares one copy. Code that calls GoogleTest stays static
# (td_test_support), so that a test's failures reach the one test registry of its binary.
if(TD_SANITIZE)
    set(TD_LIBRARY_KIND SHARED)
else()
    set(TD_LIBRARY_KIND STATIC)
endif()

if(TD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TD_FUZZ)
    # The fuzzer's coverage instrumentation goes on every library (the fuzz targets themselves
    # link libFuzzer's main with -fsanitize=fuzzer); the tests of the same build run against the
    # same instrumented libraries, where its hooks do nothing.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Our own code gets the warning flags; third-party headers come in as system includes.
function(td_set_warnings target)
    target_compile_options(${target} PRIVATE ${TD_WARNING_FLAGS})
endfunction()

function(td_collect_sources out dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# td_add_layer(NAME engine DEPS ...): library td_<NAME> from src/<NAME>.
function(td_add_layer)
    cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
    set(dir ${TD_SOURCE_ROOT}/src/${ARG_NAME})
    set(inc ${TD_LAYER_INCLUDE_ROOT}/${ARG_NAME})
    file(MAKE_DIRECTORY ${inc})
    file(CREATE_LINK ${dir} ${inc}/${ARG_NAME} SYMBOLIC)
    td_collect_sources(sources ${dir})
    if(NOT sources)
        # A layer with headers only so far.
        add_library(td_${ARG_NAME} INTERFACE)
        target_include_directories(td_${ARG_NAME} INTERFACE ${inc})
        target_link_libraries(td_${ARG_NAME} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(td_${ARG_NAME} ${TD_LIBRARY_KIND} ${sources})
    target_include_directories(td_${ARG_NAME} PUBLIC ${inc})
    target_link_libraries(td_${ARG_NAME} PUBLIC ${ARG_DEPS})
    td_set_warnings(td_${ARG_NAME})
endfunction()

# One GoogleTest binary per area: every subfolder of tests/<layer> (and the files directly in
# tests/<layer>) becomes test_<layer>_<folder>, registered test by test with CTest.
function(td_add_test_binary name sources libs)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${libs} td_test_support GTest::gmock GTest::gtest_main)
    td_set_warnings(${name})
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${TD_SOURCE_ROOT}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 ENVIRONMENT "TD_SOURCE_DIR=${TD_SOURCE_ROOT}")
endfunction()

function(td_add_test_areas layer libs)
    set(root ${TD_SOURCE_ROOT}/tests/${layer})
    file(GLOB direct CONFIGURE_DEPENDS ${root}/*.cpp)
    if(direct)
        td_add_test_binary(test_${layer} "${direct}" "${libs}")
    endif()
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
    foreach(entry ${entries})
        if(IS_DIRECTORY ${entry})
            get_filename_component(area ${entry} NAME)
            td_collect_sources(sources ${entry})
            if(sources)
                td_add_test_binary(test_${layer}_${area} "${sources}" "${libs}")
            endif()
        endif()
    endforeach()
endfunction()
