# dodo_library(<target> [LIBS ...] [EXCLUDE file ...])
# A static library of every source, header and form in the calling folder.
function(dodo_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  list(FILTER sources INCLUDE REGEX ".*")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  # Forms and resources are compiled explicitly: the generated headers then follow every
  # added or changed .ui file without relying on the automatic scanner's caches.
  set(forms ${sources})
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  list(FILTER sources EXCLUDE REGEX "\\.ui$")
  if(forms)
    qt6_wrap_ui(form_headers ${forms})
    list(APPEND sources ${form_headers})
  endif()
  if(cpp)
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  else()
    # Nothing to compile yet: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# dodo_tests(<area> LIBS ...)
# One Qt Test executable per tst_*.cpp of the calling folder, registered with CTest
# as <area>.<name> and run headless.
function(dodo_tests area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE Qt6::Test test_support ${ARG_LIBS})
    add_test(NAME ${area}.${name} COMMAND ${target})
    set_tests_properties(${area}.${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DODO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      TIMEOUT 600)
  endforeach()
endfunction()
