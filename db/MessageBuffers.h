#pragma once

// The client's message buffers: statement parameters written into the input
// message and column values read from the output message. For this folder's
// own sources (they use the client library's types).

#include "ConnectionCharset.h"
#include "Database.h"

#include "ClientLibrary.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace precifix::db {

// The input message of a statement: each parameter described by the value it
// is given. The last description is kept for the next values of the same kinds.
struct InputFormat {
    client::Ref<Firebird::IMessageMetadata> described;  // as the statement describes them
    client::Ref<Firebird::IMessageMetadata> meta;
    std::vector<qsizetype> signature;  // the kinds (and text lengths) `meta` describes
    // Where each marker's value stood among the values given last time, and
    // their names: the same names in the same order find them again at once.
    std::vector<QString> valueNames;
    std::vector<std::size_t> valueOfMarker;
};
struct InputMessage {
    Firebird::IMessageMetadata* meta = nullptr;  // the format's; null without parameters
    std::vector<unsigned char> buffer;
};

// Fills `msg` with the values of `params` for the statement's markers,
// named by `names` in marker order. Throws DatabaseError for a marker
// without a name or a value.
void BuildInput(Firebird::ThrowStatusWrapper* st, Firebird::IStatement* statement,
                const QStringList& names, const Params& params, const ConnectionCharset& cs,
                InputFormat& format, InputMessage& msg);

// How a statement's rows are read: integers as 64-bit, scaled and floating
// numbers as doubles, texts as varying, dates and times as they are. The
// same for every execution of the statement.
struct OutputFormat {
    client::Ref<Firebird::IMessageMetadata> meta;  // null for a statement without columns
    std::shared_ptr<const QStringList> columns;
    unsigned length = 0;
    // Where each column lies in the message, read once from `meta`.
    struct Column {
        unsigned type;
        unsigned offset;
        unsigned nullOffset;
        bool textBlob;
    };
    std::vector<Column> layout;
};
void DescribeOutput(Firebird::ThrowStatusWrapper* st, Firebird::IStatement* statement,
                    OutputFormat& format);

// One row of the output message; blobs are read through `att` and `tra`.
std::vector<QVariant> ReadRow(Firebird::ThrowStatusWrapper* st, const OutputFormat& format,
                              const unsigned char* buffer, Firebird::IAttachment* att,
                              Firebird::ITransaction* tra, const ConnectionCharset& cs);

}  // namespace precifix::db
