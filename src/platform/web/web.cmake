# The browser build (Emscripten): the engine and the game as for the desktop, with the web backend
# in place of SDL. Included from the top CMakeLists when configured through emcmake; tools/build_web.sh
# does that and lays out the page.

# nlohmann-json is header-only: its Debian folder alone is put on the include path, never all of
# /usr/include (those headers are the host's C library's, not the browser build's).
set(WR_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WR_WEB_INCLUDE})
if(NOT EXISTS ${WR_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${WR_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/headless/*.cpp src/platform/web/*.cpp)
# The XML reader is the browser's here.
list(REMOVE_ITEM WEB_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/xml.cpp)
set(WEB_GAME_SOURCES)
foreach(folder ${GAME_FOLDERS})
  file(GLOB folder_sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
  list(APPEND WEB_GAME_SOURCES ${folder_sources})
endforeach()
# The JNI bridge is the phone's.
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "jni_library\\.cpp$")

# Every source straight into the program: components register themselves from their own files.
add_executable(whisker-rooms-web ${WEB_PLATFORM_SOURCES} ${WEB_GAME_SOURCES})
target_include_directories(whisker-rooms-web PRIVATE src)
target_include_directories(whisker-rooms-web SYSTEM PRIVATE ${WR_WEB_INCLUDE})
target_compile_options(whisker-rooms-web PRIVATE ${WR_WARNINGS} -fexceptions)
wr_precompile(whisker-rooms-web)
target_compile_definitions(whisker-rooms-web PRIVATE
  WR_STORE_PACKAGE_ID="${WR_STORE_PACKAGE_ID}"
  WR_SUPPORT_URL="${WR_SUPPORT_URL}"
  WR_PRIVACY_URL="${WR_PRIVACY_URL}"
  WR_SOURCE_ASSETS="/assets"
  WR_HAVE_WEB=1)
set(WR_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/web_library.js)
target_link_options(whisker-rooms-web PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  --js-library ${WR_WEB_LIBRARY})
target_sources(whisker-rooms-web PRIVATE src/app/command_line.cpp)
set_target_properties(whisker-rooms-web PROPERTIES
  OUTPUT_NAME whisker-rooms
  SUFFIX .js
  LINK_DEPENDS ${WR_WEB_LIBRARY}
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
