#pragma once

#include <QObject>

class QSocketNotifier;

namespace host {

// SIGTERM and SIGINT end the program as closing its window does: the event
// loop ends (with 128 and the signal's number) and everything is taken down
// in order. The database client
// installs handlers of its own for both that keep the process alive, so the
// signals are blocked in every thread and read from a descriptor instead.
class TerminationSignals final : public QObject {
public:
    // First thing in main, before any thread starts: threads inherit the mask.
    static void block();

    // Needs the application object (the descriptor is watched by its loop).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void received();

    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace host
