# dodo_precompile(<target> core|widgets|tests)
# The target's units start from a precompiled set of Qt headers (cmake/pch/<set>.h). Each set is
# compiled once, in the first target that asks for it, and the later targets reuse it: all
# targets share the same compile flags, and the Qt headers of a set test no macro that differs
# between them (-Winvalid-pch reports a set that could not be used).
function(dodo_precompile target set)
  get_property(donor GLOBAL PROPERTY DODO_PCH_${set})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
    set_property(GLOBAL PROPERTY DODO_PCH_${set} ${target})
  endif()
endfunction()

# dodo_library(<target> [PCH core|widgets|tests] [LIBS ...] [EXCLUDE file ...])
# A static library of every source, header and form in the calling folder and its subfolders
# (a program groups its forms by area in subfolders; every folder holding a header is on the
# include path, so units include each other by file name alone). Its units start from the
# precompiled Qt headers of the given set, widgets unless named.
# Forms (uic), meta-object code (moc) and resources are generated explicitly rather than by
# the automatic scanners, so files added to a folder are always picked up by the glob.
function(dodo_library target)
  cmake_parse_arguments(ARG "" "PCH" "LIBS;EXCLUDE" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH widgets)
  endif()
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
    # The macro as a line of its own: a comment that names it asks moc for nothing.
    file(STRINGS ${h} has_qobject REGEX "^[ \t]*(Q_OBJECT|Q_GADGET)")
    if(has_qobject)
      list(APPEND moc_headers ${h})
    endif()
  endforeach()
  if(moc_headers)
    qt6_wrap_cpp(moc_sources ${moc_headers} TARGET ${target})
    # One unit compiles all of the library's meta-object code, as the automatic scanner does.
    set_source_files_properties(${moc_sources} PROPERTIES HEADER_FILE_ONLY ON)
    set(mocs_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp)
    list(TRANSFORM moc_sources PREPEND "#include \"" OUTPUT_VARIABLE moc_includes)
    list(TRANSFORM moc_includes APPEND "\"\n")
    string(JOIN "" moc_includes ${moc_includes})
    file(CONFIGURE OUTPUT ${mocs_unit} CONTENT "${moc_includes}" @ONLY)
    list(APPEND sources ${moc_sources} ${mocs_unit})
  endif()
  if(resources)
    qt6_add_resources(resource_sources ${resources})
    list(APPEND sources ${resource_sources})
  endif()

  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOUIC OFF AUTOMOC OFF AUTORCC OFF)
  target_include_directories(${target} PUBLIC ${include_dirs} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  dodo_precompile(${target} ${ARG_PCH})
endfunction()

# dodo_tests(<area> LIBS ... [OWN_EXECUTABLE <suite> ...] [SCALED <suite> ...])
# The Qt Test suites (tst_*.cpp) of the calling folder, built into one executable <area>_tests
# with the shared test main (tests/support/TestMain.h). CTest runs every suite in a process of
# its own as <area>.<suite>, headless. A suite that keeps state beside its executable (a file
# named after it) gets an executable of its own, <area>_<suite>, named in OWN_EXECUTABLE; so
# does a suite with a main of its own (Qt's QTEST_MAIN, or main itself). A suite named in
# SCALED runs once per scale factor of the screen, 1, 1.5 and 2, as <area>.<suite>@<factor>
# with DODO_TEST_SCALE set to it (tests/support/ScreenFit.h).
function(dodo_tests area)
  cmake_parse_arguments(ARG "" "" "LIBS;OWN_EXECUTABLE;SCALED" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(environment "QT_QPA_PLATFORM=offscreen" "DODO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(DODO_SANITIZE)
    set(supp ${PROJECT_SOURCE_DIR}/tests/support/sanitizers)
    # The leak check at exit is off: its tracer sometimes crashes on the threads the embedded
    # Firebird engine is ending then ("Tracer caught signal 11"), failing a suite that passed.
    # Run a suite with ASAN_OPTIONS=detect_leaks=1 to look for leaks; lsan.supp holds what
    # the Firebird client never frees.
    list(APPEND environment
         "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:check_initialization_order=1"
         "LSAN_OPTIONS=suppressions=${supp}/lsan.supp:print_suppressions=0"
         "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    file(STRINGS ${src} qt_main REGEX "^(QTEST_[A-Z_]*MAIN|int main)")
    if(qt_main OR name IN_LIST ARG_OWN_EXECUTABLE)
      set(target ${area}_${name})
    else()
      set(target ${area}_tests)
    endif()
    if(NOT TARGET ${target})
      add_executable(${target})
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
      target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS})
      dodo_precompile(${target} tests)
      if(NOT qt_main)
        target_link_libraries(${target} PRIVATE test_main)
      endif()
    endif()
    # The suite's own meta-object code ("#include \"tst_Name.moc\""), generated explicitly: the
    # automatic scanner misses a suite added to an existing area in an incremental build.
    set(moc_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.moc)
    qt6_generate_moc(${src} ${moc_file} TARGET ${target})
    set_source_files_properties(${src} PROPERTIES OBJECT_DEPENDS ${moc_file})
    target_sources(${target} PRIVATE ${src})
    if(name IN_LIST ARG_SCALED)
      foreach(factor 1 1.5 2)
        add_test(NAME ${area}.${name}@${factor} COMMAND ${target} ${name})
        set_tests_properties(${area}.${name}@${factor} PROPERTIES
                             ENVIRONMENT "${environment};DODO_TEST_SCALE=${factor}" TIMEOUT 600)
      endforeach()
      continue()
    endif()
    if(qt_main)
      add_test(NAME ${area}.${name} COMMAND ${target})
    else()
      add_test(NAME ${area}.${name} COMMAND ${target} ${name})
    endif()
    set_tests_properties(${area}.${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  endforeach()
endfunction()
