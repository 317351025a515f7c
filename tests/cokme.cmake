# The crash log is proven from outside: a test-only program crashes on purpose and tst_cokme
# reads the report it leaves. The product binary has no such switch.
find_package(Threads REQUIRED)
add_executable(cokme_deneme ${CMAKE_CURRENT_LIST_DIR}/cekirdek/cokme_deneme.cpp)
target_link_libraries(cokme_deneme PRIVATE avelora_cekirdek Threads::Threads)
target_link_options(cokme_deneme PRIVATE -rdynamic)
add_dependencies(test_cekirdek cokme_deneme)
target_compile_definitions(test_cekirdek PRIVATE COKME_DENEME="$<TARGET_FILE:cokme_deneme>")

# tst_baslangic runs the built program in self-check mode.
add_dependencies(test_cekirdek avelora)
