/*
 * Copies the message as UTF-8 into the runtime_error base for what() and keeps the full QString
 * beside it.
 */
#include "DatabaseError.h"

namespace precifix::db {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode, bool connectionLost)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      gdsCode_(gdsCode),
      connectionLost_(connectionLost) {}

}  // namespace precifix::db
