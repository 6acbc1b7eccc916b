# Strict settings for our own code only; third-party headers are included as SYSTEM.
add_library(fs_options INTERFACE)
target_compile_options(fs_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor
  # Clang has no -Wshadow=local (its -Wshadow also flags every constructor parameter named
  # like the member it sets); the GCC builds keep the check.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # Compilers must agree on float results so seeded runs hash the same.
  -ffp-contract=off)
target_compile_definitions(fs_options INTERFACE
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  $<$<BOOL:${FS_DEVELOPMENT}>:FS_DEVELOPMENT=1>)
if(FS_SANITIZE)
  target_compile_options(fs_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  target_link_options(fs_options INTERFACE -fsanitize=address,undefined)
endif()
if(FS_BUILD_FUZZ)
  # Every library is built with coverage for libFuzzer and the sanitizers; only the fuzz
  # programs link libFuzzer's main (fuzz/CMakeLists.txt). Clang 14 cannot assemble the
  # function-type check of -fsanitize=undefined beside the coverage tables of some inline
  # functions ("Cannot represent a difference across sections"), so that one check is off.
  target_compile_options(fs_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fs_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The game throws and catches across its callback boundaries; wasm's own exceptions cost
  # far less than emulating them in JavaScript.
  # The routines hand over from one coroutine to the next by tail calls (symmetric transfer).
  # Only those: clang 14 also turns ordinary calls in tail position into wasm tail calls,
  # even when an argument passed by value (a string_view) lives in the caller's frame that
  # the tail call has already freed, and the callee then reads garbage.
  target_compile_options(fs_options INTERFACE -fwasm-exceptions -mtail-call
                                               -fno-optimize-sibling-calls)
  target_link_options(fs_options INTERFACE -fwasm-exceptions -mtail-call)
  # Its clang 14 finds the coroutine machinery only in std::experimental
  # (src/engine/scene/coroutine.h) and says so at every coroutine.
  target_compile_options(fs_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
