#include "common/program_style.h"

#include "common/lazy_icon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

ProgramStyle::ProgramStyle(QStyle* own)
    : QProxyStyle(own)
{
}

void ProgramStyle::install()
{
    if (qobject_cast<ProgramStyle*>(QApplication::style()))
        return;
    // The application's style, however it was chosen, is kept and owned by
    // this one from here on.
    QStyle* own = QApplication::style();
    own->setParent(nullptr);
    QApplication::setStyle(new ProgramStyle(own));
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // Every password field shows its characters as '*'.
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    // The bar itself is asked, never its window, which may be going away.
    if (hint == SH_MenuBar_AltKeyNavigation && widget && widget->property(LockedMenuBarProperty).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Every menu bar and tool bar makes its overflow button at once, which
    // is seldom shown; its icon would read its pictures by content, which
    // loads every image plug-in. Made when first drawn instead.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const Qt::LayoutDirection direction = option ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        QPointer<const QStyle> base = baseStyle();
        return lazyIcon([base, icon, direction] {
            if (!base)
                return QIcon();
            QStyleOption made;
            made.direction = direction;
            return base->standardIcon(icon, &made, nullptr);
        });
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
