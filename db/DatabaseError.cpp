/*
 * Builds a failure from its message and marks, keeping the full QString beside the UTF-8 copy
 * std::runtime_error holds for callers of what().
 */
#include "DatabaseError.h"

namespace precifix::db {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode, bool connectionLost,
                             bool concurrentUpdate, int systemError)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      gdsCode_(gdsCode),
      connectionLost_(connectionLost),
      concurrentUpdate_(concurrentUpdate),
      systemError_(systemError) {}

}  // namespace precifix::db
