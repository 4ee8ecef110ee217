#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace precifix {

class Form;

// What the sheet's header says of the product on it, for code that holds the
// window rather than its SheetControls.
class SheetFields {
public:
    explicit SheetFields(const Form& sheet) : sheet_(sheet) {}

    // The product code of eCodigo; 0 when its text is not a whole number.
    qint64 code() const;
    QString store() const;
    bool storeIs(QStringView code) const { return store() == code; }
    // Product name and manufacturer, as loading put them in lblProduto.
    QString label() const;

private:
    const Form& sheet_;
};

}  // namespace precifix
