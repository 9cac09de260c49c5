fa_add_test(tst_startup DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp)
fa_add_test(tst_rights DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rights.cpp)
fa_add_test(tst_mainwindow DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp)
fa_add_test(tst_polls DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_polls.cpp)
