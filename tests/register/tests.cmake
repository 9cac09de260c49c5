fa_add_test(tst_assetlist DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_assetlist.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h)
fa_add_test(tst_assetmanager DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_assetmanager.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h ${CMAKE_CURRENT_LIST_DIR}/AssetListDriver.h)
fa_add_test(tst_transfers DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_transfers.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h ${CMAKE_CURRENT_LIST_DIR}/WindowTestBed.h)
fa_add_test(tst_assetstatus DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_assetstatus.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h)
fa_add_test(tst_repairs DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_repairs.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h ${CMAKE_CURRENT_LIST_DIR}/WindowTestBed.h)
