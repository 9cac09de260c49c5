#pragma once
#include <QString>

namespace fa::request_status {

// The status codes a request header stores and the request lists read
// (RIVStatus): purchase requisitions and stock transfer requests alike.
inline const QString kOpen = QStringLiteral("0");
inline const QString kOpenToo = QStringLiteral("1");
inline const QString kCancelled = QStringLiteral("2");
inline const QString kPosted = QStringLiteral("3");

}  // namespace fa::request_status
