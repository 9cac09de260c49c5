fa_add_test(tst_acknowledgementrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_acknowledgementrules.cpp)
fa_add_test(tst_acknowledgement DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_acknowledgement.cpp)
fa_add_test(tst_posting DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_posting.cpp)
fa_add_test(tst_inventoryreceipts DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inventoryreceipts.cpp)
