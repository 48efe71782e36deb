#pragma once
// The application object: the one place where failures raised inside event
// handlers are caught and shown; the rest of that handler is abandoned.
#include "common/reported.h"

#include <QApplication>
#include <functional>

class OrmixApplication : public QApplication, public FailureReporter {
    Q_OBJECT
public:
    OrmixApplication(int& argc, char** argv);

    // The title of error boxes and the taskbar text.
    static QString title() { return programTitle(); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Where caught failures are shown (the Program sets it to its platform).
    using ErrorSink = std::function<void(const QString& title, const QString& text)>;
    void setErrorSink(ErrorSink sink) { m_sink = std::move(sink); }
    // Shows the failure in the stop box (reached from reportFailure()).
    void reportError(const QString& message) override;

    static OrmixApplication* instance();

    // Loads the Hungarian translation of Qt's own dialogs and buttons.
    void loadHungarian();

private:
    ErrorSink m_sink;
};
