/*
 * Copies a statement from left to right, replacing each named parameter by "?" and collecting its
 * name. At each position it first looks for a literal, quoted identifier or comment and copies
 * that whole, so colons in it are never seen as parameters. "A = :Loja AND B = ':x'" becomes "A =
 * ? AND B = ':x'" with the single name Loja.
 */
#include "NamedParameters.h"

namespace precifix::db {

namespace {

bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits and "$" may continue a name but not start one, so ":1" stays as text.
bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// A delimiter that is no bracket closes itself, as in q'!it's!'.
QChar ClosingDelimiter(QChar open) {
    switch (open.unicode()) {
        case u'(':
            return u')';
        case u'[':
            return u']';
        case u'{':
            return u'}';
        case u'<':
            return u'>';
        default:
            return open;
    }
}

}  // namespace

PositionalStatement ToPositional(const QString& sql) {
    PositionalStatement out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies sql[i, end) unchanged and moves i to end.
    auto copyTo = [&](qsizetype end) {
        out.sql += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        // A q that ends a longer name does not open such a literal.
        if ((c == u'q' || c == u'Q') && i + 2 < n && sql[i + 1] == u'\'' &&
            (i == 0 || !IsNamePart(sql[i - 1]))) {
            // q'<delim>...<closing delim>'
            const QChar close = ClosingDelimiter(sql[i + 2]);
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql[j] == close && sql[j + 1] == u'\'')) ++j;
            // Without a closing delimiter the rest of the statement is copied, never past its end.
            copyTo(qMin(j + 2, n));
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside the literal is an escaped quote.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyTo(qMin(j + 1, n));
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            // The newline itself is left to the next round.
            copyTo(eol < 0 ? n : eol);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyTo(end < 0 ? n : end + 2);
        } else if (c == u':' && i + 1 < n && IsNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && IsNamePart(sql[j])) ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += u'?';
            // Resumes after the name: for ":Codigo" at 10, i becomes 17.
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace precifix::db
