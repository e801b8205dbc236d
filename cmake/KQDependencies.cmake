# Every third-party library, found once and exposed as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)

pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

# Standalone asio is header-only.
add_library(kq_asio INTERFACE)
target_compile_definitions(kq_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(kq_asio INTERFACE Threads::Threads)

if(KQ_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(KQ_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# Qt is for screens only; core targets never link it.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test DBus Multimedia Network)
# QtTest puts the test binary's source and build folders on every file that links it (QT_TESTCASE_SOURCEDIR,
# QT_TESTCASE_BUILDDIR, for QFINDTESTDATA): absolute paths of the tree, with which no screen test compiled in
# another folder would hit ccache. The tests find their files themselves (tests/support/TestSupport.h).
get_target_property(kq_qt_test_defines Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER kq_qt_test_defines EXCLUDE REGEX "^QT_TESTCASE_(SOURCE|BUILD)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${kq_qt_test_defines}")
# The web pages shown in place; the desktop's browser stands in without it.
if(KQ_WEB_ENGINE)
    find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets WebChannel Quick)
endif()
