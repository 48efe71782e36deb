#include "record/personal_data.h"

QString sexLine(Sex sex)
{
    switch (sex) {
    case Sex::Male:
        return QStringLiteral("1");
    case Sex::Female:
        return QStringLiteral("0");
    case Sex::Neither:
        break;
    }
    return QStringLiteral("2");
}

Sex sexFromLine(QStringView line)
{
    return line.startsWith(u'0') ? Sex::Female : Sex::Male;
}
