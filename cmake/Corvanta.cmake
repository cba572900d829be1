# Helpers shared by every area folder.
#
# corvanta_area(NAME)
#   builds the calling folder src/.../NAME into the static library corvanta_NAME from
#   every .cpp/.h/.qrc in the folder itself, not its subfolders (new files are picked
#   up on the next build), linked to the areas before it in CORVANTA_AREAS
#   (src/CMakeLists.txt); one not in the list (app) links them all. With CORVANTA_UNITY
#   the library's sources are compiled a few at a time in one unit each.
# corvanta_tests(NAME LIBS ...)
#   builds every tests/NAME/tst_*.cpp into one program, NAME_tests, and registers each
#   file with CTest as NAME/tst_... (the program runs the one suite named on its command
#   line), labelled with its folder's name (ctest -L property runs one area), with a
#   time-out of CORVANTA_TEST_TIMEOUT seconds so that a hang fails fast.

set(CORVANTA_TEST_TIMEOUT 60 CACHE STRING "Seconds a test suite may run before CTest stops it")
option(CORVANTA_UNITY "Compile each library a batch of sources at a time" ON)
set(CORVANTA_UNITY_BATCH 6 CACHE STRING "Sources per unit when CORVANTA_UNITY is on")

set(CORVANTA_PCH_HEADERS
  <QtCore/QString> <QtCore/QVariant> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtSql/QSqlQuery> <QtSql/QSqlDatabase> <QtSql/QSqlRecord>
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtWidgets/QComboBox> <QtWidgets/QTableWidget>
  <functional> <memory> <optional> <vector>)

function(corvanta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter)
  if(CORVANTA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Unity batches: sources that cannot share a unit with others carry the source
# property SKIP_UNITY_BUILD_INCLUSION (set next to the target that builds them).
function(corvanta_unity target)
  if(CORVANTA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                          UNITY_BUILD_BATCH_SIZE ${CORVANTA_UNITY_BATCH})
  endif()
endfunction()

# corvanta_unity_alone(FILE...): sources of the calling folder's library compiled
# each in a unit of its own, because a file-local name of theirs clashes with one of
# a neighbour's (rename the name instead where you touch such a file anyway).
function(corvanta_unity_alone)
  foreach(f IN LISTS ARGN)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

function(corvanta_area name)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(corvanta_${name} STATIC ${_src})
  corvanta_unity(corvanta_${name})
  target_include_directories(corvanta_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(corvanta_${name} PUBLIC
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::PrintSupport Qt6::Xml)
  file(RELATIVE_PATH _entry ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(FIND CORVANTA_AREAS ${_entry} _pos)
  if(_pos EQUAL -1)
    set(_below ${CORVANTA_AREAS})
  else()
    list(SUBLIST CORVANTA_AREAS 0 ${_pos} _below)
  endif()
  foreach(dep IN LISTS _below)
    get_filename_component(dep ${dep} NAME)
    target_link_libraries(corvanta_${name} PUBLIC corvanta_${dep})
  endforeach()
  target_compile_definitions(corvanta_${name} PUBLIC QT_NO_CAST_FROM_BYTEARRAY
    CORVANTA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    CORVANTA_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    CORVANTA_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  if(name STREQUAL "common")
    target_precompile_headers(corvanta_common PRIVATE ${CORVANTA_PCH_HEADERS})
  else()
    target_precompile_headers(corvanta_${name} REUSE_FROM corvanta_common)
  endif()
  corvanta_warnings(corvanta_${name})
endfunction()

function(corvanta_tests name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  if(NOT _tests)
    return()
  endif()
  # One program per test folder: each tst_*.cpp keeps its QTEST_MAIN, which the
  # suite registry (support/suitemain.h, last in the precompiled header) turns into
  # a registered suite; the program runs the suite named by its first argument.
  set(_target ${name}_tests)
  add_executable(${_target} ${_tests})
  target_link_libraries(${_target} PRIVATE corvanta_testmain corvanta_testsupport Qt6::Test ${A_LIBS})
  # One precompiled header for every test program (tests/CMakeLists.txt).
  target_precompile_headers(${_target} REUSE_FROM corvanta_testpch)
  corvanta_warnings(${_target})
  get_filename_component(_area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t IN LISTS _tests)
    get_filename_component(_base ${t} NAME_WE)
    add_test(NAME ${name}/${_base} COMMAND ${_target} ${_base})
    set_tests_properties(${name}/${_base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8"
      LABELS ${_area}
      TIMEOUT ${CORVANTA_TEST_TIMEOUT})
  endforeach()
endfunction()
