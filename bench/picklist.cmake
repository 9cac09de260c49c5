# The item pick list's keystroke against the raw query (bench_picklist.cpp).
find_package(benchmark REQUIRED)
add_executable(bench_picklist ${CMAKE_CURRENT_LIST_DIR}/bench_picklist.cpp)
target_link_libraries(bench_picklist PRIVATE fixedasset benchmark::benchmark benchmark::benchmark_main)
