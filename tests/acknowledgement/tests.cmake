fa_add_test(tst_acknowledgementrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_acknowledgementrules.cpp)
fa_add_test(tst_acknowledgement DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_acknowledgement.cpp)
