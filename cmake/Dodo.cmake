# dodo_library(<target> [LIBS ...] [EXCLUDE file ...])
# A static library of every source, header and form in the calling folder and its subfolders
# (a program groups its forms by area in subfolders; every folder holding a header is on the
# include path, so units include each other by file name alone).
# Forms (uic), meta-object code (moc) and resources are generated explicitly rather than by
# the automatic scanners, so files added to a folder are always picked up by the glob.
function(dodo_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM files ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()

  set(cpp ${files})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  set(headers ${files})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set(include_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(h IN LISTS headers)
    get_filename_component(dir ${h} DIRECTORY)
    list(APPEND include_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES include_dirs)
  set(forms ${files})
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  set(resources ${files})
  list(FILTER resources INCLUDE REGEX "\\.qrc$")

  if(NOT cpp)
    # Nothing to compile yet: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_dirs})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()

  set(sources ${cpp} ${headers} ${forms})
  if(forms)
    qt6_wrap_ui(form_headers ${forms})
    list(APPEND sources ${form_headers})
  endif()
  # Header edits re-run the configuration, so a class that gains Q_OBJECT is picked up.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  set(moc_headers "")
  foreach(h IN LISTS headers)
    file(STRINGS ${h} has_qobject REGEX "Q_OBJECT|Q_GADGET")
    if(has_qobject)
      list(APPEND moc_headers ${h})
    endif()
  endforeach()
  if(moc_headers)
    qt6_wrap_cpp(moc_sources ${moc_headers} TARGET ${target})
    list(APPEND sources ${moc_sources})
  endif()
  if(resources)
    qt6_add_resources(resource_sources ${resources})
    list(APPEND sources ${resource_sources})
  endif()

  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOUIC OFF AUTOMOC OFF AUTORCC OFF)
  target_include_directories(${target} PUBLIC ${include_dirs} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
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
