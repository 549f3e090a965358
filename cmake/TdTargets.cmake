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
    # ("a" + text) at -O2: a false alarm of that compiler about the library's own copy. With the
    # precompiled header it raises the same false alarm about <string>'s copies in more places
    # and under three more names. The clang build keeps its own array-bounds warning, and
    # AddressSanitizer checks every access.
    list(APPEND TD_WARNING_FLAGS -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
         -Wno-array-bounds)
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
    # Tests whose time matters there (the long journeys) check this, whatever the compiler.
    add_compile_definitions(TD_SANITIZE_BUILD)
endif()
if(TD_FUZZ)
    # The fuzzer's coverage instrumentation goes on every library (the fuzz targets themselves
    # link libFuzzer's main with -fsanitize=fuzzer); the tests of the same build run against the
    # same instrumented libraries, where its hooks do nothing.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Precompiled headers: the heavy headers nearly every unit includes, parsed once per layer
# instead of once per unit. The engine's set is the standard library, fmt and the engine's base;
# the game's adds the protocol classes and JSON; the tests' adds GoogleTest. td_engine, td_app
# and td_test_support build them, and every target above reuses the one of its layer. Game
# headers beyond the base stay out: some tests define stand-ins of the game's records.
# -DTD_PCH=OFF compiles each unit with its own includes only (to check that they are complete).
set(TD_PCH_ENGINE
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <deque> <filesystem> <fstream> <functional> <iostream> <map> <memory> <optional> <set>
    <sstream> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
    <vector> <fmt/format.h>
    <engine/base/Types.h> <engine/base/Value.h> <engine/core/Node.h>)
set(TD_PCH_APP ${TD_PCH_ENGINE}
    <google/protobuf/message.h> <nlohmann/json.hpp>
    <pb/ItemProto.pb.h> <pb/HeroProto.pb.h> <pb/SkillProto.pb.h> <pb/WeaponProto.pb.h>
    <pb/UserProto.pb.h> <pb/MissionProto.pb.h> <pb/ArenaProto.pb.h> <pb/ErrorProto.pb.h>
    <engine/core/Director.h> <app/GameControl.h>)
set(TD_PCH_TEST ${TD_PCH_APP} <gtest/gtest.h>)

if(TD_PCH AND CCACHE_PROGRAM)
    # What ccache needs to hash a precompiled header instead of its sources: GCC names the
    # header in its preprocessed output, and clang leaves the build time out of the header.
    # Clang's header also records the folder it was made in, so ccache reuses the clang build's
    # units within one checkout only; GCC's units are reused across checkouts as well.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

# td_precompile(target header...): the target builds its own precompiled header.
function(td_precompile target)
    if(TD_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# td_reuse_pch(target owner): the target compiles with the owner's precompiled header. A header
# is only taken with the code model it was made with, and the owners are libraries (-fPIC), so a
# program reusing one compiles as -fPIC too (it still links as a position-independent program).
function(td_reuse_pch target owner)
    if(NOT TD_PCH)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
endfunction()

# lld links each of the many programs that carry the whole game (every test binary) in a third
# of the default linker's time.
find_program(TD_LLD ld.lld)
if(TD_LLD)
    add_link_options(-fuse-ld=lld)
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
    td_reuse_pch(${name} td_test_support)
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
