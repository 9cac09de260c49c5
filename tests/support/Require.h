#pragma once
#include <QTest>

// Skips the test when what it needs is not there (`reason` says why, empty
// when it is there); in CI (CI=true) fails instead, so nothing is skipped there.
#define REQUIRE_AVAILABLE(reason)                                               \
    do {                                                                        \
        const QString why_ = (reason);                                          \
        if (!why_.isEmpty()) {                                                  \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))            \
                QFAIL(qPrintable(why_));                                        \
            QSKIP(qPrintable(why_));                                            \
        }                                                                       \
    } while (false)
