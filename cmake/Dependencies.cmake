# Third-party libraries, all from Debian packages (see packages.txt).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# stb ships as headers only; the implementation is compiled once in the engine.
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(fs_stb INTERFACE)
target_include_directories(fs_stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}/stb")

if(FS_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(FS_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
