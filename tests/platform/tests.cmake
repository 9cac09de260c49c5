fa_add_test(tst_database DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_database.cpp)
fa_add_test(tst_login DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_login.cpp)
fa_add_test(tst_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui.cpp)
fa_add_test(tst_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_grid.cpp)
