fa_add_test(tst_stockissues DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stockissues.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StockFixture.h)
fa_add_test(tst_stockwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stockwindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StockFixture.h)
fa_add_test(tst_returns DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_returns.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReturnFixture.h)
fa_add_test(tst_returnwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_returnwindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReturnFixture.h)
fa_add_test(tst_returnraces DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_returnraces.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../receiving/PostingFixture.h)
