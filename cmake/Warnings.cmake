# Strict settings for our own code only; third-party headers are included as SYSTEM.
add_library(fs_options INTERFACE)
target_compile_options(fs_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow=local -Wnon-virtual-dtor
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
