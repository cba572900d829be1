# Helpers shared by every area folder.
#
# corvanta_area(NAME)
#   builds the calling folder src/.../NAME into the static library corvanta_NAME from
#   every .cpp/.h/.qrc in the folder itself, not its subfolders (new files are picked
#   up on the next build), linked to the areas before it in CORVANTA_AREAS
#   (src/CMakeLists.txt); one not in the list (app) links them all.
# corvanta_tests(NAME LIBS ...)
#   turns each tests/NAME/tst_*.cpp into one Qt Test executable registered with CTest
#   as NAME/tst_..., labelled with its folder's name (ctest -L property runs one area), with a time-out of
#   CORVANTA_TEST_TIMEOUT seconds so that a hang fails fast.

set(CORVANTA_TEST_TIMEOUT 60 CACHE STRING "Seconds a test suite may run before CTest stops it")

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

function(corvanta_area name)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(corvanta_${name} STATIC ${_src})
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
  # One precompiled header per test folder (Qt Test defines the folder in every test).
  set(_pch corvanta_testpch_${name})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/testpch.cpp "// precompiled header holder\n")
  add_library(${_pch} STATIC ${CMAKE_CURRENT_BINARY_DIR}/testpch.cpp)
  target_link_libraries(${_pch} PUBLIC corvanta_testsupport Qt6::Test ${A_LIBS})
  target_precompile_headers(${_pch} PRIVATE ${CORVANTA_PCH_HEADERS} <QtTest/QtTest>)
  get_filename_component(_area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t IN LISTS _tests)
    get_filename_component(_base ${t} NAME_WE)
    set(_target ${name}_${_base})
    add_executable(${_target} ${t})
    target_link_libraries(${_target} PRIVATE ${_pch})
    target_precompile_headers(${_target} REUSE_FROM ${_pch})
    corvanta_warnings(${_target})
    add_test(NAME ${name}/${_base} COMMAND ${_target})
    set_tests_properties(${name}/${_base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8"
      LABELS ${_area}
      TIMEOUT ${CORVANTA_TEST_TIMEOUT})
  endforeach()
endfunction()
