#pragma once

#include <QString>

namespace precifix::test {

// A fixture kept with the tests.
inline QString Fixture(const char* name) { return QString(PRECIFIX_FIXTURES "/") + name; }
// A workbook the fixture writers produce at build time.
inline QString Generated(const char* name) {
    return QString(PRECIFIX_GENERATED_FIXTURES "/") + name;
}

}  // namespace precifix::test
