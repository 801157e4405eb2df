# Each source folder is one object library named after it; the object libraries of a layer are
# linked into one library per layer (engine, game; shared with DEVOZAZ_SHARED_LAYERS, else static),
# so that code inside a layer may call across folders freely while layers still depend in one
# direction only (engine -> game -> apps).

# Include roots: every folder library compiles against a root of links to the headers that
# scripts/include-edges.txt lets it reach (its own folder, the folders and headers listed for it,
# and all that those include), so an include the check refuses fails to compile too. The roots are
# made at configure time and again whenever a header or the list changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DEVOZAZ_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)
set(devozaz_make_roots ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-includes
    --root ${PROJECT_SOURCE_DIR} --make-roots ${DEVOZAZ_INCLUDE_ROOTS})
execute_process(COMMAND ${devozaz_make_roots} RESULT_VARIABLE devozaz_roots_result)
if(NOT devozaz_roots_result EQUAL 0)
  message(FATAL_ERROR "scripts/check-includes could not make the include roots")
endif()
set(devozaz_header_globs)
foreach(top engine src apps tools)
  foreach(suffix h hpp inl)
    list(APPEND devozaz_header_globs ${PROJECT_SOURCE_DIR}/${top}/*.${suffix})
  endforeach()
endforeach()
file(GLOB_RECURSE devozaz_headers CONFIGURE_DEPENDS ${devozaz_header_globs})
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/include-roots.stamp
  COMMAND ${devozaz_make_roots}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/include-roots.stamp
  DEPENDS ${devozaz_headers} ${PROJECT_SOURCE_DIR}/scripts/include-edges.txt ${PROJECT_SOURCE_DIR}/scripts/check-includes
  COMMENT "Linking the include roots of the folders")
add_custom_target(devozaz_include_roots DEPENDS ${PROJECT_BINARY_DIR}/include-roots.stamp)

# devozaz_include_root(TARGET DIR) : TARGET compiles against the include root of the folder DIR
# (relative to the source folder: src/app/top, engine/ui, apps/devozaz-client)
function(devozaz_include_root target dir)
  string(REPLACE "/" "_" root "${dir}")
  target_include_directories(${target} PRIVATE ${DEVOZAZ_INCLUDE_ROOTS}/${root})
  add_dependencies(${target} devozaz_include_roots)
endfunction()

# devozaz_folder(NAME DIR LAYER [EXCLUDE SUBDIR...]) : object library NAME from DIR/*.cpp
# (recursively), leaving out the subfolders that are object libraries of their own
function(devozaz_folder name dir layer)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  foreach(sub IN LISTS arg_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} OBJECT ${srcs})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  devozaz_include_root(${name} "${rel}")
  target_link_libraries(${name} PUBLIC ${layer}_deps)
  set_property(GLOBAL APPEND PROPERTY ${layer}_OBJECT_LIBS ${name})
endfunction()

# devozaz_layer(LAYER) : the static library of a layer from its object libraries
function(devozaz_layer layer)
  get_property(libs GLOBAL PROPERTY ${layer}_OBJECT_LIBS)
  set(objs)
  foreach(l IN LISTS libs)
    list(APPEND objs $<TARGET_OBJECTS:${l}>)
  endforeach()
  if(DEVOZAZ_SHARED_LAYERS)
    add_library(${layer} SHARED ${objs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  else()
    add_library(${layer} STATIC ${objs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  # No include root of its own: each user names the headers it reaches (its folder's root, or the
  # whole tree for tests, benchmarks and tools).
  target_link_libraries(${layer} PUBLIC ${layer}_deps)
endfunction()

# devozaz_tests(DIR) : one GoogleTest binary per folder below DIR that holds *.cpp files
function(devozaz_tests root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${root}/*.cpp")
  set(dirs)
  foreach(f IN LISTS all)
    get_filename_component(d "${f}" DIRECTORY)
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel "${root}" "${d}")
    # Fuzz targets are programs of their own (tests/fuzz/CMakeLists.txt).
    if(rel STREQUAL "support" OR rel MATCHES "^support/" OR rel STREQUAL "fuzz" OR rel MATCHES "^fuzz/")
      continue()
    endif()
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS "${d}/*.cpp")
    add_executable(${name} ${srcs})
    if(rel STREQUAL "engine" OR rel MATCHES "^engine/")
      # Engine tests link the engine alone, so a game edit relinks none of them.
      target_link_libraries(${name} PRIVATE engine_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    else()
      target_link_libraries(${name} PRIVATE test_support GTest::gtest GTest::gmock GTest::gtest_main)
      # Game tests may run the executables (client, tools, sandbox): build them first.
      foreach(exe devozaz-client devozaz-tools devozaz-sandbox)
        if(TARGET ${exe})
          add_dependencies(${name} ${exe})
        endif()
      endforeach()
    endif()
  # Test names are the framework's own (the case names the generators give), never a dump of the
  # parameter's bytes.
  # The desktop window tests play the client several times each, every run bounded at three or
  # four minutes for a loaded machine; the test's own bound is the sum of its runs' bounds, so a
  # failing run reports its log instead of the whole test being cut off.
  set(timeout)
  if(name STREQUAL "test_app_desktop")
    set(timeout TIMEOUT 900)
  endif()
  # Discovery flattens the properties into one list: a value that is itself a list (two
  # variables in ENVIRONMENT) would shift every property after it, and the desktop tests' bound
  # was lost that way. The binary folder is compiled into the tests as their default.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ${timeout} ENVIRONMENT "DEVOZAZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
