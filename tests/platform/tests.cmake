fa_add_test(tst_database DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_database.cpp)
# The connection tests break a server connection through libpq.
target_include_directories(tst_database PRIVATE ${PQ_INCLUDE_DIR})
target_link_libraries(tst_database PRIVATE ${PQ_LIBRARY})
# Another program works on its files beside the program's first start.
add_dependencies(tst_database other_sqlite_program)
target_compile_definitions(tst_database PRIVATE FA_OTHER_SQLITE_PROGRAM="$<TARGET_FILE:other_sqlite_program>")
fa_add_test(tst_login DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_login.cpp)
fa_add_test(tst_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui.cpp)
fa_add_test(tst_signinaccounts DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signinaccounts.cpp)
fa_add_test(tst_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_grid.cpp)
