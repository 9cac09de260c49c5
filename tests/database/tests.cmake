fa_add_test(tst_schema DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_schema.cpp)
