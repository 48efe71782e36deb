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

TSzemAd::Fields TSzemAd::fields() const
{
    return {};
}

void TSzemAd::setFields(const Fields&)
{
}

void TSzemAd::copyToRecord()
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
