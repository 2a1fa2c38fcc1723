# Helpers that keep each folder's CMakeLists to one line per target: sources are picked up by glob,
# so adding a file never needs a build-file edit.

# quillmix_library(NAME DIR <folder under src> [QT] [EXCLUDE <file names>] [DEPS ...])
# A static library of the .cpp files directly in the folder (with QT also its .qrc resources),
# less the EXCLUDEd files, which belong to another target; an interface library while it is empty.
function(quillmix_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.h)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/${excluded})
    list(REMOVE_ITEM headers ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/${excluded})
  endforeach()
  if(sources)
    if(ARG_QT)
      file(GLOB resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.qrc)
    endif()
    add_library(${name} STATIC ${sources} ${headers} ${resources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quillmix_unit_tests(NAME DIR <folder under tests/unit> DEPS ...)
# One GoogleTest executable for the folder; every TEST becomes a ctest test labelled "unit".
function(quillmix_unit_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUILLMIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    QUILLMIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()

# A test command that starts with ${QUILLMIX_IN_FRESH_TMPDIR} empties the folder its TMPDIR names
# (making it when missing) before the program and its arguments run: what a run that ctest killed
# at its time limit left there goes then, and the test never leaves anything in /tmp.
set(QUILLMIX_IN_FRESH_TMPDIR sh -c "rm -rf \"$TMPDIR\" && mkdir -p -m 700 \"$TMPDIR\" && exec \"$0\" \"$@\"")

# quillmix_gui_tests(DIR <folder under tests/gui> DEPS ...)
# Each .cpp is one Qt Test executable, run on the offscreen platform, labelled "gui".
# Every one is linked with tests/gui/unanswered_modal_guard.cpp.
function(quillmix_gui_tests)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT TARGET qm_gui_test_guard)
    add_library(qm_gui_test_guard OBJECT ${PROJECT_SOURCE_DIR}/tests/gui/unanswered_modal_guard.cpp)
    target_link_libraries(qm_gui_test_guard PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/gui/${ARG_DIR}/*.cpp)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    set(target gui_${ARG_DIR}_${stem})
    add_executable(${target} ${source})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} Qt6::Test qm_gui_test_guard)
    target_compile_definitions(${target} PRIVATE
      QUILLMIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
      QUILLMIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # A home of its own, so what Qt remembers (file dialog history) never leaks between runs, and
    # a runtime folder in it, which Qt would otherwise make in the temporary folder and leave there.
    # Its temporary folder lies there too.
    set(home ${CMAKE_BINARY_DIR}/test-home/${target})
    file(MAKE_DIRECTORY ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_test(NAME ${target} COMMAND ${QUILLMIX_IN_FRESH_TMPDIR} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES LABELS gui TIMEOUT 300
      ENVIRONMENT "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_RUNTIME_DIR=${home}/runtime;TMPDIR=${home}/tmp;QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
  endforeach()
endfunction()
