# The layers are kept by the build: a library sees only its own headers and
# those of the libraries it links. Headers are included by their path below
# src/ ("platform/dos/dos_paths.h"), but no library gets src/ itself as an
# include directory. Each gets a root of its own in the build tree,
# include/<library>/, holding one symbolic link: <folder> -> the source folder
# (include/zent_dos/platform/dos -> src/platform/dos). A library's root is
# PUBLIC, so it reaches those that link the library and no one else; an
# include of a folder the library does not link is not found.

# zent_include_root(<target> <PUBLIC|INTERFACE|PRIVATE> <folder> [<as>]): gives
# <target> an include root in which the source folder <folder> (absolute)
# appears as <as> (default: its path below src/).
function(zent_include_root target scope folder)
  if(ARGC GREATER 3)
    set(as ${ARGV3})
  else()
    file(RELATIVE_PATH as ${CMAKE_SOURCE_DIR}/src ${folder})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${as} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${as})
    file(CREATE_LINK ${folder} ${root}/${as} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# zent_layer(<name> [DEPS <targets>...] [EXCLUDE <files>...]): the library of
# one source folder, made of every .cpp in it, linking only the libraries it
# uses (DEPS), whose headers it may include.
function(zent_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    zent_include_root(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    zent_include_root(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endfunction()

# zent_tests(<name> DEPS <targets>...): one test program of a tests/ folder,
# linking the libraries its tests use and the scripted run.
function(zent_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zent_test_support GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
endfunction()
