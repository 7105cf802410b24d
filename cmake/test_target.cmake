# What every test executable shares: the warnings of the rest of the code, and a build for the
# compiler's speed, not the test's: most of a clean build's time went into the test objects.
#   - A unity build: the test files include the same heavy headers (gtest, the game's fixtures),
#     so compiling eight as one file saves most of that work. Names local to a test file must
#     therefore differ from those of the other test files of its executable: configure with
#     -DDIGITRUNNER_TEST_UNITY_BATCH=0 (one file per executable) to check them all at once.
#   - The test code at -O1 with line tables in the optimised build (enough for a backtrace), at
#     -O0 in the sanitizer build, and without the fuzzers' coverage there: the libraries under
#     test keep their configuration's flags, so what the tests check is built as it ships.
# No precompiled header: with one, g++ 12 warns falsely (array-bounds) on ordinary chains of
# string "+" in the tests.
set(DIGITRUNNER_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled as one (0: all of an executable)")

function(digitrunner_test_target target)
  digitrunner_warnings(${target})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DIGITRUNNER_TEST_UNITY_BATCH})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  if(DIGITRUNNER_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(DIGITRUNNER_FUZZ)
    get_target_property(_options ${target} COMPILE_OPTIONS)
    list(REMOVE_ITEM _options -fsanitize=fuzzer-no-link)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${_options}")
  endif()
endfunction()
