# What every test executable shares: the warnings of the rest of the code, and line tables only
# in the optimised build (enough for a backtrace; full debug info made the test objects most of
# a clean build's time). No precompiled header: with one, g++ 12 warns falsely (array-bounds)
# on ordinary chains of string "+" in the tests.
function(digitrunner_test_target target)
  digitrunner_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()
