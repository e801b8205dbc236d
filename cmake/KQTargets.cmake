# How the terminal's targets are made: which headers each one exposes, and the precompiled headers they share.

# kq_target_headers(<target> <folder> [ROOT <dir>])
# Makes the headers of <ROOT>/<folder> (ROOT defaults to src/) includable as "<folder>/Name.h" by <target> and by
# whatever links it, and nothing else of <ROOT>: the target's include folder (build/include/<target>) holds links
# to its own source folder only. A folder below it with a CMakeLists.txt of its own belongs to another target and
# is left out, so that its headers, too, are seen only by what links that target. A header of a target that is
# not linked therefore does not compile, so an include that goes up or sideways against the layers fails in the
# build as well as in scripts/lint-layers.sh. Every library under src/ and tools/ names its headers this way.
function(kq_target_headers target folder)
    cmake_parse_arguments(ARG "" "ROOT" "" ${ARGN})
    if(NOT ARG_ROOT)
        set(ARG_ROOT ${CMAKE_SOURCE_DIR}/src)
    endif()
    set(dir ${CMAKE_BINARY_DIR}/include/${target})
    kq_link_own_headers(${ARG_ROOT}/${folder} ${dir}/${folder})
    target_include_directories(${target} PUBLIC ${dir})
    # Checked against the target's row of cmake/KQLayers.txt.
    file(RELATIVE_PATH headers ${CMAKE_SOURCE_DIR} ${ARG_ROOT}/${folder})
    set_target_properties(${target} PROPERTIES KQ_HEADER_FOLDER ${headers})
endfunction()

# Makes <link> a symbolic link to <source>, leaving one that already is: a configure that runs while tests
# compile against the links (the install check configures the build it checks) never takes one away under them.
function(kq_symlink source link)
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} current)
        if(current STREQUAL source)
            return()
        endif()
    endif()
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

# Links <source> at <link>: the folder itself, or, where other targets' folders lie below it, each of its
# entries but those (a new entry then configures again, through CONFIGURE_DEPENDS).
function(kq_link_own_headers source link)
    file(GLOB_RECURSE nested LIST_DIRECTORIES false RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*/CMakeLists.txt)
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT nested)
        if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
            file(REMOVE_RECURSE ${link})
        endif()
        kq_symlink(${source} ${link})
        return()
    endif()
    if(IS_SYMLINK ${link})
        file(REMOVE ${link})
    endif()
    file(MAKE_DIRECTORY ${link})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*)
    foreach(entry IN LISTS entries)
        set(owned ON)
        set(holds_nested OFF)
        foreach(cmakelists IN LISTS nested)
            if(cmakelists STREQUAL "${entry}/CMakeLists.txt")
                set(owned OFF)
            elseif(cmakelists MATCHES "^${entry}/")
                set(holds_nested ON)
            endif()
        endforeach()
        if(NOT owned)
            file(REMOVE ${link}/${entry})
        elseif(holds_nested)
            kq_link_own_headers(${source}/${entry} ${link}/${entry})
        elseif(NOT entry STREQUAL "CMakeLists.txt")
            kq_symlink(${source}/${entry} ${link}/${entry})
        endif()
    endforeach()
endfunction()

# Precompiled headers. A precompiled header is not free: GCC loads all of it into every file that uses it, and
# measured here that costs about as much as parsing the standard headers it saves, so the Qt-free libraries
# (small files over the standard library, a quarter of them with nlohmann-json, fmt or asio) use none. What pays
# is a header nearly every file of a target includes and that is slow to parse: GoogleTest in every test file
# (about 4 s parsed, 2 s loaded) and the Qt classes in every screen file (about 6 s parsed, 2.5 s loaded).
# GCC uses a precompiled header only with the defines and code-generation options it was made with (otherwise
# it warns and parses the headers again), so a set shared by several targets is compiled once by a small owner
# target with the defines all its users share, and every user reuses it.
#
#   kq_pch_tests      the standard headers most files include and GoogleTest: every core test binary
#   kq_pch_qt         those standard headers and the common Qt classes: every screen library and the app
#   kq_pch_qt_tests   the Qt set with GoogleTest, at the test options: every screen test binary
#
# The sanitizer sweeps use none: nearly all their files are the message libraries' own.
# The Qt targets build with -fPIC (Qt asks for it) and so share sets of their own; see kq_precompile_qt().
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every file includes what it uses.
set(KQ_PCH_STD
    <algorithm> <array> <cstddef> <cstdint> <functional> <memory> <mutex> <optional> <string> <string_view>
    <utility> <vector>)

