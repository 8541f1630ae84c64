# The WebAssembly build's libraries, from the prefix scripts/web.sh fills (WEB_DEPS_PREFIX),
# under the target names the desktop build gets from find_package and pkg-config.
set(WEB_DEPS_PREFIX "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH "prefix of the wasm libraries")
set(p "${WEB_DEPS_PREFIX}")
foreach(lib SDL2 BulletDynamics BulletCollision LinearMath sqlite3 stb)
  if(NOT EXISTS "${p}/lib/lib${lib}.a")
    message(FATAL_ERROR "${p}/lib/lib${lib}.a is missing: run bash scripts/web.sh")
  endif()
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE "${p}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${p}/lib/libSDL2.a")
add_library(PkgConfig::GLES INTERFACE IMPORTED)  # emscripten's own GL ES headers and library
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE "${p}/include/stb")
target_link_libraries(PkgConfig::STB INTERFACE "${p}/lib/libstb.a")
set(BULLET_INCLUDE_DIRS "${p}/include/bullet")
set(BULLET_LIBRARIES "${p}/lib/libBulletDynamics.a" "${p}/lib/libBulletCollision.a" "${p}/lib/libLinearMath.a")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE "${p}/lib/libsqlite3.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${p}/include")
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${p}/include")

# Exceptions carry the content errors; coroutines' symmetric transfer needs wasm tail calls.
# libc++ 13 has only <experimental/coroutine>, which clang 14 warns about at every co_await.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
