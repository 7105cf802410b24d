# Our own code builds warning-free; third-party headers come in as -isystem.
# g++ 12 at -O3 reports false -Wrestrict positives inside std::string, so that one is off.
function(digitrunner_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
