# Third-party libraries of the WebAssembly build (the `web` preset, emscripten).
# SDL2 and Bullet come from the prefix scripts/web/setup_web.sh builds outside the clone;
# the header-only libraries are Debian's, reached through a folder of links so that the
# compiler never gets the host's /usr/include, whose C library headers are not
# emscripten's. The targets carry the desktop build's names, so src/ links the same way.
if(NOT FS_WEB_PREFIX)
  if(DEFINED ENV{FS_WEB_CACHE})
    set(FS_WEB_PREFIX "$ENV{FS_WEB_CACHE}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(FS_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/fortune-sprint-web/prefix")
  else()
    set(FS_WEB_PREFIX "$ENV{HOME}/.cache/fortune-sprint-web/prefix")
  endif()
endif()
set(FS_WEB_PREFIX "${FS_WEB_PREFIX}" CACHE PATH "SDL2 and Bullet built for WebAssembly")
foreach(library SDL2 BulletCollision LinearMath)
  if(NOT EXISTS "${FS_WEB_PREFIX}/lib/lib${library}.a")
    message(FATAL_ERROR "${FS_WEB_PREFIX}/lib/lib${library}.a is missing: "
                        "run scripts/web/setup_web.sh first (./play --web does)")
  endif()
endforeach()

set(header_links "${CMAKE_BINARY_DIR}/third-party-include")
file(MAKE_DIRECTORY "${header_links}")
foreach(folder glm nlohmann fmt CLI stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${header_links}/${folder}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${header_links}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${header_links}")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${header_links}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${header_links}")
add_library(fs_stb INTERFACE)
target_include_directories(fs_stb SYSTEM INTERFACE "${header_links}/stb")

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${FS_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${FS_WEB_PREFIX}/lib/libSDL2.a")
add_library(fs_bullet INTERFACE)
target_include_directories(fs_bullet SYSTEM INTERFACE "${FS_WEB_PREFIX}/include/bullet")
target_link_libraries(fs_bullet INTERFACE "${FS_WEB_PREFIX}/lib/libBulletCollision.a"
                                          "${FS_WEB_PREFIX}/lib/libLinearMath.a")
# WebGL 2 through emscripten's GLES 3 headers; the link options are the game's (src/app).
add_library(fs_gl INTERFACE)
