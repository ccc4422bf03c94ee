# Fuzz entries: each parser of outside input has a file defining LLVMFuzzerTestOneInput beside its
# tests. An ordinary build links it to a small driver that runs its seed inputs, registered as a test,
# so every run of the suite exercises every entry. With PLINTHWORK_FUZZ=ON (clang, the whole build
# under sanitizers; see tools/fuzz) it is linked with libFuzzer instead.
#
#   plinthwork_fuzz(NAME shape_binary SOURCE fuzz/shape_binary_fuzz.cpp LIBS orbicam
#                   SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/shape_binary_seeds ${PLINTHWORK_MSTS}/ATSF804)
#
# SEEDS are files or folders (read recursively); those that do not exist are passed over, so seeds
# from ../shared cost nothing on a fresh clone.
option(PLINTHWORK_FUZZ "Build fuzz entries for libFuzzer (clang, sanitizers)" OFF)
set(PLINTHWORK_MSTS ${PLINTHWORK_SHARED_TESTDATA}/msts)

function(plinthwork_fuzz)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS;SEEDS" ${ARGN})
  set(_target fuzz_${F_NAME})
  if(PLINTHWORK_FUZZ)
    add_executable(${_target} ${F_SOURCE})
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${_target} ${F_SOURCE} ${CMAKE_SOURCE_DIR}/tests/fuzz/seed_driver.cpp)
  endif()
  target_link_libraries(${_target} PRIVATE ${F_LIBS})
  target_include_directories(${_target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY PLINTHWORK_FUZZ_TARGETS ${_target})
  set_property(TARGET ${_target} PROPERTY PLINTHWORK_SEEDS ${F_SEEDS})
  if(NOT PLINTHWORK_FUZZ)
    add_test(NAME fuzz_seeds.${F_NAME} COMMAND ${_target} ${F_SEEDS})
    set_tests_properties(fuzz_seeds.${F_NAME} PROPERTIES TIMEOUT 300 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endfunction()

# tools/fuzz reads the entries and their seeds from this list, written once every directory has
# registered its own: one line per entry, "<target> <seed>;<seed>...".
function(_plinthwork_write_fuzz_list)
  get_property(_targets GLOBAL PROPERTY PLINTHWORK_FUZZ_TARGETS)
  set(_text "")
  foreach(_target ${_targets})
    get_property(_seeds TARGET ${_target} PROPERTY PLINTHWORK_SEEDS)
    string(APPEND _text "${_target} ${_seeds}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${_text}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _plinthwork_write_fuzz_list)
