#pragma once

#include "Trace.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
class IMessageMetadata;
class IStatement;
}  // namespace Firebird

namespace precifix::bench {

// What a window's database work costs without the window: the statements it
// ran, run again with the client library alone, on attachments opened once,
// each statement prepared once and its values bound beforehand, in the
// transactions the work should have; rows are fetched, not decoded.
class Floor {
public:
    Floor(QString user, QString password);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Attaches, prepares and binds what `trace` needs, outside any timing.
    // `ends` are where its transactions end, as counts of statements from
    // the start (the last one need not be given); without any, every
    // statement runs in a transaction of its own. Statements on another
    // database than the one before end a transaction too. Returns the
    // number run() takes. Throws std::runtime_error.
    int add(const Trace& trace, std::vector<size_t> ends = {});
    // Runs the statements of trace `index`; returns the rows fetched.
    long long run(int index);

private:
    struct Prepared {
        Firebird::IStatement* statement = nullptr;
        QStringList names;
        Firebird::IMessageMetadata* input = nullptr;
        Firebird::IMessageMetadata* output = nullptr;
        bool cursor = false;
    };
    struct Bound {
        Firebird::IAttachment* attachment;
        const Prepared* prepared;
        std::vector<unsigned char> input;
        bool commit;  // the last statement of its transaction
    };
    Firebird::IAttachment* attachment(const QString& database);
    const Prepared& prepared(Firebird::IAttachment* attachment, const QString& sql, bool named);

    QString user_;
    QString password_;
    std::map<QString, Firebird::IAttachment*> attachments_;
    std::map<std::pair<Firebird::IAttachment*, QString>, Prepared> statements_;
    std::vector<std::vector<Bound>> traces_;
};

}  // namespace precifix::bench
