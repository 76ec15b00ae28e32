# vexaro_library(NAME DIR [FLAT] [DEPS ...])
# A static library of every .cpp/.h under DIR (globbed, so new files need no
# edit here); FLAT takes only DIR's own files, leaving its sub-folders to
# libraries of their own. Headers are included from the source root:
# "platform/db/x.h". A folder without .cpp files yet is an interface library
# carrying its DEPS.
function(vexaro_library name dir)
    cmake_parse_arguments(ARG "FLAT" "" "DEPS" ${ARGN})
    set(glob GLOB_RECURSE)
    if(ARG_FLAT)
        set(glob GLOB)
    endif()
    file(${glob} cpp CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    file(${glob} headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    if(cpp)
        add_library(${name} STATIC ${cpp} ${headers})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        target_compile_options(${name} PRIVATE -Wall -Wextra)
    else()
        add_library(${name} INTERFACE ${headers})
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# vexaro_tests(DIR [DEPS ...])
# Every tests/DIR/tst_*.cpp becomes one QtTest executable and one CTest test,
# run offscreen. Other .cpp/.h files in that folder are shared fixtures,
# compiled once into an object library of the folder that each of its tests
# links.
function(vexaro_tests dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/tst_*.cpp")
    file(GLOB shared CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/tests/${dir}/*.h")
    list(FILTER shared EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
    string(REPLACE "/" "_" prefix "${dir}")
    set(fixtures "")
    set(shared_cpp ${shared})
    list(FILTER shared_cpp INCLUDE REGEX "\\.cpp$")
    if(shared_cpp)
        set(fixtures "${prefix}_fixtures")
        add_library(${fixtures} OBJECT ${shared})
        target_include_directories(${fixtures} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${fixtures} PUBLIC Qt6::Test crashtrial ${ARG_DEPS})
        set(shared "")
    endif()
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(target "${prefix}_${base}")
        add_executable(${target} ${src} ${shared})
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${target} PRIVATE Qt6::Test crashtrial vastaamatonviesti ${ARG_DEPS} ${fixtures})
        # QtTest writes the build folder into each test's main; a relative one
        # keeps the preprocessed source the same in every clone, so that a
        # clone in another folder finds its tests in the compile cache.
        set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ".")
        add_test(NAME ${target} COMMAND ${target})
        # Each test has settings and data folders of its own, so no test
        # reads or writes the real user's registry or installation, and a
        # runtime folder of its own (user-only, as the desktop's is), so that
        # the programs' single-instance locks and sockets of a test meet no
        # other run on the machine.
        set(home "${CMAKE_BINARY_DIR}/test-home/${target}")
        file(MAKE_DIRECTORY "${home}/runtime")
        file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEXARO_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_CONFIG_HOME=${home}/config;XDG_CONFIG_DIRS=${home}/xdg;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/runtime;QTEST_FUNCTION_TIMEOUT=${VEXARO_TEST_TIMEOUT}000;${VEXARO_TEST_SANITIZER_ENV}"
            TIMEOUT ${VEXARO_TEST_TIMEOUT})
    endforeach()
endfunction()

# vexaro_locale_runs(TARGET ...)
# Runs each of the given tests twice more, as on a desktop set to Finnish
# and as on one set to the C locale, besides its run in the build's own
# locale: what a person types must read the same on every desktop.
function(vexaro_locale_runs)
    foreach(target ${ARGN})
        foreach(run "fi:fi_FI.UTF-8" "c:C")
            string(REPLACE ":" ";" parts "${run}")
            list(GET parts 0 suffix)
            list(GET parts 1 locale)
            set(name "${target}_${suffix}")
            set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
            file(MAKE_DIRECTORY "${home}/runtime")
            file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
            add_test(NAME ${name} COMMAND ${target})
            set_tests_properties(${name} PROPERTIES
                ENVIRONMENT "LANG=${locale};LC_ALL=${locale};QT_QPA_PLATFORM=offscreen;VEXARO_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_CONFIG_HOME=${home}/config;XDG_CONFIG_DIRS=${home}/xdg;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/runtime;QTEST_FUNCTION_TIMEOUT=${VEXARO_TEST_TIMEOUT}000;${VEXARO_TEST_SANITIZER_ENV}"
                TIMEOUT ${VEXARO_TEST_TIMEOUT})
        endforeach()
    endforeach()
endfunction()

# vexaro_extra_run(NAME TARGET VARIABLE...)
# Runs the test TARGET once more as the test NAME, with settings and data
# folders of its own and the environment's VARIABLEs ("NAME=value") added.
function(vexaro_extra_run name target)
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    file(MAKE_DIRECTORY "${home}/runtime")
    file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_test(NAME ${name} COMMAND ${target})
    string(JOIN ";" extra ${ARGN})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEXARO_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_CONFIG_HOME=${home}/config;XDG_CONFIG_DIRS=${home}/xdg;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/runtime;QTEST_FUNCTION_TIMEOUT=${VEXARO_TEST_TIMEOUT}000;${VEXARO_TEST_SANITIZER_ENV};${extra}"
        TIMEOUT ${VEXARO_TEST_TIMEOUT})
endfunction()
