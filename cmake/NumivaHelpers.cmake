# Shared build helpers: one static library per source folder, tests discovered by name.

if(WIN32)
  include(NumivaWindows)
endif()

# Warnings for our own targets only (third-party headers are included as system headers).
function(numiva_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# numiva_add_folder_library(<name> [EXCLUDE <regex>] [LINK <libs...>])
# Builds every .cpp/.h/.ui/.qrc of the calling folder into the static library <name>, leaving out
# the other platform's part of each unit (<unit>_win.cpp on Linux, <unit>_posix.cpp on Windows) and
# the files whose names match EXCLUDE.
function(numiva_add_folder_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h|ui|qrc)$")
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # A folder that holds headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # Includes are rooted at the project ("engine/DateText.h"); generated form headers (ui_*.h) are
  # part of the folder's interface.
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}"
    "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include")
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  numiva_warnings(${name})
endfunction()

# numiva_qtest_arguments(<variable> <test name>)
# The arguments that make a QtTest suite write its plain-text log to stdout (what CTest keeps and
# shows on failure) and its JUnit log to Testing/qtest/<test name>.xml, from which
# scripts/test-skips.py lists the test functions that skipped. Under Wine the plain-text log goes to
# the debugger, not to stdout, when the process has no console (CTest's pipe): there the TAP log
# goes to stdout instead.
function(numiva_qtest_arguments variable test_name)
  if(WIN32)
    set(${variable} -o -,tap PARENT_SCOPE)
  else()
    set(${variable} -o -,txt -o "${CMAKE_BINARY_DIR}/Testing/qtest/${test_name}.xml,junitxml" PARENT_SCOPE)
  endif()
endfunction()

# numiva_add_tests(LINK <libs...>)
# Every tst_<name>.cpp of the calling folder becomes the test executable and CTest test <folder>_<name>.
# A suite named tst_<unit>_permissions.cpp holds tests that close a file or a folder to the user and
# check what the program does then: its CTest test carries the label "permissions", and such a test
# skips where it cannot close anything (root on a file system without the immutable flag, say)
# unless NUMIVA_REQUIRE_PERMISSION_TESTS=1 makes the skip a failure (tests/support/PermissionTests.h).
function(numiva_add_tests)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(test_source IN LISTS tests)
    get_filename_component(test_name "${test_source}" NAME_WE)
    string(REGEX REPLACE "^tst_" "" short "${test_name}")
    set(target "tst_${folder}_${short}")
    add_executable(${target} "${test_source}")
    target_link_libraries(${target} PRIVATE ${ARG_LINK} numiva_testsupport Qt6::Test)
    numiva_warnings(${target})
    if(WIN32)
      numiva_windows_plugins(${target})
      # The Windows build makes and runs only the tests that apply there (scripts/windows/test.sh).
      if(NOT "${folder}_${short}" MATCHES "${NUMIVA_WINDOWS_TESTS}")
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
        continue()
      endif()
    endif()
    numiva_qtest_arguments(test_args ${folder}_${short})
    add_test(NAME ${folder}_${short} COMMAND ${target} ${test_args})
    set_tests_properties(${folder}_${short} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NUMIVA_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data"
      TIMEOUT 300)
    if(short MATCHES "_permissions$")
      set_tests_properties(${folder}_${short} PROPERTIES LABELS permissions)
    endif()
  endforeach()
endfunction()
