fa_add_test(tst_generalsettings DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_generalsettings.cpp)
fa_add_test(tst_usersettings DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_usersettings.cpp)
fa_add_test(tst_masterfiles DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_masterfiles.cpp)
fa_add_test(tst_masterwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_masterwindows.cpp)
