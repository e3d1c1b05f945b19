# Two kinds of library targets make up Orvanel.
#
# orv_model_library(NAME SOURCES... [DEPENDS targets...])
#   Logic that needs no widget. Links Qt6::Core and Qt6::Gui only, and puts a folder first
#   on its include path whose QtWidgets headers stop the build with an #error, so a widget
#   include in model code fails to compile even though the Qt include root is visible.
#
# orv_ui_library(NAME SOURCES... [DEPENDS targets...])
#   Widgets over the model libraries.

set(ORV_NO_WIDGETS_DIR ${CMAKE_SOURCE_DIR}/cmake/nowidgets)

function(orv_model_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} BEFORE PRIVATE ${ORV_NO_WIDGETS_DIR})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES ORV_MODEL ON)
  set_property(GLOBAL APPEND PROPERTY ORV_LIBRARIES ${name})
  foreach(dep IN LISTS ARG_DEPENDS)
    if(TARGET ${dep})
      get_target_property(is_model ${dep} ORV_MODEL)
      if(NOT is_model)
        message(FATAL_ERROR "model library ${name} may not depend on ${dep}, which is not a model library")
      endif()
    endif()
  endforeach()
endfunction()

function(orv_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES ORV_MODEL OFF)
  set_property(GLOBAL APPEND PROPERTY ORV_LIBRARIES ${name})
endfunction()

# orv_add_test(NAME SOURCES... DEPENDS targets...): one GoogleTest binary, its tests listed in CTest.
function(orv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} orv_testsupport GTest::gtest GTest::gmock)
  # Test discovery writes each list element as a property of its own, so the environment holds
  # one variable; the data folder reaches the tests as a compile definition instead.
  target_compile_definitions(${name} PRIVATE ORV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# orv_check_includes([EXTRA targets...]): every #include "folder/header.h" of a library's (or
# an extra target's) sources names a header of the target itself or of a library it depends
# on, directly or through others; anything else stops the configuration with the list.
# Call it once, after every library is defined.
function(orv_check_includes)
  cmake_parse_arguments(ARG "" "" "EXTRA" ${ARGN})
  get_property(libraries GLOBAL PROPERTY ORV_LIBRARIES)
  # The owner of each header a library lists, by its path from the source root.
  foreach(lib IN LISTS libraries)
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.h$")
        get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
        string(MAKE_C_IDENTIFIER "${relative}" key)
        set(owner_${key} ${lib})
      endif()
    endforeach()
  endforeach()

  set(problems "")
  foreach(target IN LISTS libraries ARG_EXTRA)
    set(reach ${target})
    set(queue ${target})
    while(queue)
      list(POP_FRONT queue t)
      get_target_property(deps ${t} LINK_LIBRARIES)
      foreach(dep IN LISTS deps)
        if(dep MATCHES "^orv_" AND TARGET ${dep} AND NOT dep IN_LIST reach)
          list(APPEND reach ${dep})
          list(APPEND queue ${dep})
        endif()
      endforeach()
    endwhile()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
      if(NOT EXISTS ${absolute})
        continue() # generated
      endif()
      file(STRINGS ${absolute} includes REGEX "^#include \"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        string(MAKE_C_IDENTIFIER "${header}" key)
        if(DEFINED owner_${key} AND NOT owner_${key} IN_LIST reach)
          file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
          string(APPEND problems "\n  ${relative} (${target}) includes ${header} of ${owner_${key}}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Includes not covered by a declared dependency:${problems}\n"
                        "Add the library to DEPENDS, or move the code to where it belongs.")
  endif()
endfunction()
