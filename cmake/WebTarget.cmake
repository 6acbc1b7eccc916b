# How the game links for the browser: WebGL 2, the content and the font preloaded into the
# virtual file system at the paths the desktop build reads, IndexedDB for the player's data
# (web/pre.js mounts it), and our own page beside the script.
set(web_dir "${PROJECT_SOURCE_DIR}/web")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(fortune-sprint PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # SDL's audio start-up calls these from JavaScript; CMake would mangle the `$` in them.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json"
  -lidbfs.js
  "--pre-js=${web_dir}/pre.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--preload-file=${font}@${font}")
# The content is packed at link time, so a changed content file relinks (else the page
# would serve the content of the last link).
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
set_property(TARGET fortune-sprint APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/pre.js" "${web_dir}/library_funcs.json" ${web_content})
set_target_properties(fortune-sprint PROPERTIES SUFFIX ".js")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/index.html"
  COMMAND "${CMAKE_COMMAND}" -E copy "${web_dir}/index.html" "${CMAKE_BINARY_DIR}/index.html"
  DEPENDS "${web_dir}/index.html")
add_custom_target(fs_web_page DEPENDS "${CMAKE_BINARY_DIR}/index.html")
add_dependencies(fortune-sprint fs_web_page)
