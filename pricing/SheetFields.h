#pragma once

#include <QString>
#include <QStringView>

namespace precifix {

class Control;
class Form;

// The sheet's numbers as the engine sees them: a read gives the extended
// value the field's text shows, a write rounds to the field's decimals. Values
// pass between steps only through these calls, so every hand-over rounds.
class SheetFields {
public:
    explicit SheetFields(Form& sheet) : sheet_(sheet) {}

    Control& field(const QString& name) const;
    // Names written in the code, found without making a QString.
    Control& field(const char* name) const;

    // Throws FieldReadError when the text is not a number.
    long double get(const QString& name) const;
    void set(const QString& name, long double value) const;
    long double get(const char* name) const;
    void set(const char* name, long double value) const;

    // The product code of eCodigo; 0 when its text is not a whole number.
    qint64 code() const;
    QString store() const;
    bool storeIs(QStringView code) const { return store() == code; }
    // Product name and manufacturer, as loading put them in lblProduto.
    QString label() const;

private:
    Form& sheet_;
};

}  // namespace precifix
