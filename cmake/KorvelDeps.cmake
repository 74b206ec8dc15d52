# Every third-party library the project uses, gathered behind one interface target.
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
# Photos larger than the picture limits are decoded scaled down (libjpeg-turbo's IDCT scaling).
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
# Debian's libzip CMake package names tool binaries it does not ship; pkg-config is sound.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(Boost 1.74 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

add_library(korvel_deps INTERFACE)
target_include_directories(korvel_deps SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(korvel_deps INTERFACE
  Threads::Threads OpenSSL::SSL OpenSSL::Crypto CURL::libcurl ZLIB::ZLIB JPEG::JPEG SQLite::SQLite3
  fmt::fmt nlohmann_json::nlohmann_json pugixml::pugixml PkgConfig::LIBZIP Boost::headers
  protobuf::libprotobuf
  # GCC's libbacktrace: file and line of stack frames in error logs.
  backtrace)
target_compile_definitions(korvel_deps INTERFACE
  BOOST_ASIO_NO_DEPRECATED
  KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KORVEL_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  KORVEL_PACKAGED_DIR="${PROJECT_BINARY_DIR}/packaged")
