/*
 * Reads one sheet of an .xls file through FreeXL into a Worksheet. It opens the file, checks and
 * selects the sheet, asks for its size and then copies it cell by cell; any failed step throws
 * WorkbookError.
 */
#include "XlsReader.h"

#include "DateSerial.h"
#include "WorkbookError.h"

#include <freexl.h>

#include <QFile>

#include <memory>

namespace precifix {
namespace {

struct Closer {
    void operator()(const void* handle) const { freexl_close(handle); }
};

[[noreturn]] void Fail(const QString& message) { throw WorkbookError(message.toStdString()); }

}  // namespace

Worksheet ReadXlsWorksheet(const QString& path, int sheetNumber) {
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // Takes the handle before the result is checked, so each later throw closes it; a null handle
    // is not passed to the closer.
    std::unique_ptr<const void, Closer> xls(raw);
    if (opened != FREEXL_OK)
        Fail(QString("O arquivo não é uma pasta de trabalho .xls legível (erro %1).").arg(opened));
    unsigned int count = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
    // Testing for less than 1 first keeps a negative number from becoming a huge unsigned one.
    if (sheetNumber < 1 || unsigned(sheetNumber) > count)
        Fail(QString("A pasta de trabalho não tem a aba %1 (tem %2).").arg(sheetNumber).arg(count));
    // FreeXL counts sheets from 0, so sheet 1 is selected as 0. Rows and columns shift the other
    // way below: its cell 0,0 is stored as 1,1.
    if (freexl_select_active_worksheet(raw, static_cast<unsigned short>(sheetNumber - 1)) !=
        FREEXL_OK)
        Fail(QString("A aba %1 não pode ser lida.").arg(sheetNumber));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
        Fail(QString("A aba %1 não pode ser lida.").arg(sheetNumber));

    Worksheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(raw, r, c, &v) != FREEXL_OK)
                Fail(QString("A aba %1 está danificada.").arg(sheetNumber));
            const int row = int(r) + 1, column = int(c) + 1;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    sheet.addNumber(row, column, v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    sheet.addNumber(row, column, v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    sheet.addText(row, column, sheet.addString(v.value.text_value));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // FreeXL hands dates and times over as text. They are stored as serial
                    // numbers, like numeric cells; text that gives no serial leaves the cell out.
                    if (const auto serial = DateSerial(QString::fromUtf8(v.value.text_value)))
                        sheet.addNumber(row, column, *serial);
                    break;
                // Other types, such as empty cells, add nothing to the sheet.
                default:
                    break;
            }
        }
    }
    sheet.finish();
    return sheet;
}

}  // namespace precifix
