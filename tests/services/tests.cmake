fa_add_test(tst_numbering DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_numbering.cpp)
fa_add_test(tst_tags DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tags.cpp)
fa_add_test(tst_tagprint SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tagprint.cpp)
fa_add_test(tst_lookups DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lookups.cpp)
