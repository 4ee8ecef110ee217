#pragma once

// Calling the client library: its reference-counted objects, a status that
// throws, and its failures as DatabaseError. For this folder's own sources:
// the client library's headers are private to it.

#include "DatabaseError.h"

#include <firebird/Interface.h>

#include <QString>

namespace precifix::db::client {

Firebird::IMaster* Master();

// Releases a reference-counted client object at the end of a scope.
template <class T>
struct Ref {
    T* p = nullptr;
    Ref() = default;
    explicit Ref(T* ptr) : p(ptr) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (!p) return;
        if constexpr (requires { p->release(); }) {
            p->release();
        } else {
            p->dispose();
        }
    }
    T* operator->() const { return p; }
    T* get() const { return p; }
    T* take() {
        T* taken = p;
        p = nullptr;
        return taken;
    }
};

// Throwing status for one call sequence.
class Status {
public:
    Status() : status_(Master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// The failure as the layer reports it: the client's text after `context`
// (when given), its SQLCODE, its first gds code, and whether it says the
// link to the database is gone.
DatabaseError ToError(const Firebird::FbException& e, const QString& context = {});

// Ends a client object by `end` (free, rollback, detach); one whose link is
// gone cannot be ended and is dropped instead. Never throws.
template <class T>
void EndOrDrop(T* object, void (T::*end)(Firebird::ThrowStatusWrapper*)) {
    Status status;
    try {
        (object->*end)(&status);
    } catch (const Firebird::FbException&) {
        object->release();
    }
}

// Ends a transaction without committing; a transaction whose link is gone
// is dropped. Never throws.
void Rollback(Firebird::ITransaction* transaction);

}  // namespace precifix::db::client
