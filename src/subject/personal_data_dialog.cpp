#include "subject/personal_data_dialog.h"

#include "app/program.h"

TSzemAd::TSzemAd(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("SzemAd"));
    setWindowTitle(QStringLiteral("ORMIX személyi adatok"));
}

void TSzemAd::resetFields()
{
}

QString TSzemAd::nameText() const
{
    return {};
}

QString TSzemAd::topicText() const
{
    return {};
}
