#pragma once
// The questionnaire window: the subject answers the 128 items one by one,
// with the two buttons or the Left / Right arrow keys, and cannot leave it
// without the program password.
#include "questionnaire/item_announcement.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class ProgramState;
class QFrame;
class QLabel;
class QPushButton;

// Form name (objectName): "Form1".
class QuestionnaireWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionnaireWindow(ProgramState& state);

    // Displays item n (1..128) with its lamps and the navigation states.
    void showItem(int n);
    bool everyItemAnswered() const;

    // Every way of closing comes here (the window manager, Alt+F4, "állj!"):
    // the window closes only after the right password.
    void done(int result) override;

public slots:
    void buildForm();
    void onActivated();
    void onTrueClicked();
    void onFalseClicked();
    void onPreviousClicked();
    void onNextClicked();
    void onStopClicked();

protected:
    // The window sees the arrow keys and Escape before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Left / Right only (the event filter passes no other key).
    void onKeyDown(int key);
    void onKeyUp(int key);
    // Disarms the key and shows its button pressed: after its answer, and
    // for a key-down that only continues a key still held.
    void onKeyHeld(int key);
    // Restores the window from minimised, in front and active.
    void comeBack();
    bool canClose();
    void onClosed();
    void answerItem(QPushButton* button, std::uint8_t answer);
    // Says the current item to a screen reader, with `note` after it.
    void sayItem(const QString& note = QString());

    ProgramState& m_state;
    // A held arrow key gives one answer: disarmed at its key-down, armed
    // again at its key-up and at every activation.
    bool m_leftKeyArmed = false;
    bool m_rightKeyArmed = false;
    int m_releasedKey = 0; // the last arrow key-up and its time
    quint64 m_releaseTime = 0;
    bool m_active = false; // FormActivate has run since the window last became active

    QLabel* m_counter = nullptr; // Szamlalo: the item counter
    QFrame* m_statementFrame = nullptr; // Panel1: the frame around the statement
    QLabel* m_statement = nullptr; // Kerdes: the statement of the current item
    QPushButton* m_trueButton = nullptr; // IgenGomb: "igaz"
    QPushButton* m_falseButton = nullptr; // NemGomb: "nem igaz"
    QPushButton* m_previousButton = nullptr; // ElozoGomb: "előző"
    QPushButton* m_stopButton = nullptr; // StopGomb: "állj!", enabled once all 128 are answered
    QPushButton* m_nextButton = nullptr; // KovetkezoGomb: "következő"
    std::unique_ptr<ItemVoices> m_voices; // where a screen reader hears each step
};
