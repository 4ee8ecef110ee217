/*
 * Turns a BatchList into one XML document and writes it to a file. SerializeListFile builds the
 * whole text in memory, the field definitions first and then one ROW element per row, with names
 * and values passing through AppendEscaped. WriteListFile gives the result to ReplaceFile and
 * reports a FileWriteError as a ListFileError.
 */
#include "FileWrite.h"
#include "ListFile.h"
#include "PlainNumber.h"

namespace precifix {
namespace {

const char* TypeName(FieldType t) {
    switch (t) {
        case FieldType::Integer:
            return "i4";
        case FieldType::Float:
            return "r8";
        case FieldType::String:
            return "string";
        case FieldType::Boolean:
            return "boolean";
    }
    return "string";
}

// Other control characters have no XML form at all; they are dropped rather
// than written into a file no reader accepts.
void AppendEscaped(QByteArray& out, const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '&':
                s += "&amp;";
                break;
            case '"':
                s += "&quot;";
                break;
            case '\'':
                s += "&apos;";
                break;
            // An XML parser turns a raw line break or tab inside an attribute into a blank, so
            // these go out as character references and read back unchanged.
            case '\r':
                s += "&#013;";
                break;
            case '\n':
                s += "&#010;";
                break;
            case '\t':
                s += "&#009;";
                break;
            case '\\':
                s += "&#092;";
                break;
            default:
                if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) s += c;
        }
    }
    // Converting the finished string, not single characters, lets the two UTF-16 halves of a
    // character beyond 0xFFFF join into one UTF-8 sequence.
    out += s.toUtf8();
}

QString ValueText(const FieldDef& f, const QVariant& v) {
    switch (f.type) {
        case FieldType::Integer:
            return QString::number(v.toLongLong());
        case FieldType::Float:
            // A NaN or infinity comes out as 0 here, as PlainNumber has no other text for them.
            return PlainNumber(v.toDouble());
        case FieldType::Boolean:
            return v.toBool() ? "TRUE" : "FALSE";
        case FieldType::String:
            break;
    }
    return v.toString();
}

}  // namespace

QByteArray SerializeListFile(const BatchList& list) {
    QByteArray out =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS>";
    for (const FieldDef& f : list.fields()) {
        out += "<FIELD attrname=\"";
        AppendEscaped(out, f.name);
        out += "\" fieldtype=\"";
        out += TypeName(f.type);
        out += '"';
        if (f.type == FieldType::String) out += " WIDTH=\"" + QByteArray::number(f.width) + '"';
        out += "/>";
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    const std::vector<FieldDef>& fields = list.fields();
    for (int r = 0; r < list.rowCount(); ++r) {
        out += "<ROW";
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = fields[i];
            const QVariant v = list.valueAt(r, static_cast<int>(i));
            // A null value gets no attribute, which keeps it apart from an empty string, written
            // as an attribute with nothing between its quotes. A row of nulls still leaves an
            // empty ROW element, so the row count holds.
            if (v.isNull()) continue;
            out += ' ';
            AppendEscaped(out, f.name);
            out += "=\"";
            AppendEscaped(out, ValueText(f, v));
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

void WriteListFile(const BatchList& list, const QString& path) {
    try {
        // The text is complete before ReplaceFile is called, so a failure while serializing
        // touches no file.
        ReplaceFile(path, SerializeListFile(list));
    } catch (const FileWriteError& e) {
        throw ListFileError(e.what());
    }
}

}  // namespace precifix
