#pragma once
// The application object: the one place where failures raised inside event
// handlers are caught and shown; the rest of that handler is abandoned.
#include <QApplication>
#include <functional>

class OrmixApplication : public QApplication {
    Q_OBJECT
public:
    OrmixApplication(int& argc, char** argv);

    // The title of error boxes and the taskbar text.
    static QString title() { return QStringLiteral("Tesmar Ormix"); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Where caught failures are shown (the Program sets it to its platform).
    using ErrorSink = std::function<void(const QString& title, const QString& text)>;
    void setErrorSink(ErrorSink sink) { m_sink = std::move(sink); }
    void reportError(const QString& message);

    static OrmixApplication* instance();

    // Loads the Hungarian translation of Qt's own dialogs and buttons.
    void loadHungarian();

private:
    ErrorSink m_sink;
};

// Runs `step`; a failure it raises is reported like one in an event handler
// and the caller goes on (used where there is no event: start-up).
void runReported(const std::function<void()>& step);
