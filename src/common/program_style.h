#pragma once
// The program's look: the application's own style, with the few answers the
// program gives differently. Installed once for the whole application.
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A menu bar with this property set to true is locked: Alt alone does
    // not take the keys to it.
    static constexpr const char* LockedMenuBarProperty = "ormixLocked";

    // Wraps the application's current style and makes itself the
    // application's style.
    static void install();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    explicit ProgramStyle(QStyle* own);
};
