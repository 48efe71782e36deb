#pragma once
// An icon whose pictures are decoded only when it is first drawn or asked
// about: a button or window never shown never pays for them.
#include <QIcon>
#include <QStringList>

#include <functional>

// The icon of these picture files (resource or file paths), each added with
// the sizes it holds.
QIcon lazyIcon(const QStringList& paths);
// The icon `make` gives, asked for when the icon is first drawn or asked
// about.
QIcon lazyIcon(std::function<QIcon()> make);
