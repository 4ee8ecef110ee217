/*
 * Turns a cell into text and tells whether it counts as blank, both by a switch on its kind, so a
 * date goes through as its serial number and an uncomputed formula as empty.
 */
#include "CellValue.h"

#include "NumberText.h"

namespace precifix {

QString CellValue::toText() const {
    switch (kind) {
        case Kind::Number:
            return FloatText(number);
        case Kind::Text:
            return text;
        case Kind::Empty:
            break;
    }
    return {};
}

bool IsBlankCell(const CellValue& cell) {
    switch (cell.kind) {
        case CellValue::Kind::Empty:
            return true;
        case CellValue::Kind::Text:
            return cell.text.isEmpty();
        case CellValue::Kind::Number:
            return cell.number == 0;
    }
    return true;
}

}  // namespace precifix
