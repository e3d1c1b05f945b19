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
