# cmake -DSRC=<dir> -DBUILD=<build dir> -DOUT=<file.cpp> -P SourceStamp.cmake
#
# Writes OUT with a hash of every file under SRC (names and contents) and the build
# folder. Test databases are copied from templates kept per stamp: any change to
# the program's sources gives new templates, so a stale one is never reused.
# OUT is rewritten only when its text changes.
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${SRC} ${SRC}/*)
list(SORT _files)
set(_all "")
foreach(f IN LISTS _files)
  file(SHA256 ${SRC}/${f} _h)
  string(APPEND _all "${f} ${_h}\n")
endforeach()
string(SHA256 _stamp "${_all}")
file(CONFIGURE OUTPUT ${OUT} CONTENT "// Made by cmake/SourceStamp.cmake; do not edit.
extern const char* const kTestSourceStamp;
extern const char* const kTestBuildDir;
const char* const kTestSourceStamp = \"${_stamp}\";
const char* const kTestBuildDir = \"${BUILD}\";
")
