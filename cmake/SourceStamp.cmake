# cmake -DROOT=<source dir> -DDIRS=<dir;dir> -DBUILD=<build dir> -DOUT=<file.cpp> -P SourceStamp.cmake
#
# Writes OUT with a hash of every file under ROOT/DIRS (names and contents) and the
# build folder. Test databases are copied from templates kept per stamp: any change
# to the program's sources or to the test support that builds the templates gives
# new ones, so a stale template is never reused. OUT is rewritten only when its text changes.
set(_all "")
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/${dir}/*)
  list(SORT _files)
  foreach(f IN LISTS _files)
    file(SHA256 ${ROOT}/${f} _h)
    string(APPEND _all "${f} ${_h}\n")
  endforeach()
endforeach()
string(SHA256 _stamp "${_all}")
file(CONFIGURE OUTPUT ${OUT} CONTENT "// Made by cmake/SourceStamp.cmake; do not edit.
extern const char* const kTestSourceStamp;
extern const char* const kTestBuildDir;
const char* const kTestSourceStamp = \"${_stamp}\";
const char* const kTestBuildDir = \"${BUILD}\";
")
