#pragma once

#include <QString>

namespace precifix {

// The kinds of field a list holds, with their names in a list file.
enum class FieldType {
    Integer,  // "i4"
    Float,    // "r8"
    String,   // "string", with a width
    Boolean,  // "boolean"
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int width = 0;  // characters, for String fields

    bool operator==(const FieldDef&) const = default;
};

}  // namespace precifix
