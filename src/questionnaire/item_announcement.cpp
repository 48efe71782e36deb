#include "questionnaire/item_announcement.h"

#include "common/accessible_names.h"
#include "questionnaire/answering.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

constexpr const char* VoiceProperty = "ormixItemVoice";
constexpr const char* SpeakingProperty = "ormixSpeaking";

// A voice reads as a line of text that holds the focus while it speaks, as
// a screen reader expects of the object a focus event names.
class VoiceInterface : public QAccessibleWidget {
public:
    explicit VoiceInterface(QWidget* voice)
        : QAccessibleWidget(voice, QAccessible::Client)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Focusable while it speaks, as a screen reader checks; no keyboard
        // focus ever comes to it.
        s.focusable = s.focused = widget()->property(SpeakingProperty).toBool();
        s.readOnly = true;
        return s;
    }
};

QAccessibleInterface* voiceInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(VoiceProperty).toBool())
        return new VoiceInterface(widget);
    return nullptr;
}

QWidget* makeVoice(QWidget* window, const QRect& area)
{
    static const bool installed = [] {
        QAccessible::installFactory(voiceInterface);
        return true;
    }();
    Q_UNUSED(installed);
    auto* voice = new QWidget(window);
    voice->setProperty(VoiceProperty, true);
    voice->setGeometry(area);
    // Paints nothing, takes no mouse and no keyboard focus: the statement
    // shows through it and the subject's keys go where they went.
    voice->setAttribute(Qt::WA_TransparentForMouseEvents);
    voice->setFocusPolicy(Qt::NoFocus);
    voice->lower();
    return voice;
}

} // namespace

QString itemAnnouncement(const ItemDisplay& display)
{
    return display.counter + QStringLiteral(": ") + display.text;
}

QString spokenItem(const ItemDisplay& display)
{
    QString text = itemAnnouncement(display);
    if (display.igenLit)
        text += QStringLiteral(", válasz: igaz");
    else if (display.nemLit)
        text += QStringLiteral(", válasz: nem igaz");
    return text;
}

QString stopAvailableNote()
{
    return QStringLiteral("Minden tétel megválaszolva, az állj! gomb választható.");
}

void announceItem(QWidget* igen, QWidget* nem, const ItemDisplay& display)
{
    const QString text = itemAnnouncement(display);
    describeControl(igen, text);
    describeControl(nem, text);
    setShownChecked(igen, display.igenLit);
    setShownChecked(nem, display.nemLit);
}

ItemVoices::ItemVoices(QWidget* window, const QRect& area)
{
    for (QWidget*& voice : m_voices)
        voice = makeVoice(window, area);
    // Once the keyboard focus moves (Tab, a dialog), that control is the
    // focused one again; the voices keep no focus of their own.
    QObject::connect(qApp, &QApplication::focusChanged, m_voices[0], [voices = m_voices] {
        for (QWidget* voice : voices)
            voice->setProperty(SpeakingProperty, false);
    });
}

void ItemVoices::say(const QString& text)
{
    QWidget* window = m_voices[0]->window();
    if (!window->isActiveWindow())
        return;
    QWidget* before = m_voices[m_current];
    m_current = 1 - m_current;
    QWidget* voice = m_voices[m_current];
    before->setProperty(SpeakingProperty, false);
    voice->setProperty(SpeakingProperty, true);
    // The name changes first (its own event, for readers that follow it),
    // then the focus comes to it, which every reader says.
    voice->setAccessibleName(text);
    QAccessibleEvent focus(voice, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