set(KQ_PCH_DIR ${CMAKE_BINARY_DIR}/pch)
file(WRITE ${KQ_PCH_DIR}/Owner.cpp "// Compiles nothing of its own: the owner of a precompiled header.\n")

# Test code is compiled without optimisation: its time goes into generating the code of the assertion macros,
# and none of it is a hot path. The code under test keeps the build type's optimisation in its libraries. The
# sweeps take -O1, the least AddressSanitizer needs for readable and affordable instrumented code.
set(KQ_TEST_OPTIONS -O0)
# Under AddressSanitizer the test files leave out the alignment check, a quarter of their compiles at -O0: no
# header of the product reads a wider type through a cast pointer, so the product's inline functions, whose copy
# in a test object is the one a test binary links, lose nothing by it.
if(KQ_SANITIZE)
    list(APPEND KQ_TEST_OPTIONS -fno-sanitize=alignment)
endif()
set(KQ_SWEEP_OPTIONS -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# Unity batches. A target asks for them as CMake has it (UNITY_BUILD ON, UNITY_BUILD_BATCH_SIZE, the source
# property SKIP_UNITY_BUILD_INCLUSION), but the batch files are written here, once every target is complete:
# CMake includes each file by its absolute path, so a batch compiled in another folder (a CI clone of the same
# commit) never matched the cache. Ours include each file by its path relative to the batch, and make the same
# batches as CMake: the target's C++ sources in their order, in runs of the batch size, without the files CMake
# leaves out (SKIP_UNITY_BUILD_INCLUSION, HEADER_FILE_ONLY, options, defines or include folders of their own).
# Generated sources such as the meta-object code are added later and stay out, as in CMake.
function(kq_write_unity_batches_of target)
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    get_target_property(target_source_dir ${target} SOURCE_DIR)
    get_target_property(target_binary_dir ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    set(batch_dir ${target_binary_dir}/${target}_unity)
    set(kept "")
    set(batched "")
    set(batches "")
    foreach(source IN LISTS sources)
        set(path ${source})
        if(NOT source MATCHES "\\$<" AND NOT IS_ABSOLUTE ${source})
            set(path ${target_source_dir}/${source})
            if(NOT EXISTS ${path})
                set(path ${target_binary_dir}/${source})
            endif()
        endif()
        set(batch OFF)
        if(path MATCHES "\\.(cpp|cxx|cc)$")
            set(batch ON)
            set(properties SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS COMPILE_DEFINITIONS
                           COMPILE_FLAGS INCLUDE_DIRECTORIES)
            foreach(property IN LISTS properties)
                get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
                if(value)
                    set(batch OFF)
                endif()
            endforeach()
        endif()
        if(batch)
            list(APPEND batched ${path})
        else()
            list(APPEND kept ${path})
        endif()
    endforeach()
    list(LENGTH batched count)
    if(NOT size GREATER 0)
        set(size ${count})
    endif()
    set(index 0)
    set(first 0)
    while(first LESS count)
        math(EXPR last "${first} + ${size} - 1")
        if(last GREATER_EQUAL count)
            math(EXPR last "${count} - 1")
        endif()
        set(content "/* Unity batch ${index} of ${target}, written by cmake/KQTargets.cmake */\n")
        foreach(i RANGE ${first} ${last})
            list(GET batched ${i} path)
            file(RELATIVE_PATH relative ${batch_dir} ${path})
            string(APPEND content "#include \"${relative}\"\n")
        endforeach()
        # Written only when it changes, so that configuring again compiles nothing.
        file(CONFIGURE OUTPUT ${batch_dir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
        list(APPEND batches ${batch_dir}/batch_${index}.cpp)
        math(EXPR index "${index} + 1")
        math(EXPR first "${first} + ${size}")
    endwhile()
    # The batched files leave the target's sources: other targets of the folder (the sanitized copies of the
    # tests) compile some of them on their own. A target with meta-object code keeps them, compiled only
    # through their batch, so that the meta-object compiler still finds the classes they and their headers
    # declare; HEADER_FILE_ONLY is the folder's, so no other target of such a folder may compile them.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND batched)
        set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        target_sources(${target} PRIVATE ${batches})
    else()
        set_target_properties(${target} PROPERTIES SOURCES "${kept};${batches}")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

function(kq_write_unity_batches directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        if(unity)
            kq_write_unity_batches_of(${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        kq_write_unity_batches(${subdirectory})
    endforeach()
endfunction()
# At the end of the top-level CMakeLists.txt, when every target has its sources and their properties.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kq_write_unity_batches ${CMAKE_SOURCE_DIR})

# kq_unity_tests(<target>)
# A test binary compiles its files in unity batches of KQ_TEST_UNITY_BATCH_SIZE. A test file's own code is
# small beside what its headers cost (GoogleTest's macros, fixtures, the classes under test): one batch parses
# them once for all its files and instantiates each template once (the quote-message tests: 108 CPU-s as 26
# files, 43 in batches of 8, 32 in batches of 16). Names at file scope are therefore unique across a binary's
# files.
set(KQ_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Files of a test binary compiled together as one unity batch")
function(kq_unity_tests target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${KQ_TEST_UNITY_BATCH_SIZE})
endfunction()

if(KQ_BUILD_TESTS)
    add_library(kq_pch_tests OBJECT ${KQ_PCH_DIR}/Owner.cpp)
    target_compile_options(kq_pch_tests PRIVATE ${KQ_TEST_OPTIONS})
    # GoogleTest's defines only: every test binary has them, and the others (asio's, spdlog's) name nothing in
    # these headers, so a binary that has more still uses the header.
    target_link_libraries(kq_pch_tests PRIVATE GTest::gtest)
    target_precompile_headers(kq_pch_tests PRIVATE ${KQ_PCH_STD} <gtest/gtest.h>)
endif()

# kq_precompile(<target> TESTS)
# <target> reuses the test set.
function(kq_precompile target set)
    string(TOLOWER ${set} name)
    target_precompile_headers(${target} REUSE_FROM kq_pch_${name})
endfunction()

# kq_precompile_qt(<target> [TESTS])
# <target> reuses the Qt set: the standard headers and the Qt classes nearly every screen file uses, with
# GoogleTest for the screen test binaries (compiled with the test options, so a set of their own). One owner per
# set: a header per Qt target cost each of them a compile and about 190 MB of build folder.
# A screen library (not TESTS) also compiles in unity batches of 16: its files share the Qt headers, and each
# file spent more time loading them than compiling its own code (src/ui: 418 CPU-s as 82 files, 97 as batches).
# File-scope names in those libraries are therefore their own.
function(kq_precompile_qt target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    if(ARG_TESTS)
        set(owner kq_pch_qt_tests)
    else()
        set(owner kq_pch_qt)
    endif()
    if(NOT TARGET ${owner})
        add_library(${owner} OBJECT ${KQ_PCH_DIR}/Owner.cpp)
        target_link_libraries(${owner} PRIVATE Qt6::Widgets)
        set(headers ${KQ_PCH_STD} <QColor> <QFont> <QImage> <QObject> <QPainter> <QString> <QWidget>)
        if(ARG_TESTS)
            target_compile_options(${owner} PRIVATE ${KQ_TEST_OPTIONS})
            target_link_libraries(${owner} PRIVATE GTest::gtest)
            list(APPEND headers <gtest/gtest.h>)
        endif()
        if(KQ_SANITIZE)
            # The screens parse no wire formats: the alignment check cost them a quarter of each compile.
            target_compile_options(${owner} PRIVATE -fno-sanitize=alignment)
        endif()
        target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
    if(KQ_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=alignment)
    endif()
    if(NOT ARG_TESTS)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()
