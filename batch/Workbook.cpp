/*
 * Chooses the reader for a workbook by its first bytes and returns the requested sheet, counted
 * from 1. Errors from either reader pass through one handler that puts the file's name in front.
 */
#include "Workbook.h"

#include "WorkbookError.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>

namespace precifix {

Worksheet ReadWorksheet(const QString& path, int sheetNumber) {
    const QString name = QFileInfo(path).fileName();
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw WorkbookError(QString("Não foi possível abrir o arquivo (%1)")
                                    .arg(file.errorString())
                                    .toStdString());
        // Eight bytes cover the longer of the two signatures. A shorter file yields fewer bytes,
        // matches neither and ends in the error below.
        const QByteArray magic = file.read(8);
        file.close();
        if (magic.startsWith("PK\x03\x04"))
            return ReadXlsxWorksheet(ZipPackage::Open(path), sheetNumber);
        if (magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return ReadXlsWorksheet(path, sheetNumber);
        throw WorkbookError("O arquivo não é uma pasta de trabalho do Excel (.xlsx ou .xls).");
    } catch (const WorkbookError& e) {
        throw WorkbookError(
            QString("Planilha %1: %2").arg(name, QString::fromUtf8(e.what())).toStdString());
    }
}

// Bytes in memory have no file name, so errors leave here without the "Planilha" prefix.
Worksheet ReadXlsxWorksheet(QByteArray bytes, int sheetNumber) {
    return ReadXlsxWorksheet(ZipPackage::Open(std::move(bytes)), sheetNumber);
}

}  // namespace precifix
