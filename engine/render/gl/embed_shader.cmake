# Wraps one shader file into a C++ raw string literal (cmake -DIN=... -DOUT=... -P).
file(READ "${IN}" _text)
file(WRITE "${OUT}" "R\"glsl(${_text})glsl\"\n")
