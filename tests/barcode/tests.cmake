fa_add_test(tst_barcode SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_barcode.cpp)
