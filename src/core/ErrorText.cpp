#include "core/ErrorText.h"

#include "platform/db/DbError.h"

namespace fa {

QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

}  // namespace fa
