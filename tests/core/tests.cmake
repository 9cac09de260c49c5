fa_add_test(tst_globals DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_globals.cpp)
fa_add_test(tst_entrybehaviour SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entrybehaviour.cpp)
fa_add_test(tst_decimal DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_decimal.cpp)
