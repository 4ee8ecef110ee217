/*
 * Chooses a reader by a file's first bytes, or by its name for .csv, and passes the sheet on
 * either row by row or gathered into a Worksheet. Both ways run through the RowReader that Open
 * returns, so an .xls, which is loaded whole, is replayed as rows too. Reader errors get the
 * file's name here, except for a workbook given as bytes, which has none.
 */
#include "Workbook.h"

#include "CsvReader.h"
#include "OdsReader.h"
#include "RowReader.h"
#include "WorkbookError.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace precifix {
namespace {

// The .xls reader gives the whole sheet; its rows are handed out from it.
class XlsRows final : public RowReader {
public:
    XlsRows(const QString& path, int sheetNumber) : sheet_(ReadXlsWorksheet(path, sheetNumber)) {}
    void read(const std::function<void(const SheetRow&)>& row) const override {
        // Starts as row 0, which no stored cell has, so the first cell clears it to its own row.
        // The last row has no cell after it to push it out and is handed on after the loop.
        SheetRow current;
        sheet_.forEachCell([&](int r, int column, const CellValue& v) {
            if (r != current.number()) {
                if (!current.empty()) row(current);
                current.clear(r);
            }
            if (v.date)
                current.addDate(column, v.number);
            else if (v.isNumber())
                current.addNumber(column, v.number);
            else
                current.addText(column, v.text.toStdString());
        });
        if (!current.empty()) row(current);
    }

private:
    Worksheet sheet_;
};

// An OpenDocument package names its type in its first part; without it,
// the content part and no Office parts say the same.
bool IsOpenDocument(const ZipPackage& package) {
    if (package.contains("mimetype")) {
        std::string type;
        package.read("mimetype", 256,
                     [&](const char* data, std::size_t size) { type.append(data, size); });
        // A prefix test: other OpenDocument types go to OdsReader as well, not to XlsxReader.
        return type.starts_with("application/vnd.oasis.opendocument");
    }
    return package.contains("content.xml") && !package.contains("[Content_Types].xml");
}

std::unique_ptr<RowReader> OpenPackage(ZipPackage package, int sheetNumber) {
    if (IsOpenDocument(package))
        return std::make_unique<OdsReader>(std::move(package), sheetNumber);
    return std::make_unique<XlsxReader>(std::move(package), sheetNumber);
}

std::unique_ptr<RowReader> Open(const QString& path, int sheetNumber) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(
            QString("Não foi possível abrir o arquivo (%1)").arg(file.errorString()).toStdString());
    // Eight bytes cover the longer of the two signatures; a shorter file just gives fewer. Content
    // is tested before the name, so a zip package called .csv still opens as a package.
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04")) return OpenPackage(ZipPackage::Open(path), sheetNumber);
    if (magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::make_unique<XlsRows>(path, sheetNumber);
    if (path.endsWith(".csv", Qt::CaseInsensitive))
        return std::make_unique<CsvReader>(path, sheetNumber);
    throw WorkbookError(
        "O arquivo não é uma pasta de trabalho do Excel (.xlsx ou .xls) nem do LibreOffice "
        "(.ods), nem um arquivo .csv.");
}

[[noreturn]] void ThrowNamed(const QString& name, const WorkbookError& e) {
    throw WorkbookError(
        QString("Planilha %1: %2").arg(name, QString::fromUtf8(e.what())).toStdString());
}

// Ends a read early; never leaves this file.
struct StopReading {};

Worksheet Collect(const RowReader& rows) {
    Worksheet sheet;
    rows.read([&](const SheetRow& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const CellValue v = row.value(i);
            // Asked before isNumber, so a date keeps its mark whatever isNumber says of it.
            if (v.date)
                sheet.addDate(row.number(), row.column(i), v.number);
            else if (v.isNumber())
                sheet.addNumber(row.number(), row.column(i), v.number);
            else
                sheet.addText(row.number(), row.column(i), sheet.addString(v.text.toStdString()));
        }
    });
    // Lookups search by halves, so the cells must be in order before the sheet is returned.
    sheet.finish();
    return sheet;
}

}  // namespace

WorksheetReader::WorksheetReader(const QString& path, int sheetNumber)
    : name_(QFileInfo(path).fileName()) {
    try {
        rows_ = Open(path, sheetNumber);
    } catch (const WorkbookError& e) {
        ThrowNamed(name_, e);
    }
}

// These are defined here because the header only declares RowReader, and unique_ptr needs the
// complete type to delete it.
WorksheetReader::~WorksheetReader() = default;
WorksheetReader::WorksheetReader(WorksheetReader&&) noexcept = default;
WorksheetReader& WorksheetReader::operator=(WorksheetReader&&) noexcept = default;

void WorksheetReader::read(const std::function<bool(const SheetRow&)>& row) const {
    // The caller's own failures are kept apart from the reader's, which
    // alone get the file's name.
    std::exception_ptr callerFailure;
    try {
        rows_->read([&](const SheetRow& r) {
            // Stays false when the callback throws, so a failure ends the read through StopReading
            // just as a false result does.
            bool more = false;
            try {
                more = row(r);
            } catch (...) {
                callerFailure = std::current_exception();
            }
            if (!more) throw StopReading{};
        });
    } catch (const StopReading&) {
    } catch (const WorkbookError& e) {
        if (!callerFailure) ThrowNamed(name_, e);
    }
    // Rethrown outside the try: a WorkbookError of the caller's own would otherwise be caught
    // above and get the file's name.
    if (callerFailure) std::rethrow_exception(callerFailure);
}

Worksheet ReadWorksheet(const QString& path, int sheetNumber) {
    const QString name = QFileInfo(path).fileName();
    try {
        return Collect(*Open(path, sheetNumber));
    } catch (const WorkbookError& e) {
        ThrowNamed(name, e);
    }
}

Worksheet ReadXlsxWorksheet(QByteArray bytes, int sheetNumber) {
    return Collect(XlsxReader(ZipPackage::Open(std::move(bytes)), sheetNumber));
}

}  // namespace precifix
