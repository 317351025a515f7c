# The scripted fake server uses Debian's cpp-httplib, which is a compiled library: take its
# compile flags (TLS, compression) and the library itself from pkg-config.
pkg_check_modules(TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(avelora_test_destek PUBLIC PkgConfig::TEST_HTTPLIB)
