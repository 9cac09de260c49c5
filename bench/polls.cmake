# One tick of each poll of the main window against a bare EXISTS over the same rows.
add_executable(bench_polls ${CMAKE_CURRENT_LIST_DIR}/polls_main.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchData.cpp)
target_include_directories(bench_polls PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_polls PRIVATE fixedasset benchmark::benchmark)
