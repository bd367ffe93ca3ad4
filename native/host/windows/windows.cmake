# Windows: the display-free logic and the Windows platform layer, cross-built with mingw-w64
# (cmake/mingw-w64-x86_64.cmake) and tested under Wine. Not built here: the window host on
# WebView2, and the page table, whose Brotli library has no Windows build among the
# distribution's packages.

# -O1: unoptimised objects carry so many small sections that linking them takes longer than
# compiling. scripts/test-windows adds no debug information either.
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -O1 -Wall -Wextra")
add_compile_definitions(UNICODE _UNICODE _WIN32_WINNT=0x0A00 NOMINMAX)

# nlohmann-json is header-only: its folder alone from the build machine, never /usr/include
# itself, whose C library headers are not the cross compiler's.
find_path(VELMORA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(VELMORA_JSON_DIR "${CMAKE_CURRENT_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${VELMORA_JSON_DIR}")
file(CREATE_LINK "${VELMORA_JSON_INCLUDE}/nlohmann" "${VELMORA_JSON_DIR}/nlohmann" SYMBOLIC)
include_directories(SYSTEM "${VELMORA_JSON_DIR}")
include_directories("${CMAKE_CURRENT_SOURCE_DIR}")

# The display-free logic as one translation unit: the JSON header and its templates are compiled
# once instead of in every file, which is most of the build's time. A file whose file-local
# helpers share a name with another file's is compiled on its own.
file(GLOB VELMORA_LOGIC_SOURCES CONFIGURE_DEPENDS
  config/*.cpp src/*.cpp host/api/*.cpp host/services/*.cpp)
list(FILTER VELMORA_LOGIC_SOURCES EXCLUDE REGEX "/src/(main|run|embedded_page_table)\\.cpp$")
add_library(velmora_logic OBJECT ${VELMORA_LOGIC_SOURCES})
set_target_properties(velmora_logic PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
set_source_files_properties(host/api/url.cpp host/api/url_scope.cpp host/api/call_route.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The Windows platform layer, also as one translation unit: its file-local helpers have names of
# their own.
file(GLOB VELMORA_WINDOWS_SOURCES CONFIGURE_DEPENDS host/windows/*.cpp)
add_library(velmora_windows STATIC ${VELMORA_WINDOWS_SOURCES})
set_target_properties(velmora_windows PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
target_link_libraries(velmora_windows PUBLIC advapi32 user32 gdi32 shell32 ole32 uuid)

if(VELMORA_TESTS)
  # Debian's GoogleTest sources, built with the cross compiler: its one source file, without
  # its project's configuration checks.
  set(VELMORA_GTEST /usr/src/googletest/googletest)
  add_library(velmora_gtest OBJECT "${VELMORA_GTEST}/src/gtest-all.cc")
  target_include_directories(velmora_gtest PRIVATE "${VELMORA_GTEST}")
  target_include_directories(velmora_gtest SYSTEM PUBLIC "${VELMORA_GTEST}/include")

  # The application icon as the icon group resource 32512, from the same PNG images. Made when
  # the build is configured, so no compilation waits for it.
  set(VELMORA_ICON_ITEMS "")
  set(VELMORA_ICON_FILES "")
  foreach(size 16 24 32 48 64 256)
    set(icon "${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/velmora-${size}.png")
    list(APPEND VELMORA_ICON_ITEMS "${size}=${icon}")
    list(APPEND VELMORA_ICON_FILES "${icon}")
  endforeach()
  set(VELMORA_ICON_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/host/windows/make_icon_file.sh")
  set(VELMORA_ICO "${CMAKE_CURRENT_BINARY_DIR}/velmora.ico")
  execute_process(COMMAND bash "${VELMORA_ICON_SCRIPT}" "${VELMORA_ICO}" ${VELMORA_ICON_ITEMS}
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_ICON_FILES}
                                                                 "${VELMORA_ICON_SCRIPT}")
  set(VELMORA_ICON_RC "${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc")
  file(WRITE "${VELMORA_ICON_RC}" "32512 ICON \"${VELMORA_ICO}\"\n")
  set_source_files_properties("${VELMORA_ICON_RC}" PROPERTIES OBJECT_DEPENDS "${VELMORA_ICO}")
  enable_language(RC)

  # One program: the platform layer's tests, which start it again as the other processes they
  # need, and the Linux side's tests of the rules the layer shares, with the same tables.
  set(VELMORA_SHARED_RULE_TESTS desktop_rules handover_message handover_wait utf8 window_state
                                window_state_file cookie_file window_icon)
  list(TRANSFORM VELMORA_SHARED_RULE_TESTS REPLACE "(.+)" "tests/\\1_test.cpp")
  file(GLOB VELMORA_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS tests/windows/*.cpp)
  add_executable(velmora_windows_tests ${VELMORA_WINDOWS_TEST_SOURCES}
                 ${VELMORA_SHARED_RULE_TESTS} "${VELMORA_ICON_RC}")
  target_include_directories(velmora_windows_tests PRIVATE tests)
  # Two translation units, compiled side by side: the layer's own tests, and the shared tests.
  set_target_properties(velmora_windows_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set_source_files_properties(${VELMORA_WINDOWS_TEST_SOURCES} PROPERTIES UNITY_GROUP layer)
  set_source_files_properties(${VELMORA_SHARED_RULE_TESTS} PROPERTIES UNITY_GROUP shared)
  target_link_libraries(velmora_windows_tests PRIVATE velmora_logic velmora_windows velmora_gtest)
  # The hand-over tests that wait out the system's 5 s mark of an instance not responding run
  # each beside the rest, as they mostly sleep; each must find its one test.
  add_test(NAME velmora_windows_tests COMMAND velmora_windows_tests
                                              --gtest_filter=-HandoverPatience.*)
  foreach(patience Busy Hung)
    set(name velmora_windows_handover_${patience})
    add_test(NAME ${name} COMMAND velmora_windows_tests
                                  --gtest_filter=HandoverPatience.*${patience}*)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "PASSED  \\] 1 test\\.")
  endforeach()
endif()
