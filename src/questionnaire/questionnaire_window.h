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
    void ShowItem(int n);
    bool AllAnswered() const;

    // Every way of closing comes here (the window manager, Alt+F4, "állj!"):
    // the window closes only after the right password.
    void done(int result) override;

public slots:
    void FormCreate();
    void FormActivate();
    void IgenGombClick();
    void NemGombClick();
    void ElozoGombClick();
    void KovetkezoGombClick();
    void stopgombClick();

protected:
    // The window sees the arrow keys and Escape before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Left / Right only (the event filter passes no other key).
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    // Disarms the key and shows its button pressed: after its answer, and
    // for a key-down that only continues a key still held.
    void FormKeyHeld(int key);
    // Restores the window from minimised, in front and active.
    void comeBack();
    bool FormCloseQuery();
    void FormClose();
    void answerItem(QPushButton* button, std::uint8_t answer);
    // Says the current item to a screen reader, with `note` after it.
    void sayItem(const QString& note = QString());

    ProgramState& m_program;
    // A held arrow key gives one answer: disarmed at its key-down, armed
    // again at its key-up and at every activation.
    bool leftKeyArmed = false;
    bool rightKeyArmed = false;
    int m_releasedKey = 0; // the last arrow key-up and its time
    quint64 m_releaseTime = 0;
    bool m_active = false; // FormActivate has run since the window last became active

    QLabel* Szamlalo = nullptr; // the item counter
    QFrame* Panel1 = nullptr; // the frame around the statement
    QLabel* Kerdes = nullptr; // the statement of the current item
    QPushButton* IgenGomb = nullptr; // "igaz"
    QPushButton* NemGomb = nullptr; // "nem igaz"
    QPushButton* ElozoGomb = nullptr; // "előző"
    QPushButton* StopGomb = nullptr; // "állj!", enabled once all 128 are answered
    QPushButton* KovetkezoGomb = nullptr; // "következő"
    std::unique_ptr<ItemVoices> m_voices; // where a screen reader hears each step
};
